#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what lands there.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# As after ./scripts/run, which builds the target Project1 alone: that build
# makes the compressed changelog and manual page that the install takes.
rm -f "$build_dir/changelog.gz" "$build_dir/Project1.1.gz"
cmake --build "$build_dir" --target Project1 >/dev/null
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/Project1" || { echo "Project1 not installed"; exit 1; }
desktop="$prefix/share/applications/project1.desktop"
icon="$prefix/share/icons/hicolor/256x256/apps/project1.png"
test -f "$desktop" || { echo "desktop file not installed"; exit 1; }
test -f "$icon" || { echo "icon not installed"; exit 1; }
desktop-file-validate "$desktop"
grep -qx 'Exec=Project1 %f' "$desktop"
grep -qx 'Icon=project1' "$desktop"
grep -qx 'MimeType=application/x-iesna-lm63;application/x-eulumdat;' "$desktop"
test -f "$prefix/share/doc/project1/copyright" || { echo "copyright file not installed"; exit 1; }
zcat "$prefix/share/man/man1/Project1.1.gz" | grep -q '^\.TH PROJECT1 1 ' || { echo "manual page not installed"; exit 1; }
# The MIME type: a database built from the installed file alone names .ies
# files by their ending and by their first bytes.
mime="$prefix/share/mime/packages/project1.xml"
test -f "$mime" || { echo "MIME file not installed"; exit 1; }
database=$(mktemp -d)
trap 'rm -rf "$prefix" "$database"' EXIT
mkdir "$database/packages"
cp "$mime" "$database/packages/"
update-mime-database "$database" 2>/dev/null
grep -q '^50:application/x-iesna-lm63:\*\.ies$' "$database/globs2" || { echo "no glob for *.ies"; exit 1; }
grep -q '^50:application/x-eulumdat:\*\.ldt$' "$database/globs2" || { echo "no glob for *.ldt"; exit 1; }
grep -aq 'IESNA' "$database/magic" || { echo "no IESNA signature"; exit 1; }
echo "install: 1 passed, 0 failed"
