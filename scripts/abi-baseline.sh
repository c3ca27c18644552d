#!/usr/bin/env bash
# abi-baseline.sh LIBRARY BASELINE_DIR HEADERS_DIR [--force]
#
# Writes the ABI baseline of a shared library, BASELINE_DIR/<soname>.abi, with abidw: the
# exported functions and the types of the public headers alone (an opaque structure's members
# are the library's own), with bare file names and ids from the types' contents, so that the
# file is the same from any checkout. An existing baseline is replaced only when the library is
# still compatible with it (functions added), unless --force says that the interface of this
# SONAME is meant to change (before its first release only).
set -euo pipefail
lib=$1 baselines=$2 headers=$3 force=${4:-}
fail() { echo "abi-baseline: $*" >&2; exit 1; }
soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ -n "$soname" ] || fail "$lib has no SONAME"
baseline=$baselines/$soname.abi
if [ -f "$baseline" ] && [ "$force" != --force ]; then
    bash "$(dirname "$0")/abi-check.sh" "$lib" "$baselines" "$headers" >/dev/null ||
        fail "$lib is incompatible with $baseline: change the SONAME instead"
fi
mkdir -p "$baselines"
abidw --no-corpus-path --no-comp-dir-path --short-locs --headers-dir "$headers" --drop-private-types \
    --exported-interfaces-only --type-id-style hash --out-file "$baseline" "$lib"
echo "abi-baseline: wrote $baseline"
