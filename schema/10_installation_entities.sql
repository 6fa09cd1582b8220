-- Stand-in of the accounting database.
-- Installation record, entities, users, authorisers, municipalities and product settings.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Installation record of the accounting product (one row): client, exercise year MEXER, locks and the maintenance block
CREATE TABLE CADCLI (
  CLNT1                        VARCHAR(100),
  CGC                          VARCHAR(20),
  ENDERE                       VARCHAR(100),
  MEXER                        VARCHAR(4),
  TRAVA                        DATE,
  TRAVADIARIO                  DATE,
  BLOQBANCO                    CHAR(1),
  BLOQNOME                     VARCHAR(100),
  BLOQMSG                      VARCHAR(500),
  EST                          CHAR(2),
  CEP                          VARCHAR(9),
  CIDADE_IBGE                  VARCHAR(7)
);

-- Entities of the municipality; CODAUDESP is the court code (IDPESSOA), TIPO 1 executive, 2 legislative chamber
CREATE TABLE TABEMPRESA (
  EMPRESA                      INTEGER NOT NULL,
  NOME                         VARCHAR(80),
  CODAUDESP                    INTEGER,
  TIPO                         INTEGER,
  TRAVA                        DATE,
  TRAVADIARIO                  DATE,
  CPF_TESOU                    VARCHAR(14),
  INIMANDATO_TESOU             VARCHAR(4),
  FIMMANDATO_TESOU             VARCHAR(4),
  CPF_CONT                     VARCHAR(14),
  INIMANDATO_CONT              VARCHAR(4),
  FIMMANDATO_CONT              VARCHAR(4),
  CGC                          VARCHAR(20),
  ENDERECO                     VARCHAR(60),
  BAIRRO                       VARCHAR(60),
  CEP                          VARCHAR(9),
  FONE                         VARCHAR(15),
  FAX                          VARCHAR(15),
  BANCO                        VARCHAR(3),
  AGENCIA                      VARCHAR(6),
  CONTA                        VARCHAR(15),
  CONTATO                      VARCHAR(30),
  MNOME                        VARCHAR(1),
  CODIF                        INTEGER,
  NEMPG                        INTEGER,
  NEMP                         VARCHAR(1),
  PODER                        VARCHAR(2),
  NEMPGEX                      INTEGER,
  NEMPGRE                      INTEGER,
  ORDPGSEQ                     INTEGER,
  ADM                          VARCHAR(1),
  COD_TCE                      VARCHAR(10),
  GERA_AUDESP                  VARCHAR(1),
  RESP_LIQUIDA                 VARCHAR(20),
  TIPO_TCE                     INTEGER,
  NOME_AUTORID                 VARCHAR(40),
  CPF_AUTORID                  VARCHAR(14),
  RG_AUTORID                   VARCHAR(15),
  END_AUTORID                  VARCHAR(80),
  FONE_AUTORID                 VARCHAR(13),
  EMAIL_AUTORID                VARCHAR(30),
  FILIACAO_AUTORID             VARCHAR(255),
  INIMANDATO_AUTORID           VARCHAR(4),
  FIMMANDATO_AUTORID           VARCHAR(4),
  CARGO_AUTORID                VARCHAR(45),
  NOME_CONT                    VARCHAR(40),
  RG_CONT                      VARCHAR(15),
  END_CONT                     VARCHAR(80),
  FONE_CONT                    VARCHAR(13),
  EMAIL_CONT                   VARCHAR(30),
  FILIACAO_CONT                VARCHAR(255),
  NOME_TESOU                   VARCHAR(40),
  RG_TESOU                     VARCHAR(15),
  END_TESOU                    VARCHAR(80),
  FONE_TESOU                   VARCHAR(13),
  EMAIL_TESOU                  VARCHAR(30),
  FILIACAO_TESOU               VARCHAR(255),
  CARGO_TESOU                  VARCHAR(45),
  NOME_ORDENA                  VARCHAR(40),
  CPF_ORDENA                   VARCHAR(14),
  RG_ORDENA                    VARCHAR(15),
  END_ORDENA                   VARCHAR(80),
  FONE_ORDENA                  VARCHAR(13),
  EMAIL_ORDENA                 VARCHAR(30),
  FILIACAO_ORDENA              VARCHAR(255),
  INIMANDATO_ORDENA            VARCHAR(4),
  FIMMANDATO_ORDENA            VARCHAR(4),
  CARGO_ORDENA                 VARCHAR(45),
  NOME_FINAN                   VARCHAR(40),
  CPF_FINAN                    VARCHAR(14),
  RG_FINAN                     VARCHAR(15),
  END_FINAN                    VARCHAR(80),
  FONE_FINAN                   VARCHAR(13),
  EMAIL_FINAN                  VARCHAR(30),
  FILIACAO_FINAN               VARCHAR(255),
  INIMANDATO_FINAN             VARCHAR(4),
  FIMMANDATO_FINAN             VARCHAR(4),
  CARGO_FINAN                  VARCHAR(45),
  CRC_CONT                     VARCHAR(20),
  UF_CRC_CONT                  CHAR(2),
  MATR_ORDENA                  VARCHAR(10),
  BAIRRO_AUTORID               VARCHAR(20),
  CEP_AUTORID                  VARCHAR(9),
  CIDADE_AUTORID               VARCHAR(40),
  UF_AUTORID                   CHAR(2),
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

-- Client logo for report headers
CREATE TABLE LOGO (
  LOGO                         BLOB SUB_TYPE 0,
  MOSTRA                       CHAR(1)
);

-- Product settings by module and parameter
CREATE TABLE CONFIG_KOVA (
  MODULO                       VARCHAR(30) NOT NULL,
  PARAMETRO                    VARCHAR(60) NOT NULL,
  VALOR                        VARCHAR(255),
  CONSTRAINT PK_CONFIG_KOVA PRIMARY KEY (MODULO, PARAMETRO)
);

-- Users of the accounting product
CREATE TABLE SENHA (
  LOGIN_NUMERO                 INTEGER NOT NULL,
  LOGIN                        VARCHAR(30),
  CPF                          VARCHAR(14),
  NOME                         VARCHAR(100),
  CONSTRAINT PK_SENHA PRIMARY KEY (LOGIN_NUMERO)
);

-- Spending authorisers by unit; PORT is the local key of the appointment act
CREATE TABLE TABAUTORIZADOR (
  SEQ                          INTEGER,
  PODER                        VARCHAR(2),
  ORGAO                        VARCHAR(2),
  UNIDADE                      VARCHAR(3),
  CODLO                        VARCHAR(10),
  CPF                          VARCHAR(14),
  PORT                         INTEGER,
  DTINI                        DATE,
  DTFIM                        DATE
);

-- Municipalities with their IBGE code
CREATE TABLE TABMUNICIPIO (
  CODIGO                       INTEGER NOT NULL,
  NOMECIDADE                   VARCHAR(100),
  UF                           CHAR(2),
  CONSTRAINT PK_TABMUNICIPIO PRIMARY KEY (CODIGO)
);

-- The product's text documents (RTF) attached to records
CREATE TABLE DOCUMENTOS_RTF (
  TIPO                         VARCHAR(2),
  CHAVE                        VARCHAR(20),
  NUMERO                       INTEGER,
  DOCUMENTO                    BLOB SUB_TYPE TEXT
);
