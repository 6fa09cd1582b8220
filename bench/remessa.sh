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

measure() { # label command...
  local label=$1; shift
  local out
  out=$( { /usr/bin/time -f '%e %M' "$@" >/dev/null 2>/dev/null; } 2>&1 | tail -n1 )
  echo "$label $out"
}

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
runs=${RUNS:-3}
for i in $(seq 1 "$runs"); do
  measure gerar "$CLI" --ini "$INI" gerar --entidade 001 --mes "$MES" --arquivos "$LAYOUT" --pasta "$OUT" || true
  measure fetch "$CLI" --ini "$INI" _fetch --entidade 001 --mes "$MES" --layout "$LAYOUT"
done | awk -v layout="$LAYOUT" '
  { t[$1] = t[$1] " " $2; m[$1] = ($3 > m[$1] ? $3 : m[$1]) }
  END {
    for (k in t) { n = split(t[k], a, " "); asort(a); med[k] = a[int((n + 1) / 2)] }
    printf "layout %s\n", layout
    printf "gerar: mediana %.2f s, pico %d MB\n", med["gerar"], m["gerar"] / 1024
    printf "fetch: mediana %.2f s, pico %d MB\n", med["fetch"], m["fetch"] / 1024
    if (med["fetch"] > 0) printf "razão gerar/fetch: %.2f\n", med["gerar"] / med["fetch"]
  }'
"$CLI" --ini "$INI" gerar --entidade 001 --mes "$MES" --arquivos "$LAYOUT" --pasta "$OUT" 2>/dev/null | grep -E "^$LAYOUT.txt" || true
