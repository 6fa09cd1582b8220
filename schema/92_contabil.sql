-- Stand-in of the accounting database: what the accounting event tables and
-- the first accounting files need beyond the area files.

-- The annulment's reason keeps the first 1,000 characters of the liquidation's text.
ALTER TABLE PR_VIEWLIQ_QUANTEST ALTER COLUMN MOTIVO TYPE VARCHAR(1000);

-- The reversed deposit's instalment (0 when the entry has none).
ALTER TABLE PR_DEPOSRESTITU_EST ADD NUMSUB INTEGER;
