#!/usr/bin/env bash
# Reads the Debian package back: the program, its data, the desktop's files,
# the manual page and the Debian documents are inside, named by the
# application id, and its dependencies name the libraries it links.
# usage: debian_package.sh PACKAGE_DIR
set -euo pipefail
deb=$(ls "$1"/quenlo_*.deb 2>/dev/null | head -n 1)
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -n $deb ]] || fail "no package in $1"

files=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/quenlo ./usr/share/quenlo/creatures/jelly/jelly.glb \
    ./usr/share/applications/io.github.quenlo.Quenlo.desktop \
    ./usr/share/dbus-1/services/io.github.quenlo.Quenlo.service \
    ./usr/share/metainfo/io.github.quenlo.Quenlo.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/io.github.quenlo.Quenlo.svg \
    ./usr/share/icons/hicolor/256x256/apps/io.github.quenlo.Quenlo.png \
    ./usr/share/man/man1/quenlo.1.gz \
    ./usr/share/doc/quenlo/copyright ./usr/share/doc/quenlo/changelog.Debian.gz \
    ./usr/share/doc/quenlo/THIRD-PARTY-NOTICES.txt; do
  grep -q " $file\$" <<<"$files" || fail "$file is not in the package"
done

depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6gui6 libqt6widgets6 libecal-2.0-2 libharfbuzz0b libpulse0 curl libxcb-shape0; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[[ $(dpkg-deb --field "$deb" Package) == quenlo ]] || fail "the package is not named quenlo"

# The package's version is the changelog's newest entry.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work"
version=$(dpkg-deb --field "$deb" Version)
newest=$(zcat "$work/usr/share/doc/quenlo/changelog.Debian.gz" | sed -n '1s/^quenlo (\([^)]*\)).*/\1/p')
[[ $version == "$newest" ]] || fail "the package is $version, its changelog's newest entry $newest"
echo "the package holds the program; Depends: $depends"
