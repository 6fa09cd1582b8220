-- Stand-in of the accounting database.
-- Columns the laws-and-acts registry reads that the area files above leave out.

-- Date of the budget law (its year and date go to the registry with the law)
ALTER TABLE PARAMORC ADD DTLEI DATE;
