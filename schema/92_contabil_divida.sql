-- Stand-in of the accounting database: what the debt, deposit, transfer and
-- agreement files need beyond the area files.

-- A commitment names its agreement by the agreement's number, as CADCONV
-- keeps it ("001/2016"). The column holds no data before this file, so it is
-- recreated with the agreement's type (an INTEGER cannot be narrowed to
-- VARCHAR(9) in place).
ALTER TABLE DESPES DROP CONVENIO;
ALTER TABLE DESPES ADD CONVENIO VARCHAR(9);
