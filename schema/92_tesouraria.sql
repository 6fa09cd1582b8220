-- Stand-in of the accounting database.
-- Treasury additions: the bank or cash account a journal entry moves.
-- Keys are declared where the product keys its rows; there are no foreign keys.

-- Bank or cash account (DESCON.CONTA) of a journal entry on an available-cash ledger account
ALTER TABLE CONDIA_TCE ADD CONTA VARCHAR(15);
