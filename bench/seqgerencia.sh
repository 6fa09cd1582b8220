#!/usr/bin/env bash
# The start-up refresh of the sequence manager on a large demo: January to
# March numbered by the sequence updater, then PR_SEQGERENCIA emptied and the
# refresh of every key for entity 1 timed (`seqgerencia atualizar`): 26 keys,
# 13 rows each, the months filled from the event tables. Also timed: a rerun
# with every row already there (what every later start does). Wall time is
# the median of RUNS. Against: the same first refresh done one row at a time,
# each statement prepared anew and committed on its own (the hidden
# --por-linha flag); the two must create and fill the same rows.
#   bench/seqgerencia.sh [ESCALA]      (default: 100)
set -euo pipefail
BUILD=${BUILD:-build}
CLI="$BUILD/bin/vestra-cli"
RUNS=${RUNS:-5}
ESCALA=${1:-100}
ANO=2017
ROOT=$(mktemp -d /tmp/vestra-bench-seqger-XXXXXX)
trap 'rm -rf "$ROOT"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

"$CLI" demo --pasta "$ROOT/demo" --escala "$ESCALA" >"$ROOT/demo.txt" 2>&1
INI="$ROOT/demo/KOVA.INI"
BASE=$(sed -n 's/^Base do exercício: //p' "$ROOT/demo.txt")
for mes in 01 02 03; do
  "$CLI" --ini "$INI" sequencias --entidade 1 --mes "$mes" --todas >/dev/null 2>&1 || true
done

esvaziar() {
  printf 'DELETE FROM PR_SEQGERENCIA;\nCOMMIT;\n' | isql-fb -q "$BASE" >/dev/null
}
run() { # [extra flags]
  { /usr/bin/time -f '%e' "$CLI" --ini "$INI" seqgerencia atualizar --entidade 1 "$@" >"$ROOT/out.txt"; } 2>&1 | tail -n1
}
conteudo() {
  printf 'SELECT TABELA, MES, ULTSEQ FROM PR_SEQGERENCIA ORDER BY TABELA, MES;\n' | isql-fb -q "$BASE"
}

primeira=(); seguinte=(); porlinha=()
for _ in $(seq 1 "$RUNS"); do
  esvaziar
  primeira+=("$(run)")
  cp "$ROOT/out.txt" "$ROOT/primeira.txt"
  conteudo >"$ROOT/conjunto.txt"
  seguinte+=("$(run)")
  esvaziar
  porlinha+=("$(run --por-linha)")
  cp "$ROOT/out.txt" "$ROOT/porlinha.txt"
  conteudo >"$ROOT/linha.txt"
done
if ! diff -q "$ROOT/conjunto.txt" "$ROOT/linha.txt" >/dev/null; then
  echo "as duas variantes gravaram diferente" >&2
  exit 1
fi
eventos=$(printf 'SELECT COUNT(*) FROM PR_DIARIOCONTABILIDADE;\nSELECT COUNT(*) FROM PR_MOVIMENTODIARIOBANCO;\n' \
  | isql-fb -q "$BASE" | awk '/^ *[0-9]+ *$/ {s += $1} END {print s}')
pt=$(printf "%s\n" "${primeira[@]}" | median); st=$(printf "%s\n" "${seguinte[@]}" | median)
lt=$(printf "%s\n" "${porlinha[@]}" | median)
echo "escala $ESCALA, entidade 1, janeiro a março numerados ($eventos linhas no diário e no movimento bancário)"
echo "primeira atualização: $(cat "$ROOT/primeira.txt")"
echo "linha a linha:        $(cat "$ROOT/porlinha.txt")"
printf "%-44s %8s s\n" "primeiro início do exercício (26 x 13 linhas)" "$pt"
printf "%-44s %8s s\n" "início seguinte (linhas já existentes)" "$st"
printf "%-44s %8s s\n" "primeiro início, linha a linha, autocommit" "$lt"
awk -v a="$lt" -v b="$pt" 'BEGIN { if (b > 0) printf "razão: %.1f\n", a / b }'
