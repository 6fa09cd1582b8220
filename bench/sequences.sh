#!/usr/bin/env bash
# The sequence updater for January of a large demo (`--todas`), each option in
# one transaction with its statements prepared once, against the same
# numbering written one event at a time by a statement prepared anew and
# committed on its own (the hidden --por-evento-autocommit flag). Each variant
# runs on its own copy of the demo; wall time is the median of RUNS.
#   bench/sequences.sh [ESCALA]      (default: 100)
set -euo pipefail
BUILD=${BUILD:-build}
CLI="$BUILD/bin/vestra-cli"
RUNS=${RUNS:-3}
ESCALA=${1:-100}
ROOT=$(mktemp -d /tmp/vestra-bench-seq-XXXXXX)
trap 'rm -rf "$ROOT"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for v in prep naive; do
  "$CLI" demo --pasta "$ROOT/$v" --escala "$ESCALA" >/dev/null 2>&1
done

run() { # DIR [extra flags]
  local dir=$1; shift
  { /usr/bin/time -f '%e' "$CLI" --ini "$dir/KOVA.INI" sequencias --entidade 1 --mes 01 --todas "$@" >"$dir/out.txt"; } 2>&1 | tail -n1
}

p=(); n=()
for _ in $(seq 1 "$RUNS"); do
  p+=("$(run "$ROOT/prep")")
  n+=("$(run "$ROOT/naive" --por-evento-autocommit)")
done
if ! diff <(grep eventos "$ROOT/prep/out.txt") <(grep eventos "$ROOT/naive/out.txt") >/dev/null; then
  echo "as duas variantes numeraram diferente" >&2
  exit 1
fi
pt=$(printf "%s\n" "${p[@]}" | median); nt=$(printf "%s\n" "${n[@]}" | median)
eventos=$(awk '/eventos numerados/ {s += $2} END {print s}' "$ROOT/prep/out.txt")
ratio=$(awk -v a="$nt" -v b="$pt" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')
echo "escala $ESCALA, janeiro da entidade 1: $eventos eventos numerados"
grep eventos "$ROOT/prep/out.txt"
printf "%-40s %8s s\n" "uma transação por opção, preparado uma vez" "$pt"
printf "%-40s %8s s\n" "um comando por evento, autocommit" "$nt"
echo "razão: $ratio"
