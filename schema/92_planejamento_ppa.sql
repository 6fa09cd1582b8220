-- Stand-in of the accounting database: columns of the plan that the planning
-- files and the plan's movement tables read besides those of the area files.

-- Unit of measure of a project or activity's product (SIGLA of CADUNIMEDIDA)
ALTER TABLE TABPROJATIV ADD UNIMEDIDA VARCHAR(10);
