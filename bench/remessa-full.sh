#!/usr/bin/env bash
# Times a whole monthly remessa (every file built so far) against the serial
# sum of the raw fetch of the same queries (`_fetch --todos`), on a demo built
# at a large scale. Prints wall time and peak memory of each, and the ratio.
#
#   bench/remessa-full.sh [ESCALA] [MES]
#
# Environment: BUILD (default build), BENCH_DIR (default /tmp/vestra-bench),
# RUNS (default 3), GERAR_ARGS (extra arguments for gerar).
set -euo pipefail
ESCALA=${1:-100}
MES=${2:-01}
BUILD=${BUILD:-build}
DIR=${BENCH_DIR:-/tmp/vestra-bench}/escala$ESCALA
CLI="$BUILD/bin/vestra-cli"
INI="$DIR/KOVA.INI"

if [ ! -f "$INI" ]; then
  echo "Criando demo em escala $ESCALA em $DIR ..."
  "$CLI" demo --pasta "$DIR" --escala "$ESCALA" >/dev/null
  "$CLI" --ini "$INI" sequencias --entidade 001 --mes "$MES" --todas >/dev/null 2>&1 || true
fi

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
RUNS=${RUNS:-3}
g=(); f=(); gm=0; fm=0
for _ in $(seq 1 "$RUNS"); do
  # shellcheck disable=SC2086
  /usr/bin/time -f '%e %M' -o "$OUT/t" "$CLI" --ini "$INI" gerar --entidade 001 --mes "$MES" --pasta "$OUT/r" ${GERAR_ARGS:-} >"$OUT/gerar.txt" 2>&1 || true
  read -r t m < <(tail -n1 "$OUT/t")
  g+=("$t"); [ "$m" -gt "$gm" ] && gm=$m
  /usr/bin/time -f '%e %M' -o "$OUT/t" "$CLI" --ini "$INI" _fetch --entidade 001 --mes "$MES" --todos >"$OUT/fetch.txt" 2>&1
  read -r t m < <(tail -n1 "$OUT/t")
  f+=("$t"); [ "$m" -gt "$fm" ] && fm=$m
done
gt=$(printf "%s\n" "${g[@]}" | median); ft=$(printf "%s\n" "${f[@]}" | median)
echo "remessa mensal completa, escala $ESCALA, mês $MES"
echo "arquivos gerados: $(grep -c -E '\.txt +(Gerado|Arquivo)' "$OUT/gerar.txt" || true); $(cat "$OUT/fetch.txt")"
echo "gerar: mediana $gt s, pico $((gm / 1024)) MB"
echo "fetch: mediana $ft s, pico $((fm / 1024)) MB"
awk -v a="$gt" -v b="$ft" 'BEGIN { if (b > 0) printf "razão gerar/fetch: %.2f\n", a / b }'
grep -E '^Módulo ' "$OUT/gerar.txt" || true
