-- Stand-in of the accounting database.
-- Revenue: revenue plan, revenue accounts, postings, forecast updates, deductions and
-- collection schedule.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Revenue plan; TIPO S synthetic, A analytic
CREATE TABLE RECTAB (
  CODRE                        VARCHAR(20) NOT NULL,
  CODRE_ORIGEM                 VARCHAR(20),
  NOMRE                        VARCHAR(250),
  TIPO                         CHAR(1),
  VALIDO                       CHAR(1),
  ENVIADO_TCE                  CHAR(1),
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- Revenue lines
CREATE TABLE RECDIS (
  FICHA                        INTEGER NOT NULL,
  CODRE                        VARCHAR(20),
  VINCODIGO                    VARCHAR(10),
  VINGRUPO                     VARCHAR(3),
  TOTOR                        NUMERIC(18,2),
  EXTRA                        CHAR(1),
  EMPRESA                      INTEGER,
  CODIF                        INTEGER,
  BALCO                        VARCHAR(20),
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

-- Revenue forecast updates
CREATE TABLE RECALP (
  FICHA                        INTEGER,
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2),
  TIPO_TCE                     VARCHAR(2)
);

-- Revenue deductions
CREATE TABLE RECORC_DEDUCOES (
  FICHA                        INTEGER,
  VALOR                        NUMERIC(18,2)
);

-- Revenue collection schedule
CREATE TABLE PREREC (
  EMPRESA                      INTEGER,
  FICHA                        INTEGER,
  CODRE                        VARCHAR(20),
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

-- Revenue postings; VAREC negative for reversals
CREATE TABLE RECEIT (
  NLANC                        INTEGER NOT NULL,
  FICHA                        INTEGER,
  FICHADEDUZ                   INTEGER,
  DTLAN                        DATE,
  VAREC                        NUMERIC(18,2),
  PKEMP                        INTEGER,
  NUMSUB                       INTEGER,
  ORDCRE                       INTEGER,
  NLANC_ANULA                  INTEGER,
  CODIF                        INTEGER,
  HISTO                        VARCHAR(120),
  CHEQUE                       VARCHAR(6),
  DTREC                        DATE,
  CONTA                        VARCHAR(12),
  TIPODOCFINAN                 INTEGER,
  TRANSFENTIDADE               INTEGER,
  CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);
