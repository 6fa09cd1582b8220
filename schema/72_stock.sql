-- Stand-in of the accounting database.
-- Stock requisitions and their items (fuel consumption and stock balance).
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Stock requisitions (SAID S for an exit, ENTR S for an entry)
CREATE TABLE REQUI (
  REQUI                        INTEGER NOT NULL,
  SAID                         CHAR(1),
  ENTR                         CHAR(1),
  DTPAG                        DATE,
  EMPRESA                      INTEGER,
  COMP                         CHAR(1),
  CONSTRAINT PK_REQUI PRIMARY KEY (REQUI)
);

-- Items of stock requisitions; PLACA and KM the vehicle and its reading
CREATE TABLE ICADREQ (
  REQUI                        INTEGER,
  ITEM                         INTEGER,
  CADPRO                       VARCHAR(20),
  QUAN1                        NUMERIC(18,4),
  PLACA                        VARCHAR(12),
  KM                           NUMERIC(18,2),
  QUAN2                        NUMERIC(18,3)
);
