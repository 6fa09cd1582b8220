-- Stand-in of the accounting database.
-- Application (funding) codes and the court's standard funding source tables they are
-- related to.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Application (funding) codes of the budget; VINCODIGO_TCE2 is the related court source
CREATE TABLE VINCODIGO (
  VINGRUPO                     VARCHAR(3) NOT NULL,
  VINCODIGO                    VARCHAR(3) NOT NULL,
  VINCODIGONOME                VARCHAR(40),
  VINCODIGO_TCE2               VARCHAR(7),
  VINCODIGO_TCE                VARCHAR(4),
  TIPOREENVIO                  VARCHAR(9),
  ENVIADO_TCE                  VARCHAR(2),
  VINCULADO                    CHAR(1),
  CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

-- The court's standard funding sources
CREATE TABLE PR_FONTEPADRAO (
  FONTE                        VARCHAR(5) NOT NULL,
  NOME_FONTE                   VARCHAR(250),
  PERM_DESDOBR                 CHAR(1),
  CONSTRAINT PK_PR_FONTEPADRAO PRIMARY KEY (FONTE)
);

-- Groups of application codes
CREATE TABLE VINGRUPO (
  VINGRUPO                     VARCHAR(3) NOT NULL,
  VINGRUPONOME                 VARCHAR(60),
  CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

-- Court's standard funding source associations (VINCODIGO.VINCODIGO_TCE2 holds CODIGO)
CREATE TABLE PR_ASSOCIAFONTES (
  CODIGO                       INTEGER NOT NULL,
  FONTE                        VARCHAR(5),
  ORIGEM                       VARCHAR(2),
  APLICACAO                    VARCHAR(2),
  DESDOBRAMENTO                VARCHAR(2),
  DETALHAMENTO                 VARCHAR(2),
  DESDOBRO                     VARCHAR(5),
  CONSTRAINT PK_PR_ASSOCIAFONTES PRIMARY KEY (CODIGO)
);

-- Origins of court funding sources
CREATE TABLE PR_ORIGEM (
  ORIGEM                       VARCHAR(2) NOT NULL,
  NOME_ORIGEM                  VARCHAR(100),
  CONSTRAINT PK_PR_ORIGEM PRIMARY KEY (ORIGEM)
);

-- Applications of court funding sources
CREATE TABLE PR_APLICACAO (
  APLICACAO                    VARCHAR(2) NOT NULL,
  NOME_APLICACAO               VARCHAR(100),
  CONSTRAINT PK_PR_APLICACAO PRIMARY KEY (APLICACAO)
);

-- Breakdowns of court funding sources
CREATE TABLE PR_DESDOBRAMENTO (
  DESDOBRAMENTO                VARCHAR(2) NOT NULL,
  NOME_DESDOBRAMENTO           VARCHAR(100),
  CONSTRAINT PK_PR_DESDOBRAMENTO PRIMARY KEY (DESDOBRAMENTO)
);

-- Details of court funding sources
CREATE TABLE PR_DETALHAMENTO (
  DETALHAMENTO                 VARCHAR(2) NOT NULL,
  NOME_DETALHAMENTO            VARCHAR(100),
  CONSTRAINT PK_PR_DETALHAMENTO PRIMARY KEY (DETALHAMENTO)
);
