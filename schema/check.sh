#!/bin/sh
# Builds the stand-in databases in a scratch folder and applies every DDL file
# in lexical order, stopping at the first error: the accounting database from
# schema/*.sql and the court's chart database from schema/pcasp/*.sql.
# Usage: schema/check.sh [scratch-folder]   (exit status 0 when all files load)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
isql=${ISQL:-isql-fb}
work=${1:-}
if [ -z "$work" ]; then
    work=$(mktemp -d "${TMPDIR:-/tmp}/schema-check.XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

# load <database> <file>...: creates the database (WIN1252 by default) and
# applies each file in its own attachment, committing after each one, as the
# loader does.
load() {
    db=$1; shift
    rm -f "$db"
    printf "CREATE DATABASE '%s' USER 'SYSDBA' PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252;\nCOMMIT;\n" "$db" > "$work/create.sql"
    "$isql" -q -bail -i "$work/create.sql" || { echo "check: cannot create $db" >&2; exit 1; }
    for f in "$@"; do
        printf "CONNECT '%s' USER 'SYSDBA';\nINPUT '%s';\nCOMMIT;\n" "$db" "$f" > "$work/apply.sql"
        if ! "$isql" -q -bail -ch WIN1252 -i "$work/apply.sql" > "$work/out.txt" 2>&1 || grep -q '^Statement failed\|^SQL error\|^Dynamic SQL Error' "$work/out.txt"; then
            cat "$work/out.txt" >&2
            echo "check: FAILED in $f" >&2
            exit 1
        fi
        echo "ok  $(basename "$f")"
    done
}

load "$work/kova.fdb" "$here"/[0-9]*.sql
load "$work/tce_pcasp.fdb" "$here"/pcasp/[0-9]*.sql
echo "check: all files loaded"
