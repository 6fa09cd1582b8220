-- Stand-in of the accounting database.
-- Treasury: bank and cash accounts, branches, cash-register entries, transfers, payment
-- and receipt orders, cheques and discounts.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Bank and cash accounts; CONTA is the reduced code (may hold "." and "-"), BALCO 3111 cash, 3114 investment
CREATE TABLE DESCON (
  CONTA                        VARCHAR(15) NOT NULL,
  CONTAC                       VARCHAR(20),
  BANCO                        VARCHAR(3),
  AGENCIA                      VARCHAR(10),
  RECUR                        VARCHAR(100),
  NOME_COMPLETO                VARCHAR(100),
  VINCODIGO                    VARCHAR(10),
  BALCO                        VARCHAR(20),
  BALCO_TCE                    VARCHAR(20),
  DTLAN                        TIMESTAMP,
  DATA_ENCERRA                 DATE,
  EMPRESA                      INTEGER,
  ENVIADO_TCE                  CHAR(1),
  TIPO                         VARCHAR(2),
  VINGRUPO                     VARCHAR(3),
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

-- Bank branches
CREATE TABLE AGENCIA (
  AGENCIA                      VARCHAR(10) NOT NULL,
  NOMEAGENCIA                  VARCHAR(100),
  CODCIDADE                    VARCHAR(7),
  UF                           CHAR(2),
  CONSTRAINT PK_AGENCIA PRIMARY KEY (AGENCIA)
);

-- Cash and bank orders (movements of the accounts)
CREATE TABLE ORDCAI (
  REG                          INTEGER NOT NULL,
  CONTA                        VARCHAR(15),
  NOME                         VARCHAR(100),
  CHEQN                        VARCHAR(20),
  TIPODOCFINAN                 INTEGER,
  DTLAN                        DATE,
  DTCONCILIA                   DATE,
  DEBIT                        NUMERIC(18,2),
  CREDI                        NUMERIC(18,2),
  NTRANSF                      INTEGER,
  ORDCRE                       INTEGER,
  CHEQORD                      INTEGER,
  SEQ_TRANSF_FINAN             INTEGER,
  CONSTRAINT PK_ORDCAI PRIMARY KEY (REG)
);

-- Transfers between two accounts of the entity
CREATE TABLE TRANSFERENCIA (
  NTRANSF                      INTEGER NOT NULL,
  CONTADESTINO                 VARCHAR(12),
  CONTAORIGEM                  VARCHAR(12),
  DTLAN                        DATE,
  CHEQN                        VARCHAR(6),
  TIPO                         VARCHAR(2),
  NOME                         VARCHAR(50),
  VALOR                        NUMERIC(18,2),
  TIPODOCFINAN                 INTEGER,
  CONSTRAINT PK_TRANSFERENCIA PRIMARY KEY (NTRANSF)
);

-- Transfers between entities (sent and received)
CREATE TABLE TRANSFENTIDADE (
  CODIGO                       INTEGER,
  EMPRESAORIG                  INTEGER,
  EMPRESADEST                  INTEGER,
  CONTAORIG                    VARCHAR(15),
  CONTADEST                    VARCHAR(15),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  CHEQUE                       VARCHAR(20)
);

-- Receipt orders
CREATE TABLE ORDCRE (
  ORDCRE                       INTEGER NOT NULL,
  NLANC                        INTEGER,
  TRANSFENTIDADE               INTEGER,
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  CHEQUE                       VARCHAR(20),
  TIPODOCFINAN                 VARCHAR(2),
  CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
);

-- Payment orders; DTPAG_TEMP is added and dropped by the program at start-up
CREATE TABLE ORDPAG (
  ORDPG                        INTEGER NOT NULL,
  DTPAG                        TIMESTAMP,
  DESCO                        NUMERIC(18,2),
  ANULA                        NUMERIC(18,2),
  COMP                         CHAR(1),
  VALOR                        NUMERIC(18,2),
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

-- Instalments paid by a payment order
CREATE TABLE SUBORD (
  ORDPG                        INTEGER,
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  VALOR                        NUMERIC(18,2)
);

-- Cheques of payment orders; CHEQN DESCON marks a discount, DESFOR_* the creditor bank account used
CREATE TABLE CHEQORD (
  ORDPG                        INTEGER NOT NULL,
  CHEQORD                      INTEGER NOT NULL,
  CONTA                        VARCHAR(12) NOT NULL,
  CHEQN                        VARCHAR(6),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  COMP                         CHAR(1),
  DTIMP                        DATE,
  TIPODOCFINAN                 INTEGER,
  DESFOR_BANCO                 VARCHAR(3),
  DESFOR_AGENCIA               VARCHAR(6),
  DESFOR_CONTA                 VARCHAR(15),
  CONTA_DESTINO                VARCHAR(12),
  CONSTRAINT PK_CHEQORD PRIMARY KEY (ORDPG, CHEQORD, CONTA)
);

-- Discounts withheld from instalments
CREATE TABLE DESCSUB (
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  FICHA                        INTEGER,
  VALOR                        NUMERIC(18,2),
  COMP                         CHAR(1)
);

-- The accounting product's financial document types
CREATE TABLE TIPO_DOC_FINANCEIRO (
  CODIGO                       INTEGER NOT NULL,
  DESCR                        VARCHAR(60),
  REGPADRAO                    VARCHAR(1),
  CONSTRAINT PK_TIPO_DOC_FINANCEIRO PRIMARY KEY (CODIGO)
);
