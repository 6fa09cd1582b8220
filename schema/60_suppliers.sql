-- Stand-in of the accounting database.
-- Creditors and suppliers, their bank accounts, partners, certificates and activities.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Creditors, suppliers and persons; CODTIP 1 company, 2 person; INSMF the CPF/CNPJ
CREATE TABLE DESFOR (
  CODIF                        INTEGER NOT NULL,
  NOME                         VARCHAR(100),
  INSMF                        VARCHAR(20),
  CODTIP                       INTEGER,
  CGC                          VARCHAR(20),
  ENDER                        VARCHAR(100),
  COMPL                        VARCHAR(60),
  CEPCI                        VARCHAR(60),
  UF                           CHAR(2),
  CEP                          VARCHAR(9),
  NOM_FANT                     VARCHAR(100),
  EMAIL                        VARCHAR(100),
  AUDESP_NUMERO                VARCHAR(20),
  CODCIDADE                    VARCHAR(7),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- Partners of a supplier
CREATE TABLE DESFOR_SOCIOS (
  CODIF                        INTEGER,
  CODIF_SOCIO                  INTEGER,
  CARGOSOCIO                   INTEGER,
  TIPOREGISTRO                 INTEGER,
  DT_JUNTACOMER                DATE,
  NUMREGISTRO                  VARCHAR(15)
);

-- Supplier certificates
CREATE TABLE DESFORCRC (
  CODIF                        INTEGER,
  TIPOCERT_TCE                 VARCHAR(2),
  DOCNUMCRC                    VARCHAR(30),
  DATAEMICRC                   DATE,
  DATAFIM                      DATE
);

-- Creditors' bank accounts; SEQ_ORDCRO is the account's number in the remessa
CREATE TABLE DESFOR_BANCO (
  CODIF                        INTEGER,
  BANCO                        VARCHAR(3),
  AGENCIA                      VARCHAR(10),
  CONTA                        VARCHAR(20),
  UF                           CHAR(2),
  CODCIDADE                    VARCHAR(7),
  SEQ_ORDCRO                   INTEGER,
  ENVIADO_TCE                  CHAR(1)
);

-- Activities of a supplier
CREATE TABLE DESFOR_ATIVIDADES (
  CODIF                        INTEGER,
  CODATIV                      INTEGER,
  DESCRATIV                    VARCHAR(100)
);

-- Activity registry
CREATE TABLE DESFOR_ATIV (
  CODATIV                      INTEGER NOT NULL,
  DESCRICAO                    VARCHAR(100),
  CONSTRAINT PK_DESFOR_ATIV PRIMARY KEY (CODATIV)
);
