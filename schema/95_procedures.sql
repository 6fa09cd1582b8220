-- Selectable procedures of the accounting database that the program calls by
-- their arguments and result columns only. The bodies here are simple stand-ins
-- computed from the stand-in tables, good enough for development and tests.

SET TERM ^ ;

-- Reconciliation items of every bank account on a date: the cash-register
-- entries of the account (ORDCAI) up to that date that the bank had not
-- reconciled by then. GRUPO 1: credits pending (deposits not yet in the bank
-- statement), GRUPO 2: debits pending (cheques not yet cleared).
CREATE PROCEDURE CONCILIA_PR (ADATA DATE)
RETURNS (
  CONTA         VARCHAR(15),
  GRUPO         INTEGER,
  NOME          VARCHAR(100),
  NOMEGRUPO     VARCHAR(60),
  DTLAN         DATE,
  CHEQN         VARCHAR(20),
  TIPODOCFINAN  INTEGER,
  SEQ_CONTABANC VARCHAR(15),
  DEBIT         NUMERIC(18,2),
  CREDI         NUMERIC(18,2))
AS
BEGIN
  FOR SELECT O.CONTA, O.NOME, O.DTLAN, O.CHEQN, O.TIPODOCFINAN,
             COALESCE(O.DEBIT, 0), COALESCE(O.CREDI, 0), O.REG
        FROM ORDCAI O
       WHERE O.DTLAN <= :ADATA
         AND (O.DTCONCILIA IS NULL OR O.DTCONCILIA > :ADATA)
         AND UPPER(COALESCE(O.NOME, '')) <> 'SALDO DE BALANCO'
       ORDER BY O.CONTA, O.DTLAN, O.REG
        INTO :CONTA, :NOME, :DTLAN, :CHEQN, :TIPODOCFINAN, :DEBIT, :CREDI, :SEQ_CONTABANC
  DO
  BEGIN
    IF (CREDI <> 0) THEN
    BEGIN
      GRUPO = 1;
      NOMEGRUPO = 'CREDITOS NAO CONSIDERADOS PELO BANCO';
    END
    ELSE
    BEGIN
      GRUPO = 2;
      NOMEGRUPO = 'DEBITOS NAO CONSIDERADOS PELO BANCO';
    END
    SUSPEND;
  END
END^

-- Reconciliation summary of every account on a date. GRUPO 0: book balance
-- (all entries up to the date); GRUPO 5: bank-statement balance (entries the
-- bank had reconciled by the date). SALDOBANCO is debits minus credits.
CREATE PROCEDURE CONCILIA (ADATA DATE)
RETURNS (
  CONTA      VARCHAR(15),
  GRUPO      INTEGER,
  SALDOBANCO NUMERIC(18,2))
AS
BEGIN
  FOR SELECT D.CONTA FROM DESCON D ORDER BY D.CONTA INTO :CONTA
  DO
  BEGIN
    GRUPO = 0;
    SELECT COALESCE(SUM(COALESCE(O.DEBIT, 0) - COALESCE(O.CREDI, 0)), 0)
      FROM ORDCAI O
     WHERE O.CONTA = :CONTA AND O.DTLAN <= :ADATA
      INTO :SALDOBANCO;
    SUSPEND;
    GRUPO = 5;
    SELECT COALESCE(SUM(COALESCE(O.DEBIT, 0) - COALESCE(O.CREDI, 0)), 0)
      FROM ORDCAI O
     WHERE O.CONTA = :CONTA AND O.DTCONCILIA IS NOT NULL AND O.DTCONCILIA <= :ADATA
      INTO :SALDOBANCO;
    SUSPEND;
  END
END^

-- Stock balance per product between two dates, from the stock requisitions:
-- entries (ENTR = 'S') add, exits (SAID = 'S') subtract. AEMPRESA is the
-- entity number (NULL for every entity); AMASCARA a LIKE pattern of the
-- product code ('___.___.___').
CREATE PROCEDURE BALANCETE_COMPRAS (
  AEMPRESA INTEGER,
  ADTINI   DATE,
  ADTFIM   DATE,
  AMASCARA VARCHAR(30))
RETURNS (
  PRODUTO        VARCHAR(20),
  SALDO_ANTERIOR NUMERIC(18,4),
  SALDO_ATUAL    NUMERIC(18,4))
AS
BEGIN
  FOR SELECT P.CADPRO FROM CADEST P
       WHERE (:AMASCARA IS NULL OR P.CADPRO LIKE :AMASCARA)
       ORDER BY P.CADPRO
        INTO :PRODUTO
  DO
  BEGIN
    SELECT COALESCE(SUM(CASE WHEN R.DTPAG < :ADTINI
                             THEN (CASE WHEN R.SAID = 'S' THEN -1 ELSE 1 END) * COALESCE(I.QUAN1, 0)
                             ELSE 0 END), 0),
           COALESCE(SUM((CASE WHEN R.SAID = 'S' THEN -1 ELSE 1 END) * COALESCE(I.QUAN1, 0)), 0)
      FROM ICADREQ I
      INNER JOIN REQUI R ON R.REQUI = I.REQUI
     WHERE I.CADPRO = :PRODUTO
       AND R.DTPAG <= :ADTFIM
       AND (R.SAID = 'S' OR R.ENTR = 'S')
       AND (:AEMPRESA IS NULL OR R.EMPRESA = :AEMPRESA)
      INTO :SALDO_ANTERIOR, :SALDO_ATUAL;
    SUSPEND;
  END
END^

-- Actions of the plan in force on a date: every action not excluded (SITUACAO
-- 'EX') by an alteration law whose start date is on or before the date.
-- AOPCAO is the listing option ('A' = all entities).
CREATE PROCEDURE PPA_LISTA_ACOES (AOPCAO VARCHAR(1), ADATA DATE)
RETURNS (
  CODACAO         INTEGER,
  CODLEI          INTEGER,
  CODPROG         INTEGER,
  PROGRAMA        INTEGER,
  EMPRESA         INTEGER,
  PODER           VARCHAR(2),
  ORGAO           VARCHAR(2),
  UNIDADE         VARCHAR(3),
  FUNCAO          VARCHAR(2),
  SUBFUNCAO       VARCHAR(3),
  PROJATIV        INTEGER,
  CATEGORIA       VARCHAR(10),
  FONGRUPO        VARCHAR(3),
  FONCODIGO       VARCHAR(10),
  NATUREZA        INTEGER,
  CODLEI_DIVERSAS INTEGER)
AS
BEGIN
  FOR SELECT A.CODACAO, A.CODLEI, A.CODPROG, P.PROGRAMA, A.EMPRESA, A.PODER,
             A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROJATIV, A.CATEGORIA,
             A.FONGRUPO, A.FONCODIGO, A.NATUREZA, A.CODLEI_DIVERSAS
        FROM PPA_ACOES A
        LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG
       WHERE NOT EXISTS (SELECT 1 FROM PPA_ACAOALT X
                          INNER JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI
                          WHERE X.CODACAO = A.CODACAO AND X.SITUACAO = 'EX'
                            AND L.DTINIALT IS NOT NULL AND L.DTINIALT <= :ADATA)
       ORDER BY A.CODACAO
        INTO :CODACAO, :CODLEI, :CODPROG, :PROGRAMA, :EMPRESA, :PODER,
             :ORGAO, :UNIDADE, :FUNCAO, :SUBFUNCAO, :PROJATIV, :CATEGORIA,
             :FONGRUPO, :FONCODIGO, :NATUREZA, :CODLEI_DIVERSAS
  DO
    SUSPEND;
END^

-- Indicators (goals) of the plan in force on a date, as PPA_LISTA_ACOES.
CREATE PROCEDURE PPA_LISTA_METAS (AOPCAO VARCHAR(1), ADATA DATE)
RETURNS (
  CODMETA       INTEGER,
  CODLEI        INTEGER,
  CODPROG       INTEGER,
  PROGRAMA      INTEGER,
  OBJET_MILENIO VARCHAR(2),
  UNIDADE       VARCHAR(10),
  DESCRICAO     VARCHAR(250))
AS
BEGIN
  FOR SELECT M.CODMETA, M.CODLEI, M.CODPROG, P.PROGRAMA, M.OBJET_MILENIO,
             M.UNIDADE, M.DESCRICAO
        FROM PPA_METAS M
        LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG
       WHERE NOT EXISTS (SELECT 1 FROM PPA_METAALT X
                          INNER JOIN PPA_CADASTRO L ON L.CODLEI = X.CODLEI
                          WHERE X.CODMETA = M.CODMETA AND X.SITUACAO = 'EX'
                            AND L.DTINIALT IS NOT NULL AND L.DTINIALT <= :ADATA)
       ORDER BY M.CODMETA
        INTO :CODMETA, :CODLEI, :CODPROG, :PROGRAMA, :OBJET_MILENIO,
             :UNIDADE, :DESCRICAO
  DO
    SUSPEND;
END^

SET TERM ; ^
