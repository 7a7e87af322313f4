#!/usr/bin/env bash
# Installs what is missing from Debian's packages and builds the program into $BUILD_DIR.
# Sourced by the run and test scripts.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/common.sh

kinemor_install_for build ${KINEMOR_PURPOSES:-}

BUILD_DIR="${BUILD_DIR:-build}"
# The folder goes back to the user who ran the script with sudo, even when the build fails.
mkdir -p "$BUILD_DIR"
trap 'kinemor_give_back "$BUILD_DIR"' EXIT
cmake -S . -B "$BUILD_DIR" ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
kinemor_give_back "$BUILD_DIR"
