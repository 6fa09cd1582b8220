#!/usr/bin/env bash
# The guidelines-law and budget files of the planning module on the demo at a
# given scale: wall time of `gerar` for the family's files (the journal
# reconciliations run by the checker are timed through the same aggregates)
# against the raw fetch, with isql, of the journal rows those files read.
#   bench/planejamento-ldo.sh [ESCALA]      (default: 100)
set -euo pipefail
BUILD=${BUILD:-build}
CLI="$BUILD/bin/vestra-cli"
ESCALA=${1:-100}
ROOT=$(mktemp -d /tmp/vestra-bench-ldo-XXXXXX)
trap 'rm -rf "$ROOT"' EXIT

ARQUIVOS=FonteReceita,Orgao,Unidade,ProgramaLOA,PlanoDespOrcamentaria,PlanoRecOrcamentaria,RiscosFiscaisLDO,MetasAnuaisLDO,\
RenunciaReceitaLDO,ExpansaoDespesaContinuada,PrevisaoInicialDespesa,AtualizacaoPrevisaoDespesa,AlteracaoOrcamentaria,\
AtoAlteracaoOrcamentaria,LeiCreditoAdicional,PrevisaoInicialReceita,RevisaoPrevisaoInicialReceita,PrevisaoAtualizadaReceita,\
AutorizacaoCreditoAdicional,ExclusaoCreditoAdicional,ProgramacaoFinanceira

"$CLI" demo --pasta "$ROOT/demo" --escala "$ESCALA" >/dev/null
DB="$ROOT/demo/KOVA_8/Cidades/Demo/ARQ2017/KOVA2017.FDB"
SQL="SET HEADING OFF; SELECT A.UG, A.BALCO, A.DATAE, A.DEBIT, A.CREDI, A.IE, A.VINCODIGO FROM CONDIA_TCE A;"
rows=$(isql-fb -q -user SYSDBA "$DB" <<<"SET HEADING OFF; SELECT COUNT(*) FROM CONDIA_TCE;" | tr -d ' \n')
/usr/bin/time -f '%e' -o "$ROOT/g" "$CLI" --ini "$ROOT/demo/KOVA.INI" gerar --entidade 1 --mes 01 --pasta "$ROOT/out" \
  --arquivos "$ARQUIVOS" >/dev/null || true
/usr/bin/time -f '%e' -o "$ROOT/f" isql-fb -q -user SYSDBA "$DB" <<<"$SQL" >/dev/null
printf "%10s %10s %10s\n" diario gerar_s fetch_s
printf "%10s %10s %10s\n" "$rows" "$(tail -n1 "$ROOT/g")" "$(tail -n1 "$ROOT/f")"
