#!/usr/bin/env bash
# Installs what is missing from Debian's packages and builds the program into $BUILD_DIR.
# Sourced by the run and test scripts.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/common.sh

kinemor_install_for build ${KINEMOR_PURPOSES:-}

# The tests read the program's numbers under a Russian locale too, as on a school machine; they
# skip that part where the locale is missing. Generating it needs root.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  if [ "$(id -u)" = 0 ]; then
    grep -q '^# *ru_RU.UTF-8 UTF-8' /etc/locale.gen &&
      sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen ||
      echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen
  else
    echo "The locale ru_RU.UTF-8 is missing: run this script once with sudo to generate it." >&2
  fi
fi

BUILD_DIR="${BUILD_DIR:-build}"
# The folder goes back to the user who ran the script with sudo, even when the build fails.
mkdir -p "$BUILD_DIR"
trap 'kinemor_give_back "$BUILD_DIR"' EXIT
cmake -S . -B "$BUILD_DIR" ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
kinemor_give_back "$BUILD_DIR"
