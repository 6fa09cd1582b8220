-- Stand-in of the accounting database.
-- Expense budget: expense accounts (fichas), appropriation movements, decrees,
-- commitments, liquidations with their fiscal documents and items, payment splits,
-- remainders to pay and payroll shares.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Expense accounts (budget lines, "fichas"); EXTRA N budgetary, S extra-budgetary
CREATE TABLE DESDIS (
  FICHA                        INTEGER NOT NULL,
  EMPRESA                      INTEGER,
  PODER                        VARCHAR(2),
  ORGAO                        VARCHAR(3),
  UNIDADE                      VARCHAR(3),
  CODLO                        VARCHAR(10),
  FUNCAO                       VARCHAR(2),
  SUBFUNCAO                    VARCHAR(3),
  PROGRAMA                     INTEGER,
  PROJATIV                     INTEGER,
  VINCODIGO                    VARCHAR(10),
  VINGRUPO                     VARCHAR(3),
  CATEGORIA                    VARCHAR(1),
  GRUPO                        VARCHAR(1),
  MODALIDADE                   VARCHAR(2),
  ELEMENTO                     VARCHAR(2),
  DESDOBRO                     VARCHAR(2),
  CATEC                        VARCHAR(20),
  DOTAC                        NUMERIC(18,2),
  EXTRA                        CHAR(1),
  BALCO                        VARCHAR(20),
  RPROC                        CHAR(1),
  CREDITO                      VARCHAR(2),
  REABERTURA                   CHAR(1),
  CFPRO                        VARCHAR(20),
  FONINDUSO                    VARCHAR(3),
  FONGRUPO                     VARCHAR(3),
  FONCODIGO                    VARCHAR(10),
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

-- Appropriation movements (additional credits and reductions); IE is the kind of resource
CREATE TABLE DESALD (
  FICHA                        INTEGER,
  DECRETO                      INTEGER,
  IE                           INTEGER,
  VALOR                        NUMERIC(18,2),
  DTLAN                        DATE,
  EXCECAO_JUST                 INTEGER
);

-- Decrees of budget alterations; LEI is the authorising law
CREATE TABLE CADDECRETO (
  DECRETO                      INTEGER NOT NULL,
  LEI                          VARCHAR(20),
  DTLAN                        DATE,
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- Exception justifications of budget alterations
CREATE TABLE DESALD_EXCECAO_JUST (
  CODJUST                      INTEGER NOT NULL,
  EXCLULIM                     CHAR(1),
  TIPOEXCLU                    INTEGER,
  CONSTRAINT PK_DESALD_EXCECAO_JUST PRIMARY KEY (CODJUST)
);

-- Additional credit authorisations of the budget law
CREATE TABLE AUTORCAM (
  CODIGO                       VARCHAR(4),
  TIPOEXCLU                    INTEGER,
  TIPOLEI                      VARCHAR(10),
  TIPOCREDITO                  VARCHAR(2),
  ARTIGO                       VARCHAR(20),
  AUTPERC                      NUMERIC(18,2),
  JUSTIFICATIVA                VARCHAR(500)
);

-- Budget parameters; LEI is the budget law
CREATE TABLE PARAMORC (
  LEI                          VARCHAR(20)
);

-- Monthly disbursement schedule of expenses
CREATE TABLE CRODES (
  EMPRESA                      INTEGER,
  FICHA                        INTEGER,
  VINCODIGO                    VARCHAR(10),
  VINGRUPO                     VARCHAR(3),
  VJANEIRO                     NUMERIC(18,2),
  VFEVEREIRO                   NUMERIC(18,2),
  VMARCO                       NUMERIC(18,2),
  VABRIL                       NUMERIC(18,2),
  VMAIO                        NUMERIC(18,2),
  VJUNHO                       NUMERIC(18,2),
  VJULHO                       NUMERIC(18,2),
  VAGOSTO                      NUMERIC(18,2),
  VSETEMBRO                    NUMERIC(18,2),
  VOUTUBRO                     NUMERIC(18,2),
  VNOVEMBRO                    NUMERIC(18,2),
  VDEZEMBRO                    NUMERIC(18,2)
);

-- Remainders to pay of the previous exercise
CREATE TABLE FRESPA (
  NEMPG                        INTEGER,
  ANO_RESTO                    INTEGER,
  PROCESSADO                   NUMERIC(18,2),
  NPROCESSADO                  NUMERIC(18,2),
  EMPRESA                      INTEGER
);

-- Commitments (empenhos) and their reversals (negative VADEM, PKEMPA the reversed commitment)
CREATE TABLE DESPES (
  PKEMP                        INTEGER NOT NULL,
  PKEMPA                       INTEGER,
  NEMPG                        INTEGER,
  DATAE                        DATE,
  VADEM                        NUMERIC(18,2),
  SATUA                        NUMERIC(18,2),
  PRODU                        VARCHAR(1000),
  TPEM                         VARCHAR(2),
  ELEMENTO                     VARCHAR(2),
  CATEC                        VARCHAR(20),
  NPROCLIQUID                  CHAR(1),
  CONTRATO                     VARCHAR(20),
  FICHA                        INTEGER,
  CODIF                        INTEGER,
  ESTORNOSEQ_ORDCRONOL         INTEGER,
  LICIT                        VARCHAR(60),
  NUMLIC                       INTEGER,
  DT_INSERIR                   DATE,
  CODLO_ANT                    VARCHAR(7),
  CATEC_ANT                    VARCHAR(12),
  CFPRO_ANT                    VARCHAR(21),
  FRG                          VARCHAR(3),
  FRC                          VARCHAR(10),
  CONVENIO                     INTEGER,
  CODOBRA                      INTEGER,
  CATEGORIA                    VARCHAR(1),
  GRUPO                        VARCHAR(1),
  MODALIDADE                   VARCHAR(2),
  DESDOBRO                     VARCHAR(2),
  SUBDESDOBRO                  VARCHAR(2),
  CODDIVIDA_FUNDADA            INTEGER,
  TRANSFENTIDADE               INTEGER,
  PKEMPR                       INTEGER,
  ANO_RESTO                    VARCHAR(4),
  SUBEMPENHADO                 NUMERIC(18,2),
  VAPAG                        NUMERIC(18,2),
  ANULA                        NUMERIC(18,2),
  DTPAG                        DATE,
  FRI                          VARCHAR(3),
  PROC                         VARCHAR(20),
  ORDCRE                       INTEGER,
  DESCO                        NUMERIC(18,2),
  SUBEM                        INTEGER,
  NUMPED                       INTEGER,
  REFORCO                      VARCHAR(20),
  VINGRUPO                     VARCHAR(3),
  VINCODIGO                    VARCHAR(3),
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

-- Liquidations (positive VADEM) and their reversals (negative VADEM, NUMSUBA the liquidation reversed); LIQSEQ_ORDCRONOL is the chronological number
CREATE TABLE VIEWLIQ (
  PKEMP                        INTEGER NOT NULL,
  NUMSUB                       INTEGER NOT NULL,
  NUMSUBA                      INTEGER,
  DATAE                        DATE,
  VADEM                        NUMERIC(18,2),
  DOC                          VARCHAR(250),
  LOGIN                        VARCHAR(30),
  LOGIN_NUMERO                 INTEGER,
  LIQSEQ_ORDCRONOL             INTEGER,
  PRODU                        VARCHAR(1000),
  VAPAG                        NUMERIC(18,2),
  ANULA                        NUMERIC(18,2),
  NUMSUBR                      INTEGER,
  CONSTRAINT PK_VIEWLIQ PRIMARY KEY (PKEMP, NUMSUB)
);

-- Invoices of a liquidation
CREATE TABLE NOTA (
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  NOTA                         VARCHAR(20),
  TIPOSERIE                    VARCHAR(2),
  SERIE                        VARCHAR(30),
  DTLAN                        TIMESTAMP,
  VALOR                        NUMERIC(18,2)
);

-- Other fiscal documents of a liquidation
CREATE TABLE VIEWLIQ_DOCFISCAL (
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  TIPODOC                      VARCHAR(2),
  NUMDOC                       VARCHAR(20),
  TIPOSERIE                    VARCHAR(2),
  SERIE                        VARCHAR(30),
  DATADOC                      DATE,
  VALORDOC                     NUMERIC(18,2)
);

-- Per-diem data of a liquidation
CREATE TABLE TCMCE_DIARIA (
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  DT_SAIDA                     DATE,
  DT_CHEGADA                   DATE,
  QTD                          NUMERIC(18,1),
  VLR_UNI                      NUMERIC(18,2),
  VLR_TOTAL                    NUMERIC(18,2),
  UF                           CHAR(2),
  CODCIDADE                    VARCHAR(7),
  MOTIVO                       VARCHAR(500)
);

-- Items of a liquidation (NUMLIQ is the liquidation NUMSUB)
CREATE TABLE VIEWLIQ_ITEM (
  PKEMP                        INTEGER,
  NUMLIQ                       INTEGER,
  ITEM                         INTEGER,
  UND                          VARCHAR(10),
  CATEG_DESP_TCE               VARCHAR(3),
  OBJ_DESP_TCE                 VARCHAR(9),
  LOTELIC                      VARCHAR(10),
  ITEMLIC                      VARCHAR(10),
  QUAN1                        NUMERIC(18,3),
  VAUN1                        NUMERIC(18,2)
);

-- Instalments (sub-commitments) of a commitment and their liquidation
CREATE TABLE DESSUB (
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  NUMLIQ                       INTEGER,
  NUMSUBA                      INTEGER
);

-- Payment splits of commitments; CHEQN like DESCON marks a discount
CREATE TABLE RATEIO_PAGAMENTO (
  ID                           INTEGER NOT NULL,
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  EMPRESA                      INTEGER,
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  CHEQN                        VARCHAR(20),
  FICHAREC                     INTEGER,
  CHEQORDR                     INTEGER,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

-- Payroll share of each public servant in a payroll commitment
CREATE TABLE DESPES_SERVPUB (
  PKEMP                        INTEGER NOT NULL,
  DOC                          VARCHAR(14) NOT NULL,
  NOME                         VARCHAR(100),
  EMPRESA                      INTEGER,
  MES                          VARCHAR(2),
  ANO                          VARCHAR(4),
  EMPRESA_ORIG                 INTEGER,
  VALORBRUTO                   NUMERIC(18,2),
  FOLHA_CTRL_ID                INTEGER,
  CONSTRAINT PK_DESPES_SERVPUB PRIMARY KEY (PKEMP, DOC)
);

-- Accounting of advances (commitments of kind AD)
CREATE TABLE DESPESAD (
  PKEMP                        INTEGER,
  DTPRESTA                     DATE,
  VALOR                        NUMERIC(18,2)
);
