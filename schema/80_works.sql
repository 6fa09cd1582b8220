-- Stand-in of the accounting database.
-- Public works, their inspectors, follow-up records, actions and contracts.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Public works; SEQ_ORDCRO is the work's chronological number, TIPO holds type and class separated by a vertical bar
CREATE TABLE CADOBRA (
  SEQUENCIAL                   INTEGER NOT NULL,
  NUMERO                       VARCHAR(20),
  SEQ_ORDCRO                   INTEGER,
  ANO                          INTEGER,
  DATA                         DATE,
  DATAINI                      DATE,
  DESCRICAO                    VARCHAR(500),
  QUANT                        NUMERIC(18,2),
  UNIDADE                      VARCHAR(10),
  VALOR                        NUMERIC(18,2),
  PRAZO                        INTEGER,
  CATEGORIA                    VARCHAR(2),
  TIPO                         VARCHAR(20),
  REG_EXEC                     VARCHAR(2),
  COD_TCE                      VARCHAR(7),
  CODBEM                       INTEGER,
  INTERVENCAO_ANT              VARCHAR(3),
  CODLEI_DIVERSAS              INTEGER,
  EMPRESA                      INTEGER,
  CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

-- Inspectors of a work (NUMOBRA is the work SEQUENCIAL)
CREATE TABLE CADOBRAFISCAL (
  NUMOBRA                      INTEGER,
  NUMFISCAL                    INTEGER,
  ART                          VARCHAR(30)
);

-- Inspectors of works
CREATE TABLE CADFISCAL (
  CODIGO                       INTEGER NOT NULL,
  NOME                         VARCHAR(100),
  CPF                          VARCHAR(14),
  CREA                         VARCHAR(20),
  CONSTRAINT PK_CADFISCAL PRIMARY KEY (CODIGO)
);

-- Follow-up records of works; TIPOMED M measurement, P stoppage
CREATE TABLE CADOBRAMEDICAO (
  NUMOBRA                      INTEGER,
  NUMMED                       INTEGER NOT NULL,
  SEQMEDOBRA                   INTEGER,
  DTMED                        DATE,
  TIPOMED                      CHAR(1),
  PERCMED                      NUMERIC(18,2),
  TIPOPARALISACAO              VARCHAR(2),
  OBS                          VARCHAR(1000),
  NUMFISCAL1                   INTEGER,
  CONSTRAINT PK_CADOBRAMEDICAO PRIMARY KEY (NUMMED)
);

-- Budget actions of a work
CREATE TABLE CADOBRA_ACOES (
  CODOBRA                      INTEGER,
  CODACAO                      INTEGER,
  CODLEI                       INTEGER
);

-- Contracts of a work
CREATE TABLE CONTRATOS_OBRA (
  CODOBRA                      INTEGER,
  CONTRATO                     VARCHAR(20)
);
