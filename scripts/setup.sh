#!/usr/bin/env bash
# Installs the Debian packages the tool needs to build, run and test, when
# they are missing; sourced by scripts/run and scripts/test.

PROJECT1_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Building and running the tool.
PROJECT1_RUN_PACKAGES=(g++ cmake make qt6-base-dev fonts-liberation libsleef-dev)
# The photometric report's SVG output (Qt SVG; its run-time library comes
# along).
PROJECT1_RUN_PACKAGES+=(qt6-svg-dev)
# Testing it: unit and window tests, the end-to-end session in a real X
# server, locales with a decimal comma, the benchmarks, the fuzzer, and the
# Debian package (dpkg-shlibdeps, the MIME database, lintian).
PROJECT1_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils
  locales libx11-dev desktop-file-utils clang libclang-rt-14-dev
  dpkg-dev shared-mime-info file lintian)
# The report's PDF read back as text (pdftotext) and its page as an image.
PROJECT1_TEST_PACKAGES+=(poppler-utils)
# The list of the functions a start runs (bench/startup/start-path-order,
# valgrind's callgrind).
PROJECT1_TEST_PACKAGES+=(valgrind)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=()
  local package
  # Debian 12 and apt-based systems with its package names; elsewhere the
  # packages are the user's to install.
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "This script installs Debian 12's packages with apt-get, which this system lacks." >&2
    echo "Install these (by your system's names), then build as the README's \"Installing\" says: $*" >&2
    return 1
  fi
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The locales the tests run under, generated when the machine lacks them.
ensure_locales() {
  local locale
  for locale in de_DE tr_TR; do
    if ! locale -a 2>/dev/null | grep -qi "^${locale}\.utf-\?8$"; then
      echo "Generating locale ${locale}.UTF-8"
      as_root localedef -i "$locale" -c -f UTF-8 "${locale}.UTF-8"
    fi
  done
}

# Node.js and npm, for the check with three.js's IES loader; a Node.js that
# brings its own npm is used as it is.
ensure_node() {
  if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then return 0; fi
  ensure_packages nodejs npm
}
