-- Stand-in of the accounting database.
-- Multi-year plan (PPA), guidelines law (LDO) annexes, budget structure tables and
-- various laws.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Plan (PPA) and guidelines (LDO) laws; TIPO_LANC NV marks a new plan, DTINIALT dates an alteration law
CREATE TABLE PPA_CADASTRO (
  CODLEI                       INTEGER NOT NULL,
  MODULO                       VARCHAR(3),
  ANOINI                       INTEGER,
  TIPO_LANC                    VARCHAR(2),
  DTINIALT                     DATE,
  JUSTIFICA                    BLOB SUB_TYPE TEXT,
  LEI                          VARCHAR(20),
  DTLEI                        DATE,
  DTENVIO                      DATE,
  CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODLEI)
);

-- Programs of the plan
CREATE TABLE PPA_PROGRAMA (
  CODPROG                      INTEGER NOT NULL,
  PROGRAMA                     INTEGER,
  CODLEI                       INTEGER,
  CODLEI_LDO                   INTEGER,
  PPA                          CHAR(1),
  LDO                          CHAR(1),
  CODLEI_SUBTIPO               INTEGER,
  NOME                         VARCHAR(250),
  OBJETIVO                     VARCHAR(500),
  FINALISTICO                  CHAR(1),
  CLASSIF                      INTEGER,
  TCE_PUBLICO                  VARCHAR(3),
  JUSTIFICATIVA                VARCHAR(500),
  JUSTIF                       VARCHAR(500),
  TIPO_LANC                    VARCHAR(2),
  CONSTRAINT PK_PPA_PROGRAMA PRIMARY KEY (CODPROG)
);

-- Indicators (goals) of programs
CREATE TABLE PPA_METAS (
  CODMETA                      INTEGER NOT NULL,
  CODLEI                       INTEGER,
  CODPROG                      INTEGER,
  OBJET_MILENIO                VARCHAR(2),
  UNIDADE                      VARCHAR(10),
  ANO1                         NUMERIC(18,2),
  ANO2                         NUMERIC(18,2),
  ANO3                         NUMERIC(18,2),
  ANO4                         NUMERIC(18,2),
  TIPO_LANC                    VARCHAR(2),
  TIPOINDICADOR                VARCHAR(3),
  TIPONATUREZA                 VARCHAR(1),
  DESCRICAO                    VARCHAR(250),
  INDICER                      NUMERIC(18,2),
  INDICEF                      NUMERIC(18,2),
  TIPOINDIC                    VARCHAR(3),
  NATURINDIC                   VARCHAR(1),
  CODCADUNIMEDIDA              INTEGER,
  CONSTRAINT PK_PPA_METAS PRIMARY KEY (CODMETA)
);

-- Indicator alterations; SITUACAO EX marks an exclusion
CREATE TABLE PPA_METAALT (
  CODMETA                      INTEGER,
  CODLEI                       INTEGER,
  CODPROG                      INTEGER,
  OBJET_MILENIO                VARCHAR(2),
  UNIDADE                      VARCHAR(10),
  ANO1                         NUMERIC(18,2),
  ANO2                         NUMERIC(18,2),
  ANO3                         NUMERIC(18,2),
  ANO4                         NUMERIC(18,2),
  TIPO_LANC                    VARCHAR(2),
  SITUACAO                     VARCHAR(2),
  TIPOINDICADOR                VARCHAR(3),
  TIPONATUREZA                 VARCHAR(1),
  DESCRICAO                    VARCHAR(250),
  INDICER                      NUMERIC(18,2),
  META1                        NUMERIC(18,2),
  META2                        NUMERIC(18,2),
  META3                        NUMERIC(18,2),
  META4                        NUMERIC(18,2),
  INDICEF                      NUMERIC(18,2)
);

-- Actions of the plan
CREATE TABLE PPA_ACOES (
  CODACAO                      INTEGER NOT NULL,
  CODPROG                      INTEGER,
  CODLEI                       INTEGER,
  CODLEI_DIVERSAS              INTEGER,
  EMPRESA                      INTEGER,
  PODER                        VARCHAR(2),
  ORGAO                        VARCHAR(2),
  UNIDADE                      VARCHAR(3),
  PROJATIV                     INTEGER,
  FUNCAO                       VARCHAR(2),
  SUBFUNCAO                    VARCHAR(3),
  TIPO_LANC                    VARCHAR(2),
  ANO1                         NUMERIC(18,2),
  ANO2                         NUMERIC(18,2),
  ANO3                         NUMERIC(18,2),
  ANO4                         NUMERIC(18,2),
  SEQ_ORDCRO_NCORR             INTEGER,
  ACAO2012_PR                  VARCHAR(10),
  VERSAO2012_PR                VARCHAR(10),
  CATEGORIA                    VARCHAR(10),
  FONGRUPO                     VARCHAR(3),
  FONCODIGO                    VARCHAR(10),
  TIPOMOVTCE                   INTEGER,
  NATUREZA                     INTEGER,
  META1                        NUMERIC(18,2),
  META2                        NUMERIC(18,2),
  META3                        NUMERIC(18,2),
  META4                        NUMERIC(18,2),
  ENVIOTCE                     VARCHAR(2),
  CONSTRAINT PK_PPA_ACOES PRIMARY KEY (CODACAO)
);

-- Action alterations; SITUACAO EX marks an exclusion
CREATE TABLE PPA_ACAOALT (
  CODACAO                      INTEGER,
  CODLEI                       INTEGER,
  CODPROG                      INTEGER,
  SITUACAO                     VARCHAR(2),
  CODALT                       INTEGER,
  SEQ_ORDCRO_NCORR             INTEGER,
  META1                        NUMERIC(18,2),
  META2                        NUMERIC(18,2),
  META3                        NUMERIC(18,2),
  META4                        NUMERIC(18,2),
  ANO1                         NUMERIC(18,2),
  ANO2                         NUMERIC(18,2),
  ANO3                         NUMERIC(18,2),
  ANO4                         NUMERIC(18,2),
  INDICER                      NUMERIC(18,2),
  INDICEF                      NUMERIC(18,2)
);

-- Registry of various laws
CREATE TABLE CAD_LEISDIVERSAS (
  CODLEI                       INTEGER NOT NULL,
  LEI                          VARCHAR(12),
  ANOINI                       INTEGER,
  DTLEI                        DATE,
  MODULO                       VARCHAR(10),
  JUSTIFICA                    BLOB SUB_TYPE TEXT,
  ANOLEI                       VARCHAR(4),
  DTPUB                        DATE,
  ANOFIM                       VARCHAR(4),
  DTENVIO                      DATE,
  DTAPROV                      DATE,
  VEICPUB                      VARCHAR(100),
  DESCR_ANEXO                  VARCHAR(250),
  TIPO_ANEXO                   VARCHAR(3),
  CONSTRAINT PK_CAD_LEISDIVERSAS PRIMARY KEY (CODLEI)
);

-- Units of measure with the court code
CREATE TABLE CADUNIMEDIDA (
  SIGLA                        VARCHAR(10),
  TCEMT_COD                    VARCHAR(3),
  DESCRICAO                    VARCHAR(100)
);

-- Units of measure of the plan
CREATE TABLE PPA_CADUNIMEDIDA (
  CODIGO                       INTEGER NOT NULL,
  SIGLA                        VARCHAR(10),
  DESCRICAO                    VARCHAR(100),
  CONSTRAINT PK_PPA_CADUNIMEDIDA PRIMARY KEY (CODIGO)
);

-- Projects and activities
CREATE TABLE TABPROJATIV (
  PROJATIV                     INTEGER NOT NULL,
  NOME                         VARCHAR(250),
  UNIDADE                      VARCHAR(3),
  ENVIADO_TCE                  CHAR(1),
  TIPO                         VARCHAR(2),
  PRODUTO_TCE                  VARCHAR(3),
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- LDO annex: fiscal risks of a year
CREATE TABLE LDO_RISCOS (
  ANO                          INTEGER,
  TIPO                         VARCHAR(2),
  DESC2                        VARCHAR(250),
  VANO1                        NUMERIC(18,2),
  VANO2                        NUMERIC(18,2)
);

-- LDO annex: annual fiscal goals (columns A, B, C for the three years)
CREATE TABLE LDO_META (
  ANO                          INTEGER,
  COD                          VARCHAR(3),
  VCRRA                        NUMERIC(18,2),
  VCSTA                        NUMERIC(18,2),
  VPIBA                        NUMERIC(18,3),
  VCRRB                        NUMERIC(18,2),
  VCSTB                        NUMERIC(18,2),
  VPIBB                        NUMERIC(18,3),
  VCRRC                        NUMERIC(18,2),
  VCSTC                        NUMERIC(18,2),
  VPIBC                        NUMERIC(18,3)
);

-- LDO annex: revenue waivers
CREATE TABLE LDO_RENUNCIA (
  ANO                          INTEGER,
  COD                          VARCHAR(3),
  SETOR                        VARCHAR(250),
  COMPE                        VARCHAR(250),
  VANO1                        NUMERIC(18,2),
  VANO2                        NUMERIC(18,2),
  VANO3                        NUMERIC(18,2)
);

-- LDO annex: margin of expansion of continuing expenses
CREATE TABLE LDO_MARGEM (
  ANO                          INTEGER,
  COD                          VARCHAR(3),
  VANO1                        NUMERIC(18,2)
);

-- Organs
CREATE TABLE TABORGAO (
  PODER                        VARCHAR(2),
  ORGAO                        VARCHAR(2),
  NOME                         VARCHAR(80)
);

-- Units
CREATE TABLE TABUNIDADE (
  PODER                        VARCHAR(2),
  ORGAO                        VARCHAR(2),
  UNIDADE                      VARCHAR(3),
  NOME                         VARCHAR(80)
);

-- Budget programs
CREATE TABLE TABPROGRAMA (
  PROGRAMA                     INTEGER NOT NULL,
  NOME                         VARCHAR(250),
  OBJETIVO                     VARCHAR(500),
  PUBLICO                      VARCHAR(250),
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- Expense plan (economic categories)
CREATE TABLE TABCATEC_SUB (
  CATECSUB                     VARCHAR(20) NOT NULL,
  CATEGORIA                    VARCHAR(1),
  GRUPO                        VARCHAR(1),
  MODALIDADE                   VARCHAR(2),
  ELEMENTO                     VARCHAR(2),
  DESDOBRO                     VARCHAR(2),
  SUBDESDOBRO                  VARCHAR(2),
  NOME                         VARCHAR(250),
  TIPO_CAT                     CHAR(1),
  VALIDO                       CHAR(1),
  ENVIADO_TCE                  CHAR(1),
  CONSTRAINT PK_TABCATEC_SUB PRIMARY KEY (CATECSUB)
);

-- Transfer schedule
CREATE TABLE CROTRAN (
  EMPRESA                      INTEGER,
  TOTAL                        NUMERIC(18,2),
  STATUS                       VARCHAR(30),
  TJAN                         NUMERIC(18,2),
  TFEV                         NUMERIC(18,2),
  TMAR                         NUMERIC(18,2),
  TABR                         NUMERIC(18,2),
  TMAI                         NUMERIC(18,2),
  TJUN                         NUMERIC(18,2),
  TJUL                         NUMERIC(18,2),
  TAGO                         NUMERIC(18,2),
  TSET                         NUMERIC(18,2),
  TOUT                         NUMERIC(18,2),
  TNOV                         NUMERIC(18,2),
  TDEZ                         NUMERIC(18,2)
);

-- Expense budget
CREATE TABLE DESORC (
  EMPRESA                      INTEGER,
  FICHA                        INTEGER,
  DOTAC                        NUMERIC(18,2)
);

-- Revenue budget
CREATE TABLE RECORC (
  EMPRESA                      INTEGER,
  FICHA                        INTEGER,
  TOTOR                        NUMERIC(18,2)
);

-- Achieved goals of actions per month
CREATE TABLE PPA_ACOES_APURA (
  CODACAO                      INTEGER,
  CODLEI                       INTEGER,
  MES                          VARCHAR(2),
  METAREALIZADA                NUMERIC(18,4)
);

-- Achieved goals of indicators per month
CREATE TABLE PPA_METAS_APURA (
  CODMETA                      INTEGER,
  CODLEI                       INTEGER,
  MES                          VARCHAR(2),
  METAREALIZADA                NUMERIC(18,4)
);

-- Execution records of actions; INDICEDEZ is the index achieved at December
CREATE TABLE PPA_ACOES_EXEC (
  CODACAO                      INTEGER,
  CODLEI                       INTEGER,
  ANO                          INTEGER,
  INDICEDEZ                    NUMERIC(18,4)
);

-- Execution records of indicators
CREATE TABLE PPA_METAS_EXEC (
  CODMETA                      INTEGER,
  CODLEI                       INTEGER,
  ANO                          INTEGER,
  INDICEDEZ                    NUMERIC(18,4)
);

-- Budget actions by project/activity
CREATE TABLE TABACAO (
  PROJATIV                     INTEGER,
  NOME                         VARCHAR(120)
);

-- Revenue projection of the plan
CREATE TABLE PPA_RECEITA (
  CODIGO                       INTEGER,
  CODRECEITA                   INTEGER,
  ADM                          INTEGER,
  ANO1                         NUMERIC(18,2),
  ANO2                         NUMERIC(18,2),
  ANO3                         NUMERIC(18,2),
  ANO4                         NUMERIC(18,2)
);

-- Revenue codes of the plan
CREATE TABLE PPA_CADREC (
  CODRECEITA                   INTEGER NOT NULL,
  CODRE                        VARCHAR(20),
  CODRE_ORIGEM                 VARCHAR(20),
  NOME                         VARCHAR(250),
  CONSTRAINT PK_PPA_CADREC PRIMARY KEY (CODRECEITA)
);

-- Program alterations; SITUACAO EX marks an exclusion
CREATE TABLE PPA_PROGALT (
  CODPROG                      INTEGER,
  CODLEI                       INTEGER,
  SITUACAO                     VARCHAR(2),
  NOME                         VARCHAR(250),
  OBJETIVO                     VARCHAR(500),
  CLASSIF                      INTEGER,
  META1                        NUMERIC(18,2),
  META2                        NUMERIC(18,2),
  META3                        NUMERIC(18,2),
  META4                        NUMERIC(18,2),
  ANO1                         NUMERIC(18,2),
  ANO2                         NUMERIC(18,2),
  ANO3                         NUMERIC(18,2),
  ANO4                         NUMERIC(18,2),
  INDICER                      NUMERIC(18,2),
  INDICEF                      NUMERIC(18,2)
);
