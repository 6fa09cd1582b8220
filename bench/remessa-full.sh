#!/usr/bin/env bash
# Times a whole monthly remessa (every file built so far), one module at a
# time and several modules at once (`gerar --paralelo N`), against the serial
# sum of the raw fetch of the same queries (`_fetch --todos`), and the
# sequence update of the month (`sequencias --todas`), on a demo built at a
# large scale. Every timed run starts from the same database (a copy taken
# after the month's sequences were numbered), so no run finds the sent marks
# of the one before. Prints the median wall time and the peak memory of each,
# and the ratios, then the 15 files that take longest in `gerar`, each with
# its own fetch (`_fetch` per file: its query, the queries of its checks and
# the second datasets it reads) and the ratio, medians over the runs.
#
#   bench/remessa-full.sh [ESCALA] [MES]
#
# Environment: BUILD (default build), BENCH_DIR (default /tmp/vestra-bench),
# RUNS (default 3), PARALELO (default 2), GERAR_ARGS (extra arguments for gerar),
# TOP (default 15), SEQUENCIAS (0 leaves the sequence update out, e.g. on a
# database without the join indexes, where it takes minutes).
set -euo pipefail
ESCALA=${1:-100}
MES=${2:-01}
BUILD=${BUILD:-build}
DIR=${BENCH_DIR:-/tmp/vestra-bench}/escala$ESCALA
CLI="$(readlink -f "$BUILD/bin/vestra-cli")"
INI="$DIR/KOVA.INI"
PARALELO=${PARALELO:-2}
RUNS=${RUNS:-3}

if [ ! -f "$INI" ]; then
  echo "Criando demo em escala $ESCALA em $DIR ..."
  "$CLI" demo --pasta "$DIR" --escala "$ESCALA" >/dev/null
fi
BANCO=$(find "$DIR" -name 'KOVA[0-9][0-9][0-9][0-9].FDB' -path '*ARQ*' | sort | tail -n1)
ORIGINAL="$DIR/.bench-original.fdb"
NUMERADO="$DIR/.bench-numerado.fdb"
if [ ! -f "$NUMERADO" ]; then
  cp "$BANCO" "$ORIGINAL"
  "$CLI" --ini "$INI" sequencias --entidade 001 --mes "$MES" --todas >/dev/null 2>&1 || true
  cp "$BANCO" "$NUMERADO"
fi

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

OUT=$(mktemp -d)
trap 'cp "$NUMERADO" "$BANCO"; rm -rf "$OUT"' EXIT

# medir NOME BASE comando...: RUNS runs, each on a fresh copy of BASE.
declare -A TEMPO PICO CPU
medir() {
  local nome=$1 base=$2; shift 2
  local ts=() cs=() pico=0
  for _ in $(seq 1 "$RUNS"); do
    cp "$base" "$BANCO"
    rm -rf "$OUT/r"
    /usr/bin/time -f '%e %M %U %S' -o "$OUT/t" "$@" >"$OUT/$nome.txt" 2>&1 || true
    cp "$OUT/$nome.txt" "$OUT/$nome.$(( ${#ts[@]} + 1 )).txt"
    read -r t m u s < <(tail -n1 "$OUT/t")
    ts+=("$t"); cs+=("$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')"); [ "$m" -gt "$pico" ] && pico=$m
  done
  TEMPO[$nome]=$(printf "%s\n" "${ts[@]}" | median)
  CPU[$nome]=$(printf "%s\n" "${cs[@]}" | median)
  PICO[$nome]=$((pico / 1024))
}

# shellcheck disable=SC2086
medir serie "$NUMERADO" "$CLI" --ini "$INI" gerar --entidade 001 --mes "$MES" --pasta "$OUT/r" ${GERAR_ARGS:-}
# shellcheck disable=SC2086
medir paralelo "$NUMERADO" "$CLI" --ini "$INI" gerar --entidade 001 --mes "$MES" --pasta "$OUT/r" --paralelo "$PARALELO" ${GERAR_ARGS:-}
medir fetch "$NUMERADO" "$CLI" --ini "$INI" _fetch --entidade 001 --mes "$MES" --todos
if [ "${SEQUENCIAS:-1}" != 0 ]; then
  medir sequencias "$ORIGINAL" "$CLI" --ini "$INI" sequencias --entidade 001 --mes "$MES" --todas
fi

echo "remessa mensal completa, escala $ESCALA, mês $MES, mediana de $RUNS execuções"
echo "arquivos gerados: $(grep -c -E '\.txt +(Gerado|Arquivo)' "$OUT/serie.txt" || true); $(tail -n1 "$OUT/fetch.txt")"
for v in serie paralelo fetch sequencias; do
  [ -n "${TEMPO[$v]:-}" ] || continue
  echo "$v: mediana ${TEMPO[$v]} s (cpu ${CPU[$v]} s), pico ${PICO[$v]} MB"
done
awk -v a="${TEMPO[serie]}" -v p="${TEMPO[paralelo]}" -v b="${TEMPO[fetch]}" 'BEGIN {
  if (b > 0) printf "razão gerar/fetch: %.2f (um módulo por vez), %.2f (módulos ao mesmo tempo)\n", a / b, p / b }'
grep -E '^Módulo ' "$OUT/serie.txt" || true

# Per file: the median over the runs of the time `gerar` printed for it (one
# module at a time) and of its fetch, the 15 slowest by gerar.
TOP=${TOP:-15}
echo
echo "arquivos mais lentos (mediana de $RUNS; meta: gerar <= max(1,5 x fetch, 2 s))"
awk -v top="$TOP" '
  function mediana(lista,   n, v, i, j, t) {
    n = split(lista, v, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j-1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j-1]; v[j-1] = t }
    return v[int((n + 1) / 2)]
  }
  FILENAME ~ /serie\.[0-9]+\.txt$/ && $1 ~ /\.txt$/ && match($0, / em [0-9.]+ s$/) {
    nome = $1; sub(/\.txt$/, "", nome)
    s = substr($0, RSTART + 4); sub(/ s$/, "", s)
    g[nome] = g[nome] " " s
  }
  FILENAME ~ /fetch\.[0-9]+\.txt$/ && /^arquivo=/ {
    split($1, a, "="); split($2, b, "=")
    f[a[2]] = f[a[2]] " " b[2] / 1000
  }
  END {
    for (n in g) printf "%s %s %s\n", n, mediana(g[n]), (n in f) ? mediana(f[n]) : -1
  }' "$OUT"/serie.[0-9]*.txt "$OUT"/fetch.[0-9]*.txt |
  sort -k2,2nr | head -n "$TOP" |
  awk 'BEGIN { printf "%-46s %9s %9s %7s %s\n", "arquivo", "gerar s", "fetch s", "razão", "meta" }
       { limite = ($3 * 1.5 > 2) ? $3 * 1.5 : 2
         printf "%-46s %9.2f %9.2f %7s %s\n", $1, $2, $3, ($3 > 0 ? sprintf("%.2f", $2 / $3) : "-"), ($2 <= limite ? "ok" : "ACIMA") }'
