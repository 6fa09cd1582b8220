-- Stand-in of the accounting database.
-- Agreements (convenios), their situations, addenda and movements.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Agreements (convenios); PR_CODSIT is the code in the court's transfer registry
CREATE TABLE CADCONV (
  CONVENIO                     VARCHAR(9) NOT NULL,
  NUMTERMO                     VARCHAR(9),
  ANO                          INTEGER,
  DATA                         DATE,
  DTVENC                       DATE,
  DTPUB                        DATE,
  NUMEDICAOPUB                 VARCHAR(9),
  TIPOESFERA                   CHAR(1),
  TIPO                         VARCHAR(2),
  ESPECIF                      VARCHAR(500),
  VALOR                        NUMERIC(18,2),
  VALORCONTRAPARTIDA           NUMERIC(18,2),
  METAFISICA                   NUMERIC(18,2),
  VINGRUPO                     VARCHAR(3),
  VINCODIGO                    VARCHAR(10),
  PR_CODSIT                    VARCHAR(9),
  SEQ_ORDCRO                   INTEGER,
  EMPRESA                      INTEGER,
  NUMERO                       VARCHAR(20),
  CODIF                        INTEGER,
  CODIF_CONC                   INTEGER,
  CONSTRAINT PK_CADCONV PRIMARY KEY (CONVENIO)
);

-- Situations of an agreement
CREATE TABLE CADCONVSITUACAO (
  CONVENIO                     VARCHAR(9),
  SEQ                          INTEGER,
  DTOPER                       DATE,
  TIPO                         VARCHAR(2),
  MOTIVO                       VARCHAR(250)
);

-- Addenda of agreements; SEQ_ORDCRO is the chronological number
CREATE TABLE CADCONVADITAMENTO (
  CONVENIO                     VARCHAR(9),
  SEQ_ORDCRO                   INTEGER,
  TERMO                        VARCHAR(20),
  DTLAN                        DATE,
  DATAENCERRAMENTO             DATE,
  DESCRICAO                    VARCHAR(500),
  VALOR                        NUMERIC(18,2)
);

-- Agreement movements
CREATE TABLE CADCONVMOV (
  CONVENIO                     VARCHAR(9),
  VINCODIGO                    VARCHAR(10),
  TIPOEXECANTEC                VARCHAR(2),
  DTLAN                        DATE,
  VALOR                        NUMERIC(18,2)
);
