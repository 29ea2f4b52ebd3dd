#!/usr/bin/env bash
# Builds the Debian package from a Release build of its own (kept in
# `work_dir`, so that a later run only rebuilds what changed) and checks
# what it holds, its control fields, and that lintian finds no errors.
set -euo pipefail
source_dir=$1
work_dir=$2
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

cmake -S "$source_dir" -B "$work_dir" -DCMAKE_BUILD_TYPE=Release \
  -DPROJECT1_TESTS=OFF -DPROJECT1_BENCH=OFF -DPROJECT1_SANITIZE=OFF >/dev/null
rm -f "$work_dir"/project1_*.deb
cmake --build "$work_dir" --target package -j2 >"$work_dir/package.log" 2>&1 ||
  { cat "$work_dir/package.log"; echo "package: 0 passed, 1 failed"; exit 1; }
debs=("$work_dir"/project1_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single .deb in $work_dir"; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Contents: the program, the desktop entry, the icon, the MIME type, the
# copyright file and the changelog, all under /usr.
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/Project1 ./usr/share/applications/project1.desktop \
  ./usr/share/icons/hicolor/256x256/apps/project1.png ./usr/share/mime/packages/project1.xml \
  ./usr/share/doc/project1/copyright ./usr/share/doc/project1/changelog.gz \
  ./usr/share/man/man1/Project1.1.gz; do
  grep -qx "$path" <<<"$contents" || fail "$path missing from the package"
done
if grep -v '^\./usr/' <<<"$contents" | grep -vqx '\./\|\./usr/'; then
  fail "files outside /usr: $(grep -v '^\./usr/' <<<"$contents" | tr '\n' ' ')"
fi
dpkg-deb -c "$deb" | awk '$2 != "root/root" {bad = 1} END {exit bad}' || fail "files not owned by root"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = project1 ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$(sed -n 's/^project(Project1 VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")" ] ||
  fail "Version '$(field Version)' is not the project's"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = graphics ] || fail "Section is '$(field Section)'"
grep -q '<.*@.*>' <<<"$(field Maintainer)" || fail "Maintainer '$(field Maintainer)' has no address"
depends=$(field Depends)
echo "Depends: $depends"
# Worked out from the binary: the C and C++ run-time, Qt's widgets and SLEEF.
depended=$(sed 's/ *([^)]*)//g; s/ *| */\n/g; s/, */\n/g' <<<"$depends")
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libsleef3; do
  grep -Fqx "$library" <<<"$depended" || fail "Depends lacks $library"
done
grep -q 'asan\|ubsan' <<<"$depends" && fail "Depends names a sanitizer run-time"
desktop=$(mktemp -d)
trap 'rm -rf "$desktop"' EXIT
dpkg-deb -x "$deb" "$desktop"
desktop-file-validate "$desktop/usr/share/applications/project1.desktop" || fail "desktop file"
file "$desktop/usr/bin/Project1" | grep -q 'stripped' && ! file "$desktop/usr/bin/Project1" | grep -q 'not stripped' ||
  fail "the program is not stripped"

# The description names what the package does.
for word in EULUMDAT "command line" LM-63-2002; do
  grep -qi "$word" <<<"$(field Description)" || fail "the description does not mention $word"
done
# The manual page documents every option the help lists.
manual=$(zcat "$desktop/usr/share/man/man1/Project1.1.gz")
for option in $("$desktop/usr/bin/Project1" --help | grep -o -- '--[a-z0-9-]*' | sort -u); do
  grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" <<<"$manual" || fail "the manual page lacks $option"
done

# lintian, with its informational tags: no error and no warning.
lintian_out=$(lintian --allow-root --display-info "$deb" 2>&1 || true)
echo "$lintian_out"
grep -q '^[EW]: ' <<<"$lintian_out" && fail "lintian reports errors or warnings"

if [ "$failed" -eq 0 ]; then echo "package: 1 passed, 0 failed"; else echo "package: 0 passed, 1 failed"; exit 1; fi
