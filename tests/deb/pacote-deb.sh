#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root (as dpkg would
# place it, without installing) and runs what a user runs first: the
# version, a demo installation, and the desktop entry's check.
# Usage: tests/deb/pacote-deb.sh BUILD_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

cmake --build "$BUILD" --target pacote-deb > "$TMP/cpack.log" 2>&1 || { cat "$TMP/cpack.log"; exit 1; }
DEB=$(ls -t "$BUILD"/vestra_*.deb | head -1)
echo "pacote: $DEB"

falha() { echo "FALHA: $*" >&2; exit 1; }

dpkg-deb -x "$DEB" "$TMP/raiz"
R="$TMP/raiz/usr"
for f in bin/vestra bin/vestra-cli share/man/man1/vestra.1.gz share/man/man1/vestra-cli.1.gz \
         share/applications/vestra.desktop share/icons/hicolor/scalable/apps/vestra.svg \
         share/doc/vestra/guia/README.md; do
  [ -e "$R/$f" ] || falha "falta /usr/$f no pacote"
done

DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for p in libfbclient2 firebird3.0-server-core qt6-qpa-plugins libqt6widgets6; do
  case "$DEPENDS" in *"$p"*) ;; *) falha "Depends sem $p: $DEPENDS" ;; esac
done

VERSAO=$("$R/bin/vestra-cli" --version)
[ "$VERSAO" = "vestra-cli $(dpkg-deb -f "$DEB" Version | sed 's/-.*//')" ] || falha "versão: $VERSAO"

"$R/bin/vestra-cli" demo --pasta "$TMP/demo" > "$TMP/demo.log" 2>&1 || { cat "$TMP/demo.log"; falha "vestra-cli demo"; }
"$R/bin/vestra-cli" --ini "$TMP/demo/KOVA.INI" info | grep -q "Exercício: 2017" || falha "vestra-cli info na demonstração"

desktop-file-validate "$R/share/applications/vestra.desktop" || falha "desktop-file-validate"
zcat "$R/share/man/man1/vestra-cli.1.gz" | grep -q '^\.SS gerar$' || falha "página de manual sem o comando gerar"
echo "ok"
