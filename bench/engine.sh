#!/usr/bin/env bash
# The engine's common loop against the raw fetch of the same query, for a
# journal-shaped table of 10 thousand to 1 million rows: wall time (median of
# RUNS) and peak memory of each, and the ratio.
#   bench/engine.sh [ROWS...]        (default: 10000 100000 1000000)
set -euo pipefail
BUILD=${BUILD:-build}
BIN="$BUILD/bin/vestra_bench_engine"
RUNS=${RUNS:-3}
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(10000 100000 1000000)
ROOT=$(mktemp -d /tmp/vestra-bench-engine-XXXXXX)
trap 'rm -rf "$ROOT"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

SQL="SET HEADING OFF; SELECT A.UG, A.BALCO, A.DATAE, A.DEBIT, A.CREDI, A.IE, A.VINCODIGO, A.EVENTO, A.SEQUENCIA, A.DISCRI FROM CONDIA_TCE A WHERE A.UG = 1 ORDER BY A.SEQUENCIA;"
printf "%10s %10s %10s %8s %12s %12s %10s\n" linhas gerar_s fetch_s razao gerar_MB fetch_MB isql_s
for n in "${SIZES[@]}"; do
  dir="$ROOT/n$n"
  "$BIN" prepare "$dir" "$n" >/dev/null
  g=(); f=(); i=(); gm=0; fm=0
  for _ in $(seq 1 "$RUNS"); do
    read -r t m < <( { /usr/bin/time -f '%e %M' "$BIN" gerar "$dir" >/dev/null; } 2>&1 | tail -n1 )
    g+=("$t"); [ "$m" -gt "$gm" ] && gm=$m
    read -r t m < <( { /usr/bin/time -f '%e %M' "$BIN" fetch "$dir" >/dev/null; } 2>&1 | tail -n1 )
    f+=("$t"); [ "$m" -gt "$fm" ] && fm=$m
    /usr/bin/time -f '%e' -o "$ROOT/t" isql-fb -q -user SYSDBA "$dir/KOVA_8/Cidades/Demo/ARQ2017/KOVA2017.FDB" <<<"$SQL" >/dev/null 2>&1
    i+=("$(tail -n1 "$ROOT/t")")
  done
  gt=$(printf "%s\n" "${g[@]}" | median); ft=$(printf "%s\n" "${f[@]}" | median); it=$(printf "%s\n" "${i[@]}" | median)
  ratio=$(awk -v a="$gt" -v b="$ft" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
  printf "%10s %10s %10s %8s %12d %12d %10s\n" "$n" "$gt" "$ft" "$ratio" $((gm / 1024)) $((fm / 1024)) "$it"
done
