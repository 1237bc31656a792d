#!/usr/bin/env bash
# Packs the build as a Debian package (as make package does, from this
# build's files) and reads it back: the program, its data and the desktop's
# files are inside, and its dependencies name the libraries it links.
# usage: debian_package.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" \
  -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack failed"
}
deb=$(ls "$work"/quenlo_*.deb 2>/dev/null | head -n 1)
[[ -n $deb ]] || fail "no package was written: $(cat "$work/cpack.log")"

files=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/quenlo ./usr/share/quenlo/creatures/jelly/jelly.glb \
    ./usr/share/applications/io.github.quenlo.Quenlo.desktop ./usr/share/metainfo/quenlo.metainfo.xml \
    ./usr/share/dbus-1/services/io.github.quenlo.Quenlo.service \
    ./usr/share/icons/hicolor/256x256/apps/quenlo.png ./usr/share/doc/quenlo/THIRD-PARTY-NOTICES.txt; do
  grep -q " $file\$" <<<"$files" || fail "$file is not in the package"
done

depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6gui6 libqt6widgets6 libecal-2.0-2 libharfbuzz0b libpulse0 curl libxcb-shape0; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[[ $(dpkg-deb --field "$deb" Package) == quenlo ]] || fail "the package is not named quenlo"
echo "the package holds the program; Depends: $depends"
