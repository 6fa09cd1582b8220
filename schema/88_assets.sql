-- Stand-in of the accounting database.
-- Assets, asset types, movements, sectors, departments and vehicles.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Assets; SEQ_TCE is the asset's identifier at the court, CODIGO_CPL_PAT the accounting account
CREATE TABLE PT_CADPAT (
  CODIGO_PAT                   INTEGER NOT NULL,
  SEQ_TCE                      VARCHAR(10),
  DISCR_PAT                    VARCHAR(250),
  DATAE_PAT                    DATE,
  CODIGO_GRU_PAT               INTEGER,
  CHAPA_PAT                    VARCHAR(20),
  CODIGO_CPL_PAT               VARCHAR(19),
  ORIG_PAT                     CHAR(1),
  CODIGO_TIP_PAT               INTEGER,
  EMPRESA_PAT                  INTEGER,
  CODIGO_SET_ATU_PAT           INTEGER,
  CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO_PAT)
);

-- Local asset types; CODIGO_TCE_TIP is the court's detail type
CREATE TABLE PT_CADTIP (
  CODIGO_TIP                   INTEGER NOT NULL,
  DESCRICAO_TIP                VARCHAR(100),
  CODIGO_TCE_TIP               VARCHAR(7),
  CONSTRAINT PK_PT_CADTIP PRIMARY KEY (CODIGO_TIP)
);

-- Asset movements
CREATE TABLE PT_MOVBEM (
  CODIGO_PAT_MOV               INTEGER,
  DATA_MOV                     DATE,
  VALOR_MOV                    NUMERIC(18,2)
);

-- Asset sectors
CREATE TABLE PT_CADPATS (
  CODIGO_SET                   INTEGER NOT NULL,
  NOME_SET                     VARCHAR(100),
  CODIGO_DES_SET               INTEGER,
  CPF_SET                      VARCHAR(14),
  RESPONSA_SET                 VARCHAR(100),
  CONSTRAINT PK_PT_CADPATS PRIMARY KEY (CODIGO_SET)
);

-- Asset departments
CREATE TABLE PT_CADPATD (
  CODIGO_DES                   INTEGER NOT NULL,
  NOME_DES                     VARCHAR(100),
  EMPRESA_DES                  INTEGER,
  CONSTRAINT PK_PT_CADPATD PRIMARY KEY (CODIGO_DES)
);

-- Vehicles and machines; CODIGO_BEM_PAR is the asset (CODIGO_PAT)
CREATE TABLE VEICULO (
  CODIGO_BEM_PAR               INTEGER,
  ANO                          INTEGER,
  RENAVAM                      VARCHAR(20),
  PLACA                        VARCHAR(12),
  MODELO                       VARCHAR(100),
  FIPE_CODMODELO               VARCHAR(12),
  COMBUSTIVEL                  CHAR(1),
  HORIMETRO                    CHAR(1),
  KMINICIAL                    NUMERIC(18,2),
  BAIXADO                      CHAR(1)
);
