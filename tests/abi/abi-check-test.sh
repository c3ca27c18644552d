#!/usr/bin/env bash
# abi-check-test.sh SOURCE_DIR
#
# The ABI check against a baseline, on a small library (probe.c) built once as the baseline and
# again changed one way at a time: the same interface, functions added and a grown opaque
# structure pass; a grown public structure, a removed function and a new SONAME without its
# baseline fail.
set -euo pipefail
src=$1
here=$src/tests/abi
# shellcheck source=../../scripts/kit.sh
source "$src/scripts/kit.sh"
kit_begin
fail_prefix="abi-check-test: "

# build NAME SONAME [DEFINES...]: libprobe built as $work/NAME/libprobe.so.
build() {
    local name=$1 soname=$2
    shift 2
    mkdir -p "$work/$name"
    cc -g -O1 -shared -fPIC "$@" -Wl,-soname,"$soname" -o "$work/$name/libprobe.so" "$here/probe.c"
}
build baseline libprobe.so.1
bash "$src/scripts/abi-baseline.sh" "$work/baseline/libprobe.so" "$work/abi" "$here" >/dev/null

# case NAME pass|fail SONAME [DEFINES...]
case_() {
    local name=$1 expect=$2 soname=$3
    shift 3
    build "$name" "$soname" "$@"
    if bash "$src/scripts/abi-check.sh" "$work/$name/libprobe.so" "$work/abi" "$here" \
        >"$work/$name.log" 2>&1; then
        result=pass
    else
        result=fail
    fi
    [ "$result" = "$expect" ] || { cat "$work/$name.log"; fail "$name: expected $expect, got $result"; }
    echo "abi-check-test: $name: ${result}, as it should"
}
case_ unchanged pass libprobe.so.1
case_ function-added pass libprobe.so.1 -DPROBE_ADDED
case_ opaque-struct-grown pass libprobe.so.1 -DPROBE_INTERNAL_GROWN
case_ struct-grown fail libprobe.so.1 -DPROBE_STRUCT_GROWN
case_ function-removed fail libprobe.so.1 -DPROBE_REMOVED
case_ soname-without-baseline fail libprobe.so.2 -DPROBE_REMOVED
# The baseline is not replaced by an incompatible library, unless forced.
if bash "$src/scripts/abi-baseline.sh" "$work/function-removed/libprobe.so" "$work/abi" "$here" \
    >/dev/null 2>&1; then
    fail "abi-baseline.sh replaced a baseline with an incompatible library"
fi
grep -q "probe_version" "$work/abi/libprobe.so.1.abi" || fail "the baseline lost probe_version"
echo "abi-check-test: every case as expected"
