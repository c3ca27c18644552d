#!/usr/bin/env bash
# abi-check.sh LIBRARY BASELINE_DIR HEADERS_DIR
#
# Compares a shared library with the committed ABI baseline of its SONAME,
# BASELINE_DIR/<soname>.abi (written by scripts/abi-baseline.sh), with abidiff, counting only
# the types its public headers in HEADERS_DIR declare. Functions and variables added since the
# baseline pass; any other change (a removed or changed function, a changed structure) fails,
# and so does a SONAME without a baseline: an incompatible change passes only once the SONAME
# and a new baseline have been made for it on purpose.
set -euo pipefail
lib=$1 baselines=$2 headers=$3
fail() { echo "abi-check: $*" >&2; exit 1; }
command -v abidiff >/dev/null || fail "abidiff is missing (Debian's abigail-tools)"
[ -f "$lib" ] || fail "no library $lib"
soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ -n "$soname" ] || fail "$lib has no SONAME"
baseline=$baselines/$soname.abi
[ -f "$baseline" ] || fail "no ABI baseline for $soname: a new SONAME needs one (scripts/abi-baseline.sh)"

report=$(abidiff --no-added-syms --headers-dir2 "$headers" "$baseline" "$lib") && status=0 || status=$?
if [ "$status" -ne 0 ]; then
    echo "$report" >&2
    fail "$lib ($soname) differs from its baseline $(basename "$baseline") (abidiff status $status): keep the interface, or change the SONAME and make a baseline for it"
fi
added=$(abidiff --headers-dir2 "$headers" "$baseline" "$lib" |
    sed -n 's/^Functions changes summary: .*, \([0-9]*\) Added.*/\1/p') || true
echo "abi-check: $soname matches its baseline${added:+ ($added functions added since)}"
