-- Stand-in of the accounting database: generators shared by several areas.
-- Loaded first; every later file may rely on them.

-- Closing-entry numbers of the journal (CONDIA_TCE.SEQ_SAGRES); the program sets
-- it to the greatest number in use before renumbering a month.
CREATE GENERATOR GEN_CONPLA_SAGRES_ID;

-- Codes of the official publication bodies (PR_ORGAOOFICIAL.CODIGO), given on insert.
CREATE GENERATOR GEN_PR_ORGAOOFICIAL_ID;
