-- Stand-in of the accounting database.
-- People registry additions: the name the product keeps beside each expense
-- authoriser's CPF, read when the authorisers are imported into PR_PESSOAAM.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Name of the expense authoriser
ALTER TABLE TABAUTORIZADOR ADD NOME VARCHAR(100);
