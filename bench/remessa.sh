#!/usr/bin/env bash
# Times `vestra-cli gerar` for one layout against the raw fetch of the same
# query, on a demo built at a large scale. Prints wall time and peak memory of
# each, and the ratio.
#
#   bench/remessa.sh [LAYOUT] [ESCALA] [MES]
#
# Environment: BUILD (default build), BENCH_DIR (default /tmp/vestra-bench).
set -euo pipefail
LAYOUT=${1:-PessoaAM}
ESCALA=${2:-100}
MES=${3:-01}
BUILD=${BUILD:-build}
DIR=${BENCH_DIR:-/tmp/vestra-bench}/escala$ESCALA
CLI="$BUILD/bin/vestra-cli"
INI="$DIR/KOVA.INI"

if [ ! -f "$INI" ]; then
  echo "Criando demo em escala $ESCALA em $DIR ..."
  "$CLI" demo --pasta "$DIR" --escala "$ESCALA" >/dev/null
fi

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
RUNS=${RUNS:-3}
g=(); f=(); gm=0; fm=0
for _ in $(seq 1 "$RUNS"); do
  /usr/bin/time -f '%e %M' -o "$OUT/t" "$CLI" --ini "$INI" gerar --entidade 001 --mes "$MES" --arquivos "$LAYOUT" --pasta "$OUT" >/dev/null 2>&1 || true
  read -r t m < <(tail -n1 "$OUT/t")
  g+=("$t"); [ "$m" -gt "$gm" ] && gm=$m
  /usr/bin/time -f '%e %M' -o "$OUT/t" "$CLI" --ini "$INI" _fetch --entidade 001 --mes "$MES" --layout "$LAYOUT" >/dev/null 2>&1
  read -r t m < <(tail -n1 "$OUT/t")
  f+=("$t"); [ "$m" -gt "$fm" ] && fm=$m
done
gt=$(printf "%s\n" "${g[@]}" | median); ft=$(printf "%s\n" "${f[@]}" | median)
echo "layout $LAYOUT, escala $ESCALA, mês $MES"
echo "gerar: mediana $gt s, pico $((gm / 1024)) MB"
echo "fetch: mediana $ft s, pico $((fm / 1024)) MB"
awk -v a="$gt" -v b="$ft" 'BEGIN { if (b > 0) printf "razão gerar/fetch: %.2f\n", a / b }'
"$CLI" --ini "$INI" gerar --entidade 001 --mes "$MES" --arquivos "$LAYOUT" --pasta "$OUT" 2>/dev/null | grep -E "^$LAYOUT.txt" || true
