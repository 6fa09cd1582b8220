-- Stand-in of the accounting database.
-- Contracts, their addenda, budget allocations and registered CPFs.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Contracts; CONTRATONUM is the detailed number
CREATE TABLE CONTRATOS (
  CODIGO                       VARCHAR(20) NOT NULL,
  CONTRATONUM                  VARCHAR(20),
  ANO                          INTEGER,
  ATAREGPRECO                  CHAR(1),
  EMPRESA                      INTEGER,
  DTASSI                       DATE,
  VALCON                       NUMERIC(18,2),
  LIQUIDADOANT                 NUMERIC(18,2),
  OBJETO                       VARCHAR(1500),
  VIGENI                       DATE,
  VIGENF                       DATE,
  REGEXE                       VARCHAR(2),
  SUBCON                       CHAR(1),
  TIPOCO                       VARCHAR(2),
  TIPOFORPAG                   VARCHAR(2),
  MULTA_RESCISORIA             VARCHAR(100),
  MULTA_INADIMPLENCIA          VARCHAR(100),
  GARANT                       VARCHAR(2),
  NUMLIC                       INTEGER,
  CODIF                        INTEGER,
  DTPUBL                       DATE,
  TCE_CODORGAOOFICIAL          VARCHAR(7),
  CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

-- Contract addenda
CREATE TABLE CONTRATOSADITAMENTO (
  CONTRATO                     VARCHAR(20),
  VALOR                        NUMERIC(18,2),
  TERMO                        VARCHAR(20),
  DTLAN                        DATE,
  TIPOHIST                     VARCHAR(60),
  DATAENCERRAMENTO             DATE,
  DESCRICAO                    VARCHAR(500),
  DTPUBLICACAO                 DATE,
  TCE_CODORGAOOFICIAL          VARCHAR(7)
);

-- Budget allocations of contracts
CREATE TABLE CONTRATOS_DOTACAO (
  CONTRATO                     VARCHAR(20),
  FICHA                        INTEGER,
  CATEC                        VARCHAR(20),
  CODLO                        VARCHAR(10),
  CFPRO                        VARCHAR(20),
  VALOR                        NUMERIC(18,2)
);

-- CPFs registered for a contract
CREATE TABLE CPFCONTRATOS (
  CONTRATO                     VARCHAR(20),
  CPF                          VARCHAR(14),
  NOME                         VARCHAR(100)
);
