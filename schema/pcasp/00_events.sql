-- Stand-in of the court's chart database (TCE_PCASP.FDB): the table of
-- accounting events. EVENTO is the accounting product's event code, EVENTO_TCE
-- the court's; the first four characters of CODIGOAUDESP are the entity event.
-- UF is the state ('PR') and ANO the first year of validity.
CREATE TABLE EVENTOS_PCASP (
  EVENTO        VARCHAR(20) NOT NULL,
  UF            CHAR(2)     NOT NULL,
  ANO           INTEGER     NOT NULL,
  EVENTO_TCE    VARCHAR(10),
  CODIGOAUDESP  VARCHAR(20),
  DESCRICAO     VARCHAR(250),
  CONSTRAINT PK_EVENTOS_PCASP PRIMARY KEY (EVENTO, UF, ANO)
);
