#!/usr/bin/env bash
# The payroll import ("folha importar") of an export with N workers (default
# 20,000) on one commitment of the demo: one transaction with its statements
# prepared once, against the same lines written one at a time, each line's
# statements prepared anew and committed on their own (the hidden
# --por-linha-autocommit flag). Each variant runs on its own copy of the demo;
# wall time is the median of RUNS. Both must leave the same rows.
#   bench/folha.sh [TRABALHADORES]
set -euo pipefail
BUILD=${BUILD:-build}
CLI="$BUILD/bin/vestra-cli"
RUNS=${RUNS:-3}
N=${1:-20000}
ROOT=$(mktemp -d /tmp/vestra-bench-folha-XXXXXX)
trap 'rm -rf "$ROOT"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

"$CLI" demo --pasta "$ROOT/modelo" >/dev/null 2>&1

# An export of N workers with distinct CPFs on budget line 9801.
XML="$ROOT/NORB_FOLHA_BENCH.XML"
awk -v n="$N" 'BEGIN {
  print "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
  print "<folha ctrlId=\"990001\" mes=\"02\" ano=\"2017\"><Unidade codigo=\"1\" nome=\"BENCH\">"
  print "<Empenho ficha=\"9801\" elemento=\"11\" vinculo-grupo=\"001\" vinculo-codigo=\"100\">"
  for (i = 1; i <= n; i++)
    printf "<trabalhador registro=\"%d\" cpf=\"9%010d\" nome=\"SERVIDOR %d\" valor=\"%d.%02d\"/>\n", i, i, i, 1000 + i % 500, i % 100
  print "</Empenho></Unidade></folha>"
}' > "$XML"

copia() { rm -rf "$ROOT/$1"; cp -a "$ROOT/modelo" "$ROOT/$1"; sed -i "s#$ROOT/modelo#$ROOT/$1#g" "$ROOT/$1/KOVA.INI"; }

run() { # DIR [extra flags]
  local dir=$1; shift
  copia "$dir"
  { /usr/bin/time -f '%e' "$CLI" --ini "$ROOT/$dir/KOVA.INI" folha importar --arquivo "$XML" --entidade 1 \
      --pkemp 9801 "$@" >"$ROOT/$dir.out"; } 2>&1 | tail -n1
}

p=(); n=()
for _ in $(seq 1 "$RUNS"); do
  p+=("$(run prep)")
  n+=("$(run naive --por-linha-autocommit)")
done
if ! diff <(grep -E 'Importados|Pessoas' "$ROOT/prep.out") <(grep -E 'Importados|Pessoas' "$ROOT/naive.out") >/dev/null; then
  echo "as duas variantes importaram diferente" >&2
  cat "$ROOT/prep.out" "$ROOT/naive.out" >&2
  exit 1
fi
pt=$(printf "%s\n" "${p[@]}" | median); nt=$(printf "%s\n" "${n[@]}" | median)
ratio=$(awk -v a="$nt" -v b="$pt" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }')
echo "importação de $N trabalhadores num empenho da demonstração"
cat "$ROOT/prep.out"
printf "%-46s %8s s\n" "uma transação, comandos preparados uma vez" "$pt"
printf "%-46s %8s s\n" "um comando por linha, commit por linha" "$nt"
echo "razão: $ratio"
