-- Stand-in of the accounting database: what the asset relationship, unit of
-- measure and plan review windows rely on besides the area files.

-- Units of measure are keyed by their abbreviation, which the goals and the
-- items refer to; the court's unit code holds up to four characters.
ALTER TABLE CADUNIMEDIDA ALTER COLUMN SIGLA SET NOT NULL;
ALTER TABLE CADUNIMEDIDA ALTER COLUMN TCEMT_COD TYPE VARCHAR(4);
ALTER TABLE CADUNIMEDIDA ADD CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA);
