#!/usr/bin/env bash
# Formats the project's C++ sources with clang-format (style: .clang-format at
# the root).
#
#   tools/format.sh            rewrites every file that is not formatted
#   tools/format.sh --check    changes nothing; lists the files that are not
#                              formatted and fails when there is any
#   tools/format.sh [--check] FILE...   only these files
#
# Covers src, apps, tests, bench, fuzz and tools (*.h, *.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
if ! command -v clang-format >/dev/null; then
  echo "format.sh: clang-format is missing (bash tools/install-deps.sh installs it)" >&2
  exit 2
fi

files=()
if [ $# -gt 0 ]; then
  files=("$@")
else
  while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- \
    'src/*.h' 'src/*.cpp' 'apps/*.h' 'apps/*.cpp' 'tests/*.h' 'tests/*.cpp' \
    'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' 'tools/*.h' 'tools/*.cpp')
fi

if [ $check -eq 0 ]; then
  clang-format -i -- "${files[@]}"
  exit 0
fi

unformatted=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror -- "$f" >/dev/null 2>&1; then unformatted+=("$f"); fi
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}"
  echo "format.sh: ${#unformatted[@]} of ${#files[@]} files are not formatted (run tools/format.sh)" >&2
  exit 1
fi
echo "format.sh: ${#files[@]} files formatted"
