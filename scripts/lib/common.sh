# shellcheck shell=bash
# Shared by every script: where things are, how to fail, how to build.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly root

say() { printf '== %s\n' "$*" >&2; }

die() {
  printf '%s: %s\n' "${0##*/}" "$*" >&2
  exit 1
}

# build PRESET [TARGET...]: configures the preset on first use, and afresh once the presets or a
# toolchain file have changed, then builds it.
build() {
  local preset=$1 folder=$root/build/$1 file
  shift
  for file in "$root"/CMakePresets.json "$root"/cmake/mingw*.cmake; do
    [[ ! $file -nt $folder/CMakeCache.txt ]] || rm -f "$folder/CMakeCache.txt"
  done
  if [[ ! -f $folder/build.ninja || ! -f $folder/CMakeCache.txt ]]; then
    (cd "$root" && cmake --preset "$preset" --log-level=WARNING >/dev/null) ||
      die "configuring $preset failed"
  fi
  cmake --build "$root/build/$preset" ${1:+--target} "$@" || die "building $preset failed"
}

# cached PRESET NAME: a value from the preset's CMake cache.
cached() { sed -n "s/^$2:[A-Z]*=//p" "$root/build/$1/CMakeCache.txt"; }

# strip_module PRESET FILE: writes the built module as it is shipped.
strip_module() { "$(cached "$1" CMAKE_STRIP)" -o "$2" "$root/build/$1/stage/flowpane.dll"; }

# The project's own files that match the given git path patterns, NUL-separated.
project_files() {
  git -C "$root" ls-files -z --cached --others --exclude-standard -- "$@" |
    while IFS= read -r -d '' file; do
      [[ ! -f $root/$file ]] || printf '%s\0' "$file"
    done
}
