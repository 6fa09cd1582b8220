-- Stand-in of the accounting database.
-- The program's own tables: registries (PR_LEIATO, PR_PESSOAAM, PR_ORGAOOFICIAL), the
-- sequence control PR_SEQGERENCIA and the event tables rebuilt by the sequence updater,
-- plus VESTRA_CONCILIACAO.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Item quantities of liquidations, built by the sequence updater
CREATE TABLE PR_VIEWLIQ_QUANT (
  IDPESSOA                     VARCHAR(7),
  SEQ                          INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  CATEG_DESP                   VARCHAR(3),
  OBJETO_DESP                  VARCHAR(9),
  IDPESSOA_LIC                 VARCHAR(7),
  NUMPRO_LIC                   VARCHAR(9),
  ANO_LIC                      VARCHAR(4),
  MODALI_LIC                   VARCHAR(2),
  LOTE_LIC                     VARCHAR(10),
  ITEM_LIC                     VARCHAR(10),
  TIPODOC_VENCEDOR             VARCHAR(2),
  DOC_VENCEDOR                 VARCHAR(15),
  UNIDMED                      VARCHAR(3),
  QTDE                         NUMERIC(18,4),
  HISTO_ITEM                   VARCHAR(1000),
  SEQ_ENTRADA                  VARCHAR(10),
  VLITEM                       NUMERIC(18,2),
  VLDESCO                      NUMERIC(18,2),
  ANO_ENTRADA                  VARCHAR(4),
  QTDE_ENTRADA                 NUMERIC(18,4)
);

-- Reversals of item quantities of liquidations
CREATE TABLE PR_VIEWLIQ_QUANTEST (
  IDPESSOA                     VARCHAR(7),
  SEQ                          INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  SEQORIG                      INTEGER,
  ANOORIG                      INTEGER,
  QTDE                         NUMERIC(18,4),
  VLITEM                       NUMERIC(18,2),
  VLDESCO                      NUMERIC(18,2),
  MOTIVO                       VARCHAR(100),
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  ITEM                         INTEGER
);

-- Reversals of fiscal documents of liquidations
CREATE TABLE PR_ESTORNODOCUMENTOFISCALLIQUID (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  LIQSEQ                       INTEGER,
  ANOLIQSEQ                    INTEGER,
  TABELA                       VARCHAR(30),
  TIPODOC                      VARCHAR(2),
  NRDOCUMENTO                  VARCHAR(50),
  TIPOSERIE                    VARCHAR(2),
  DESCR_TIPOSERIE              VARCHAR(50),
  VLESTORNO                    NUMERIC(18,2),
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  IDPESSOAORIGEM               VARCHAR(7)
);

-- Payments; CODIGO is the chronological number
CREATE TABLE PR_PAGAMENTOS (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  TIPOOPER                     VARCHAR(2),
  SEQLIQ                       INTEGER,
  ANOLIQ                       INTEGER,
  IDPESSOALIQ                  VARCHAR(7),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  SEQ_CAIXABANCO               INTEGER,
  ANO_CAIXABANCO               INTEGER,
  TIPODOCRESP                  VARCHAR(2),
  DOCRESP                      VARCHAR(15),
  IDRATEIO                     INTEGER,
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  CHEQORDR                     INTEGER,
  FICHADESCO                   INTEGER
);

-- Reversals of payments
CREATE TABLE PR_PAGAMENTOS_EST (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  CODPAG                       INTEGER,
  IDRATEIO_PAG                 INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  TIPOOPER                     VARCHAR(2),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  IDRATEIO                     INTEGER,
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  NUMSUBA                      INTEGER
);

-- Debt write-offs
CREATE TABLE PR_BAIXADIVIDA (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  CODDIVIDA                    INTEGER,
  DTLAN                        DATE,
  TIPOOPER                     VARCHAR(2),
  VALOR                        NUMERIC(18,2),
  SEQ_CAIXABANCO               VARCHAR(9),
  QTDEPARCS                    VARCHAR(4),
  BALCO                        VARCHAR(20),
  ANODIVIDA                    INTEGER,
  ANO_CAIXABANCO               INTEGER,
  ANOBALCO                     INTEGER,
  EVENTO                       VARCHAR(10),
  SEQUENCIA                    INTEGER,
  IDRATEIO                     INTEGER
);

-- Reversals of debt write-offs
CREATE TABLE PR_ESTORNOBAIXADIVIDA (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  CODBAIXA                     INTEGER,
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  MOTIVO                       VARCHAR(250),
  ANOBAIXA                     INTEGER,
  IDRATEIO_ORIG                INTEGER,
  IDRATEIO                     INTEGER
);

-- Realizable-asset movements
CREATE TABLE PR_MOVIMENTOREALIZAVEL (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  TIPOMOV                      VARCHAR(2),
  FONTE                        VARCHAR(5),
  BALCO                        VARCHAR(20),
  TIPODOCDEV                   VARCHAR(2),
  DOCDEV                       VARCHAR(15),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  NOTAS                        VARCHAR(250),
  SEQ_BANCOCAIXA               VARCHAR(9),
  NEMPG                        INTEGER,
  ANO_NEMPG                    INTEGER,
  IDORIGDEST                   VARCHAR(7),
  FICHA                        INTEGER,
  ANOAPLICPLANO                INTEGER,
  RECEIT                       INTEGER,
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  IDPESSOA_NEMPG               VARCHAR(7)
);

-- Restitutable deposits; RECEIT is the revenue posting (NLANC)
CREATE TABLE PR_DEPOSRESTITU (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  TIPO_DEPOSRESTITU            VARCHAR(2),
  FONTE                        VARCHAR(5),
  BALCO                        VARCHAR(20),
  FICHA                        INTEGER,
  TIPODOCCREDOR                VARCHAR(2),
  DOCCREDOR                    VARCHAR(15),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  NOTAS                        VARCHAR(250),
  SEQ_BANCOCAIXA               VARCHAR(9),
  RECEIT                       INTEGER,
  NEMPG                        INTEGER,
  ANO_NEMPG                    INTEGER,
  IDPESSOA_NEMPG               VARCHAR(7),
  ANOAPLICPLANO                INTEGER,
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER
);

-- Reversals of restitutable deposits
CREATE TABLE PR_DEPOSRESTITU_EST (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  CODDEP                       INTEGER,
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  MOTIVO                       VARCHAR(250),
  PKEMP                        INTEGER,
  RECEIT                       INTEGER
);

-- Financial transfers between entities
CREATE TABLE PR_TRANSFERENCIAFINANCEIRA (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  IDPESSOA_ORIGDEST            VARCHAR(7),
  TIPOOPER                     VARCHAR(1),
  TIPOFLUXO                    VARCHAR(1),
  TIPONATUR                    VARCHAR(1),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  SEQ_CAIXABANCO               INTEGER,
  ORDCAI_REG                   INTEGER,
  ORDCRE                       INTEGER,
  CHEQORD                      INTEGER,
  TRANSFENTIDADE               INTEGER
);

-- Journal prepared for the court, one row per entry side; MES 00 opening, 01..12, 13 closing
CREATE TABLE PR_DIARIOCONTABILIDADE (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  DTLAN                        DATE,
  TIPOMOV                      VARCHAR(2),
  ISF                          VARCHAR(1),
  BALCO                        VARCHAR(20),
  ANOAPLIC                     INTEGER,
  TIPONATUR                    CHAR(1),
  DEBIT                        NUMERIC(18,2),
  CREDI                        NUMERIC(18,2),
  EVENTOTCE                    VARCHAR(10),
  EVENTOKOVA                   VARCHAR(10),
  LANC_FECHADO                 VARCHAR(15),
  HISTO                        VARCHAR(500),
  TIPOVARIA                    VARCHAR(2),
  SEQCONDIA_TCE                INTEGER
);

-- Fuel consumed per vehicle in a month
CREATE TABLE PR_CONSUMOCOMBUSTIVEL (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  CDBEM                        VARCHAR(10),
  CATEGDESP                    VARCHAR(3),
  OBJETODESP                   VARCHAR(9),
  QTDE                         NUMERIC(18,4)
);

-- Daily revenue collection
CREATE TABLE PR_DIARIOARRECADACAO (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  RECEITA                      VARCHAR(20),
  TIPOORIG                     VARCHAR(2),
  TIPODOC                      VARCHAR(2),
  DOC                          VARCHAR(15),
  TIPOARREC                    VARCHAR(2),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  RECEIT                       INTEGER
);

-- Reversals of revenue collection
CREATE TABLE PR_ESTORNODIARIOARRECADACAO (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  CODORIG                      INTEGER,
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  MOTIVO                       VARCHAR(250),
  RECEIT                       INTEGER,
  RECEIT_ORIG                  INTEGER
);

-- Last chronological number given per entity, year, month and sequence key
CREATE TABLE PR_SEQGERENCIA (
  IDPESSOA                     INTEGER NOT NULL,
  ANO                          VARCHAR(4) NOT NULL,
  MES                          VARCHAR(2) NOT NULL,
  TABELA                       VARCHAR(100) NOT NULL,
  ULTSEQ                       INTEGER,
  CONSTRAINT PK_PR_SEQGERENCIA PRIMARY KEY (IDPESSOA, ANO, MES, TABELA)
);

-- Daily bank movements; ORDCAIREG is the ORDCAI row
CREATE TABLE PR_MOVIMENTODIARIOBANCO (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  CONTA                        VARCHAR(15),
  BALCO_TCE                    VARCHAR(20),
  ANOAPLIC                     INTEGER,
  DTLAN                        DATE,
  TIPOOPER                     VARCHAR(2),
  DEBIT                        NUMERIC(18,2),
  CREDI                        NUMERIC(18,2),
  DESCONTO                     CHAR(1),
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  CONSIGNA                     CHAR(1),
  ORDCAIREG                    INTEGER
);

-- Daily cash movements
CREATE TABLE PR_MOVIMENTODIARIOCAIXA (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  BALCO_TCE                    VARCHAR(20),
  ANOAPLIC                     INTEGER,
  VINCODIGO                    VARCHAR(10),
  DTLAN                        DATE,
  TIPOOPER                     VARCHAR(2),
  TIPODOCFINAN                 VARCHAR(2),
  NUMDOC                       VARCHAR(20),
  DTDOC                        DATE,
  IDPESSOA_CONTRA              VARCHAR(7),
  DEBIT                        NUMERIC(18,2),
  CREDI                        NUMERIC(18,2),
  BALCO_TCE_CONTRA             VARCHAR(20),
  CONTACREDOR                  VARCHAR(9),
  DESCONTO                     CHAR(1),
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  CONSIGNA                     CHAR(1),
  ORDCAIREG                    INTEGER
);

-- Reversals of daily bank movements
CREATE TABLE PR_MOVIMENTODIARIOBANCOEST (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  CODORIG                      INTEGER,
  ANOORIG                      INTEGER,
  DTLAN                        DATE,
  DEBIT                        NUMERIC(18,2),
  CREDI                        NUMERIC(18,2),
  MOTIVO                       VARCHAR(250),
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  CHEQORD                      INTEGER,
  ORDCAIREG                    INTEGER,
  ORDCAIREG_ORIG               INTEGER
);

-- Reversals of daily cash movements
CREATE TABLE PR_MOVIMENTODIARIOCAIXAEST (
  IDPESSOA                     VARCHAR(7),
  CODIGO                       INTEGER,
  ANO                          INTEGER,
  MES                          VARCHAR(2),
  CODORIG                      INTEGER,
  ANOORIG                      INTEGER,
  DTLAN                        DATE,
  DEBIT                        NUMERIC(18,2),
  CREDI                        NUMERIC(18,2),
  MOTIVO                       VARCHAR(250),
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  CHEQORD                      INTEGER,
  ORDCAIREG                    INTEGER,
  ORDCAIREG_ORIG               INTEGER
);

-- Bank reconciliation items of a month (EXERC is the exercise year)
CREATE TABLE VESTRA_CONCILIACAO (
  IDPESSOA                     VARCHAR(7),
  EXERC                        INTEGER,
  MES                          VARCHAR(2),
  SEQ                          INTEGER,
  BANCO                        VARCHAR(3),
  AGENCIA                      VARCHAR(10),
  CONTA                        VARCHAR(15),
  TIPO                         VARCHAR(2),
  DATAOPERACAO                 DATE,
  TIPODOCFINAN                 VARCHAR(2),
  CHEQN                        VARCHAR(20),
  SEQ_CONTABANC                VARCHAR(15),
  VALOR                        NUMERIC(18,2),
  DESCRICAO                    VARCHAR(250),
  BIM                          VARCHAR(2),
  COD_ORDCAI                   INTEGER,
  COD_ORDCAIBANCO              INTEGER
);

-- Program movements of the plan; SEQ_ORDCRO holds the reference month
CREATE TABLE PR_MOVIMENTOPROGRAMA (
  IDPESSOA                     VARCHAR(7),
  PROGRAMA                     INTEGER,
  CODLEI                       INTEGER,
  SEQ_ORDCRO                   VARCHAR(2),
  TIPOMOV                      VARCHAR(2),
  DTMOV                        DATE,
  DESCRICAO                    VARCHAR(250),
  FINALISTICO                  CHAR(1),
  OBJETIVO                     VARCHAR(250),
  CODLEI_MOV                   INTEGER,
  NOTA                         VARCHAR(250),
  TABELA                       VARCHAR(30)
);

-- Indicator movements of the plan; SEQ_ORDCRO holds the reference month
CREATE TABLE PR_MOVIMENTOINDICADOR (
  IDPESSOA                     VARCHAR(7),
  CODMETA                      INTEGER,
  CODLEI                       INTEGER,
  SEQ_ORDCRO                   VARCHAR(2),
  TIPOMOV                      VARCHAR(2),
  DTMOV                        DATE,
  TIPOINDICADOR                VARCHAR(3),
  TIPONATUREZA                 VARCHAR(1),
  DESCRICAO                    VARCHAR(250),
  PUBLICOALVO                  VARCHAR(3),
  DTBASE                       DATE,
  MEDIDA                       VARCHAR(3),
  MEDIDAESPERADA               NUMERIC(18,2),
  CODLEI_MOV                   INTEGER,
  NOTA                         VARCHAR(250)
);

-- Action movements of the plan; SEQ_ORDCRO holds the reference month, ENVIOTCE a requested resend month
CREATE TABLE PR_MOVIMENTOACAO (
  IDPESSOA                     VARCHAR(7),
  CODACAO                      INTEGER,
  CODLEI                       INTEGER,
  SEQ_ORDCRO                   VARCHAR(2),
  TIPOMOV                      VARCHAR(2),
  DTMOV                        DATE,
  FUNCAO                       VARCHAR(2),
  SUBFUNCAO                    VARCHAR(3),
  ANOFUNCAO                    INTEGER,
  NATUREZA                     VARCHAR(2),
  TIPOEXECUCAO                 VARCHAR(2),
  TIPOACAO                     VARCHAR(2),
  ACAOCONTINUA                 VARCHAR(1),
  DESCRICAO                    VARCHAR(250),
  CODPRODUTO                   VARCHAR(3),
  MEDIDA                       VARCHAR(3),
  DTINICIO                     DATE,
  DTFIM                        DATE,
  CODLEI_MOV                   INTEGER,
  NOTA                         VARCHAR(250),
  TABELA                       VARCHAR(30),
  ENVIOTCE                     VARCHAR(2)
);

-- Yearly goals and resources of action movements
CREATE TABLE PR_MOVIMENTOACAOANO (
  IDPESSOA                     VARCHAR(7),
  CODACAO                      INTEGER,
  CODLEI                       INTEGER,
  ANO                          INTEGER,
  SEQ_ORDCRO                   VARCHAR(2),
  DTMOV                        DATE,
  TIPOMOV                      VARCHAR(2),
  METAFISICA                   NUMERIC(18,2),
  RECURSO                      NUMERIC(18,2),
  CODLEI_MOV                   INTEGER,
  NOTA                         VARCHAR(250),
  TABELA                       VARCHAR(30)
);

-- People registry kept by the program; TIPODOC 2 CPF, 3 CNPJ, 4 other
CREATE TABLE PR_PESSOAAM (
  TIPODOC                      INTEGER NOT NULL,
  DOC                          VARCHAR(20) NOT NULL,
  NOME                         VARCHAR(100),
  ENDERECO                     VARCHAR(250),
  IBGE                         INTEGER,
  UF                           CHAR(2),
  CEP                          VARCHAR(10),
  ENVIADO                      CHAR(1),
  DTENVIO                      TIMESTAMP,
  EXCLUIDO_SIMAM               CHAR(1),
  DTCAD                        TIMESTAMP,
  FOLHA_INCORP                 CHAR(1),
  CONSTRAINT PK_PR_PESSOAAM PRIMARY KEY (TIPODOC, DOC)
);

-- Law-and-act registry; CODIGO is the code sent to the court, KOVA_CODIGO/KOVA_LEIATO/TB the act's key, number and table in the product
CREATE TABLE PR_LEIATO (
  CODIGO                       INTEGER NOT NULL,
  KOVA_CODIGO                  INTEGER,
  KOVA_LEIATO                  VARCHAR(20),
  KOVA_CAD                     VARCHAR(100),
  TB                           VARCHAR(30),
  TIPO                         VARCHAR(60),
  TIPO_COD                     INTEGER,
  ESCOPO                       VARCHAR(100),
  ESCOPO_COD                   INTEGER,
  DTLEI                        TIMESTAMP,
  ANOLEI                       VARCHAR(4),
  ANOINICIAL                   VARCHAR(4),
  EXCLUIDO_SIMAM               CHAR(1),
  ENVIADO_TCE                  CHAR(1),
  CONSTRAINT PK_PR_LEIATO PRIMARY KEY (CODIGO)
);

-- Official publication bodies of the entities; CODIGO is given by the database on insert
CREATE TABLE PR_ORGAOOFICIAL (
  IDPESSOA                     INTEGER NOT NULL,
  CODIGO                       INTEGER NOT NULL,
  CODIF                        INTEGER,
  DTINI                        TIMESTAMP,
  TIPOORGAO                    INTEGER,
  NUMLIC                       INTEGER,
  PROCLIC                      VARCHAR(9),
  LEI                          INTEGER,
  DTLEI                        TIMESTAMP,
  ANOLEI                       VARCHAR(4),
  OBS                          VARCHAR(250),
  DTBAIXA                      TIMESTAMP,
  MOTIVOBAIXA                  VARCHAR(250),
  CONSTRAINT PK_PR_ORGAOOFICIAL PRIMARY KEY (IDPESSOA, CODIGO)
);

-- A new official body is stored with CODIGO 0 (or NULL) and takes the next code.
SET TERM ^ ;
CREATE TRIGGER PR_ORGAOOFICIAL_BI FOR PR_ORGAOOFICIAL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = GEN_ID(GEN_PR_ORGAOOFICIAL_ID, 1);
END^
SET TERM ; ^
