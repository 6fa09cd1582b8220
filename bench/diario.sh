#!/usr/bin/env bash
# The daily package's commitment detail (DetalheEmpenho) of one month of the
# demo at a given scale: wall time of `diario` for that file against the raw
# fetch, with isql, of the same query (the creditor and authoriser lookups
# are what the package adds).
#   bench/diario.sh [ESCALA]      (default: 100)
set -euo pipefail
BUILD=${BUILD:-build}
CLI="$BUILD/bin/vestra-cli"
ESCALA=${1:-100}
RUNS=${RUNS:-3}
ROOT=$(mktemp -d /tmp/vestra-bench-diario-XXXXXX)
trap 'rm -rf "$ROOT"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

"$CLI" demo --pasta "$ROOT/demo" --escala "$ESCALA" >/dev/null
DB=$(ls "$ROOT"/demo/KOVA_8/Cidades/Demo/ARQ*/KOVA*.FDB | tail -n1)
ANO=$(basename "$DB" .FDB | sed 's/KOVA//')
SQL="SET HEADING OFF; SELECT X.FICHA, X.ANOEMPENHO, X.NEMPG, X.DATAE, CAST(COALESCE(SUM(X.VADEM), 0) AS NUMERIC(18,2)),
 CAST(COALESCE(SUM(X.VADEM), 0) + COALESCE(SUM(X.SATUA), 0) AS NUMERIC(18,2)), X.TIPOEMPENHO, X.PODER, X.ORGAO, X.UNIDADE,
 X.FUNCAO, X.SUBFUNCAO, X.PROGRAMA, X.PROJATIV, X.CATEGORIA, X.GRUPO, X.MODALIDADE, X.ELEMENTO, X.DESDOBRO, X.DETALHE, X.TIPODOC,
 X.CNPJCREDOR, X.CODIF, X.FONTE, X.AFETOU_PAT, X.HISTORICO, X.MESCOMPETENCIA, X.ANOCOMPETENCIA FROM (SELECT B.FICHA,
 EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, A.NEMPG, A.DATAE, A.VADEM, A.SATUA,
 CASE WHEN A.TPEM = 'GL' THEN 2 WHEN A.TPEM = 'ES' THEN 3 ELSE 1 END AS TIPOEMPENHO, B.PODER, B.ORGAO, B.UNIDADE, B.FUNCAO,
 B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, A.SUBDESDOBRO AS DETALHE,
 CASE WHEN D.CODTIP = 1 THEN 3 WHEN D.CODTIP = 2 THEN 2 END AS TIPODOC,
 REPLACE(REPLACE(REPLACE(D.INSMF,'.',''),'-',''),'/','') AS CNPJCREDOR, A.CODIF, V.VINCODIGO AS FONTE,
 CASE WHEN A.ELEMENTO IN ('71','91') THEN 'S' ELSE 'N' END AS AFETOU_PAT,
 CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO, EXTRACT(MONTH FROM A.DATAE) AS MESCOMPETENCIA,
 EXTRACT(YEAR FROM A.DATAE) AS ANOCOMPETENCIA
 FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA
 INNER JOIN DESFOR D ON D.CODIF = A.CODIF LEFT JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO
 WHERE B.EXTRA = 'N' AND A.VADEM > 0 AND A.DATAE >= '$ANO-01-01' AND A.DATAE <= '$ANO-01-31'
 AND EXTRACT(YEAR FROM A.DATAE) = $ANO AND C.CODAUDESP = 1701) X
 GROUP BY X.FICHA, X.ANOEMPENHO, X.NEMPG, X.DATAE, X.TIPOEMPENHO, X.PODER, X.ORGAO, X.UNIDADE, X.FUNCAO, X.SUBFUNCAO, X.PROGRAMA,
 X.PROJATIV, X.CATEGORIA, X.GRUPO, X.MODALIDADE, X.ELEMENTO, X.DESDOBRO, X.DETALHE, X.TIPODOC, X.CNPJCREDOR, X.CODIF, X.FONTE,
 X.AFETOU_PAT, X.HISTORICO, X.MESCOMPETENCIA, X.ANOCOMPETENCIA ORDER BY X.DATAE, X.NEMPG, X.FICHA;"

g=(); f=()
for _ in $(seq 1 "$RUNS"); do
  /usr/bin/time -f '%e' -o "$ROOT/g" "$CLI" --ini "$ROOT/demo/KOVA.INI" diario --entidade 1 --de "01/01/$ANO" --ate "31/01/$ANO" \
    --pasta "$ROOT/out" --arquivos DetalheEmpenho >/dev/null 2>&1 || true
  g+=("$(tail -n1 "$ROOT/g")")
  /usr/bin/time -f '%e' -o "$ROOT/f" isql-fb -q -user SYSDBA "$DB" <<<"$SQL" >/dev/null
  f+=("$(tail -n1 "$ROOT/f")")
done
linhas=$(wc -l < "$ROOT/out/DetalheEmpenho.txt" | tr -d ' ')
gt=$(printf "%s\n" "${g[@]}" | median); ft=$(printf "%s\n" "${f[@]}" | median)
ratio=$(awk -v a="$gt" -v b="$ft" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
printf "%10s %10s %10s %8s\n" linhas diario_s fetch_s razao
printf "%10s %10s %10s %8s\n" "$linhas" "$gt" "$ft" "$ratio"
