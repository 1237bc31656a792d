#!/usr/bin/env bash
# Packs the build as a Debian package, as make package does, from this
# build's files, into OUT (emptied first); the package tests read it there.
# usage: build_package.sh BUILD_DIR OUT
set -euo pipefail
build=$1
out=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out/work" \
  -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  fail "cpack failed"
}
deb=$(ls "$out"/work/quenlo_*.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || fail "no package was written: $(cat "$out/cpack.log")"
mv "$deb" "$out/"
rm -rf "$out/work"
echo "built $(basename "$deb")"
