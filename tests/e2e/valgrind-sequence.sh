#!/usr/bin/env bash
# Memcheck over one headless sequence of the demonstration: no invalid access, no use of
# uninitialised values, no leak. Usage: valgrind-sequence.sh RECORD PICTURES-DIR
# Exit 77 (skipped) where valgrind is not installed.
set -uo pipefail
record="$1" pictures="$2"
command -v valgrind >/dev/null || { echo "SKIP: valgrind is not installed"; exit 77; }
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,possible \
  --log-file="$log" "$record" sequence --in "$pictures"
code=$?
grep -E "ERROR SUMMARY|definitely lost|possibly lost|in use at exit" "$log"
if [ "$code" -ne 0 ]; then
  cat "$log"
  echo "FAIL: exit code $code"
  exit 1
fi
echo "PASS"
