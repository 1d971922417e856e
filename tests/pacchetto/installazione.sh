#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file a desktop needs is
# there, and that the desktop file and the metainfo pass their validators.
# Usage: installazione.sh BUILD_DIR APP_ID [FILE...]   (FILE: what this build's backends add)
set -euo pipefail
build="$1"
id="$2"
shift 2
prefisso="$(mktemp -d)"
trap 'rm -rf "$prefisso"' EXIT

cmake --install "$build" --prefix "$prefisso" >/dev/null

attesi=(
  bin/velarco
  bin/velarco-sim
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/doc/velarco/README.md
  share/doc/velarco/LICENSE
  share/man/man1/velarco.1.gz
  share/bash-completion/completions/velarco
  "$@"
)
for lato in 16 24 32 48 64 128 256; do
  attesi+=("share/icons/hicolor/${lato}x${lato}/apps/$id.png")
done
mancanti=0
for file in "${attesi[@]}"; do
  if [ ! -s "$prefisso/$file" ]; then
    echo "missing after install: $file"
    mancanti=1
  fi
done
[ -x "$prefisso/bin/velarco" ] || { echo "bin/velarco is not executable"; mancanti=1; }
[ "$mancanti" -eq 0 ] || exit 1

desktop-file-validate "$prefisso/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefisso/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$prefisso/share/applications/$id.desktop" || { echo "the desktop file names another icon"; exit 1; }
