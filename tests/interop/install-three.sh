#!/usr/bin/env bash
# Installs the pinned version of three.js (for its IES loader) into the
# folder given, once: later runs find it there and need no network.
set -euo pipefail
folder="$1"
version="$2"
installed="$folder/node_modules/three/package.json"
if [ -f "$installed" ] && node -e 'process.exit(require(process.argv[1]).version === process.argv[2] ? 0 : 1)' "$installed" "$version"; then
  exit 0
fi
mkdir -p "$folder"
npm install --prefix "$folder" --no-save --no-package-lock --no-audit --no-fund --ignore-scripts \
  --loglevel=error "three@$version"
