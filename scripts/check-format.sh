#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says; with --fix,
# formats them. clang-format 14 (Debian 12's) is the reference: other versions differ in
# details, so it is asked for by name.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
format="$(command -v clang-format-14 || true)"
[ -n "$format" ] || { echo "check-format: clang-format-14 is not installed" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:tests/data/**')
if [ "${1:-}" = --fix ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
# One run over every file; each place that differs is reported as FILE:LINE:COL: error: ...
mapfile -t bad < <("$format" --dry-run -Werror "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: ${#bad[@]} file(s) differ from .clang-format (fix: bash scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
