#!/usr/bin/env bash
# scripts/check-layers must refuse a tree that breaks the order of the layers: on a scratch copy
# of the sources, one include against the order at a time, it fails and names the file; the
# copy left as it is passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fresh() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree/scripts"
  cp "$root/scripts/check-layers" "$scratch/tree/scripts/"
  cp -r "$root/src" "$scratch/tree/src"
}

# The first file of a kind in a folder: the test does not depend on which files a folder holds.
first() {
  find "$root/src/$1" -maxdepth 1 -name "$2" -printf '%f\n' | sort | head -n 1
}

fresh
if ! out=$(bash "$scratch/tree/scripts/check-layers" 2>&1); then
  echo "the untouched copy fails:"; echo "$out"; exit 1
fi

bad=0
# A lower feature of a layer including a higher one: the motion the measurements, the shared
# widgets the main window.
for pair in "core/motion:core/measure" "ui/widgets:ui/main" "core/model:ui/widgets"; do
  lower=${pair%%:*}
  higher=${pair#*:}
  file="$lower/$(first "$lower" '*.cpp')"
  header="$higher/$(first "$higher" '*.h')"
  fresh
  printf '#include "%s"\n' "$header" >> "$scratch/tree/src/$file"
  if out=$(bash "$scratch/tree/scripts/check-layers" 2>&1); then
    echo "check-layers passes $file including $header"; bad=1
  elif ! grep -qF "$file includes $header" <<<"$out"; then
    echo "check-layers fails without naming $file including $header:"; echo "$out"; bad=1
  else
    echo "refused: $file includes $header"
  fi
done
exit "$bad"
