-- Stand-in of the accounting database.
-- The court's chart of accounts and the accounting journal kept for it.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Chart of accounts in the court's structure; BALCO is the account code of up to 19 digits
CREATE TABLE CONPLA_TCE (
  BALCO                        VARCHAR(20) NOT NULL,
  TITCO                        VARCHAR(250),
  TIPO                         CHAR(1),
  ESCRITURACAO                 VARCHAR(1),
  TIPO_CONTROLE                VARCHAR(10),
  D_C                          VARCHAR(1),
  D_C_T                        VARCHAR(1),
  GRUPO                        VARCHAR(2),
  GRUPO_T                      VARCHAR(2),
  IDENTIFICADOR_SUP_FINAN      VARCHAR(1),
  ISF_T                        VARCHAR(1),
  ENVIADO_TCE                  CHAR(1),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- Accounting journal entries; UG is the entity number, IE the entry kind (0 and 1 opening entries)
CREATE TABLE CONDIA_TCE (
  UG                           INTEGER,
  BALCO                        VARCHAR(20),
  DATAE                        DATE,
  DEBIT                        NUMERIC(18,2),
  CREDI                        NUMERIC(18,2),
  IE                           SMALLINT,
  VINCODIGO                    VARCHAR(10),
  FORN_IDENT                   VARCHAR(20),
  FORN_TIPO                    INTEGER,
  EVENTO                       VARCHAR(10),
  SEQ_SAGRES                   INTEGER,
  ISF                          VARCHAR(1),
  DISCRI                       VARCHAR(500),
  CDCATEC                      VARCHAR(20),
  CODRE                        VARCHAR(20),
  SEQUENCIA                    INTEGER,
  CODDIVIDA_FUNDADA            INTEGER
);
