-- Stand-in of the accounting database.
-- Funded debt.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Funded debts; NUMDOC is the number of the debt contract, LEI the law number possibly followed by a slash and the year
CREATE TABLE CADDIVIDA_FUNDADA (
  CODIGO                       INTEGER NOT NULL,
  EMPRESA                      INTEGER,
  NUMDOC                       VARCHAR(30),
  DESCR                        VARCHAR(250),
  QTDEPARC                     INTEGER,
  PARCPAGASATEJAN              INTEGER,
  STN                          VARCHAR(30),
  DATA_STN                     DATE,
  LEI                          VARCHAR(20),
  DTLEI                        DATE,
  TIPO_ORIGEM                  VARCHAR(2),
  TIPO_NATUR                   VARCHAR(2),
  TIPO_GRUPO                   VARCHAR(2),
  TIPO_DIVIDA                  VARCHAR(2),
  BALCO_TCE                    VARCHAR(20),
  PRECATORIO                   CHAR(1),
  DTASSI                       DATE,
  CONSTRAINT PK_CADDIVIDA_FUNDADA PRIMARY KEY (CODIGO)
);
