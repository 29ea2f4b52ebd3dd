#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what lands there.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/Project1" || { echo "Project1 not installed"; exit 1; }
desktop="$prefix/share/applications/project1.desktop"
icon="$prefix/share/icons/hicolor/256x256/apps/project1.png"
test -f "$desktop" || { echo "desktop file not installed"; exit 1; }
test -f "$icon" || { echo "icon not installed"; exit 1; }
desktop-file-validate "$desktop"
grep -qx 'Exec=Project1' "$desktop"
grep -qx 'Icon=project1' "$desktop"
echo "install: 1 passed, 0 failed"
