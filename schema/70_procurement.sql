-- Stand-in of the accounting database.
-- Procurement processes, items, sessions, participants, proposals, opinions,
-- publications and commissions; products.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Link of commitment procurement numbers to procurement processes
CREATE TABLE CADLICITACAO (
  NLICITACAO                   INTEGER,
  NUMLIC                       INTEGER
);

-- Procurement processes; ENVIOTCE is the two-digit month of a requested (re)send
CREATE TABLE CADLIC (
  NUMLIC                       INTEGER NOT NULL,
  NUMPRO                       VARCHAR(9),
  ANO                          INTEGER,
  EMPRESA                      INTEGER,
  LICIT                        VARCHAR(60),
  ENVIOTCE                     VARCHAR(2),
  PROCLIC                      VARCHAR(20),
  DATAE                        DATE,
  DTREAL                       DATE,
  DTHOM                        DATE,
  COMP                         INTEGER,
  MOTIVO                       VARCHAR(500),
  PRAZOEX                      INTEGER,
  DISCR9                       VARCHAR(500),
  DTENV                        DATE,
  REGISTROPRECO                CHAR(1),
  EXECUCAO_OBRA                VARCHAR(2),
  STATUS                       VARCHAR(2),
  DISCR                        VARCHAR(1500),
  DISCR7                       VARCHAR(100),
  VALOR                        NUMERIC(18,2),
  OBRA                         CHAR(1),
  CHAMADAPUB                   CHAR(1),
  PROCESSO                     VARCHAR(20),
  MODLIC                       VARCHAR(4),
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

-- Items of a procurement
CREATE TABLE CADPROLIC (
  NUMLIC                       INTEGER,
  ITEM                         INTEGER,
  LOTELIC                      VARCHAR(10),
  QUAN1                        NUMERIC(18,3),
  CADPRO                       VARCHAR(20),
  FICHA                        INTEGER,
  ELEMENTO                     VARCHAR(2),
  DESDOBRO                     VARCHAR(2)
);

-- Sessions of a procurement
CREATE TABLE CADLIC_SESSAO (
  NUMLIC                       INTEGER,
  SESSAO                       INTEGER
);

-- Participants per session
CREATE TABLE PROLICS (
  NUMLIC                       INTEGER,
  SESSAO                       INTEGER,
  CODIF                        INTEGER,
  STATUS                       CHAR(1),
  HABILITADO                   CHAR(1)
);

-- Participants of a procurement
CREATE TABLE PROLIC (
  NUMLIC                       INTEGER,
  CODIF                        INTEGER
);

-- Proposal items; SUBEM is the classification
CREATE TABLE CADPRO (
  NUMLIC                       INTEGER,
  SESSAO                       INTEGER,
  CODIF                        INTEGER,
  ITEM                         INTEGER,
  ITEMORCPED                   INTEGER,
  LOTELIC                      VARCHAR(10),
  CADPRO                       VARCHAR(20),
  QUAN1                        NUMERIC(18,3),
  VAUN1                        NUMERIC(18,4),
  VATO1                        NUMERIC(18,2),
  SUBEM                        INTEGER,
  STATUS                       CHAR(1)
);

-- Proposals per session
CREATE TABLE CADPRO_PROPOSTA (
  NUMLIC                       INTEGER,
  SESSAO                       INTEGER,
  CODIF                        INTEGER,
  ITEM                         INTEGER,
  STATUS                       CHAR(1)
);

-- Opinions on a procurement
CREATE TABLE PARECERLIC (
  NUMLIC                       INTEGER,
  SESSAO                       INTEGER,
  CODPARECER                   INTEGER,
  PARECER                      CHAR(1),
  PARECERDT                    DATE,
  PARECERRESPDOC               VARCHAR(20),
  PARECERRESP                  VARCHAR(100),
  PARECERRESPTPDOC             CHAR(1)
);

-- Publications of a procurement
CREATE TABLE PUBLICLIC (
  NUMLIC                       INTEGER,
  TIPOPUBL                     VARCHAR(60),
  DTPUB                        DATE,
  NOMPUBL                      VARCHAR(250),
  CODIF                        INTEGER
);

-- Commissions of a procurement
CREATE TABLE LICITCOMISS (
  NUMLIC                       INTEGER,
  CODCOMISS                    INTEGER
);

-- Procurement commissions
CREATE TABLE COMISSAO (
  CODCOMISS                    INTEGER NOT NULL,
  NOME                         VARCHAR(100),
  PORTARIA                     VARCHAR(20),
  TIPO                         CHAR(1),
  DTPORTARIA                   DATE,
  CONSTRAINT PK_COMISSAO PRIMARY KEY (CODCOMISS)
);

-- Members of procurement commissions
CREATE TABLE MEMBROS (
  CODCOMISS                    INTEGER,
  NOME                         VARCHAR(100),
  CPF                          VARCHAR(14),
  CARGO                        VARCHAR(50),
  CARGOTP                      VARCHAR(50)
);

-- Products; TIPOPRO C marks fuel
CREATE TABLE CADEST (
  CADPRO                       VARCHAR(20) NOT NULL,
  DISC1                        VARCHAR(250),
  UNID1                        VARCHAR(10),
  TIPOPRO                      CHAR(1),
  TIPOCOMB                     CHAR(1),
  CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);
