#!/usr/bin/env bash
# Packs the build as a Debian package, as make package does, from this
# build's files, into OUT (emptied first), with its debug symbols' package;
# the package tests read them there.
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
# Its debug symbols' package beside it.
for ddeb in "$out"/work/quenlo-dbgsym_*.ddeb; do
  [[ -f $ddeb ]] && mv "$ddeb" "$out/"
done
rm -rf "$out/work"
echo "built $(basename "$deb")"
