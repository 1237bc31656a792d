#!/usr/bin/env bash
# Reads the Debian package back: the program, its data, the desktop's files,
# the manual page and the Debian documents are inside, named by the
# application id; its dependencies name the libraries it links and what it
# runs; the program holds no path of the build folder, passes every
# hardening check but a control-flow mark it has not earned, and its debug
# symbols are in the dbgsym package under its build id.
# usage: debian_package.sh PACKAGE_DIR BUILD_DIR
set -euo pipefail
deb=$(ls "$1"/quenlo_*.deb 2>/dev/null | head -n 1)
build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -n $deb ]] || fail "no package in $1"

files=$(dpkg-deb --contents "$deb")
for file in ./usr/bin/quenlo ./usr/share/quenlo/creatures/jelly/jelly.glb \
    ./usr/share/quenlo/THIRD-PARTY-NOTICES.txt \
    ./usr/share/applications/io.github.quenlo.Quenlo.desktop \
    ./usr/share/dbus-1/services/io.github.quenlo.Quenlo.service \
    ./usr/share/metainfo/io.github.quenlo.Quenlo.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/io.github.quenlo.Quenlo.svg \
    ./usr/share/icons/hicolor/256x256/apps/io.github.quenlo.Quenlo.png \
    ./usr/share/man/man1/quenlo.1.gz \
    ./usr/share/lintian/overrides/quenlo \
    ./usr/share/doc/quenlo/copyright ./usr/share/doc/quenlo/changelog.Debian.gz; do
  grep -q " $file\$" <<<"$files" || fail "$file is not in the package"
done
# The documentation folder only links to the notices the program reads.
grep -q " ./usr/share/doc/quenlo/THIRD-PARTY-NOTICES.txt -> ../../quenlo/THIRD-PARTY-NOTICES.txt\$" <<<"$files" ||
  fail "the documentation folder does not link to the notices: $(grep NOTICES <<<"$files")"

depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6gui6 libqt6widgets6 libecal-2.0-2 libharfbuzz0b libpulse0 curl ca-certificates \
    libxcb-shape0; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[[ $(dpkg-deb --field "$deb" Package) == quenlo ]] || fail "the package is not named quenlo"
# What the README sends a user to install for two of its tasks.
suggests=$(dpkg-deb --field "$deb" Suggests)
for package in libsecret-tools gnome-shell-extension-appindicator; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$suggests" || fail "Suggests lacks $package: $suggests"
done

# The package's version is the changelog's newest entry.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work"
version=$(dpkg-deb --field "$deb" Version)
newest=$(zcat "$work/usr/share/doc/quenlo/changelog.Debian.gz" | sed -n '1s/^quenlo (\([^)]*\)).*/\1/p')
[[ $version == "$newest" ]] || fail "the package is $version, its changelog's newest entry $newest"

program=$work/usr/bin/quenlo
# The installed program finds its files beside itself only: it names no
# folder of the build that made it.
if grep -aqF "$build" "$program"; then
  fail "the program names the build folder $build: $(strings -n 8 "$program" | grep -F "$build" | head -n 3)"
fi
# Every hardening feature, the stack clash protection included, but the
# control-flow integrity mark, which the program carries only where it is
# earned: the linker gives it when every object it links carries it, and
# Debian 12's start files do not.
hardening=$(hardening-check --nocfprotection "$program") || fail "hardening-check finds a feature missing: $hardening"
marks=$(LC_ALL=C readelf -n "$program" | sed -n 's/^ *Properties: *x86 feature: *//p' | tr ',' ' ')
for mark in $marks; do
  # A mark forced on the program (-z ibt, -z shstk) while the start files,
  # linked into every program, lack it.
  for start in Scrt1.o crti.o crtn.o; do
    object=$(gcc -print-file-name="$start")
    LC_ALL=C readelf -n "$object" | grep -q "x86 feature:.*\b$mark\b" ||
      fail "the program is marked $mark, which $object does not carry: under enforced CET it would not start"
  done
done
if [[ " $marks " == *" IBT "* ]]; then
  # Indirect branch tracking needs an endbr64 where the kernel starts it.
  entry=$(LC_ALL=C readelf -h "$program" | sed -n 's/^ *Entry point address: *//p')
  objdump -d --start-address="$entry" --stop-address=$((entry + 4)) "$program" | grep -q endbr64 ||
    fail "the program is marked IBT but its entry point $entry is no endbr64"
fi

# The debug symbols, in the dbgsym package of the same version, under the
# program's build id.
ddeb=$(compgen -G "$1/quenlo-dbgsym_*.ddeb" || compgen -G "$1/quenlo-dbgsym_*.deb" || true)
ddeb=${ddeb%%$'\n'*}
[[ -n $ddeb ]] || fail "no quenlo-dbgsym package beside $(basename "$deb")"
[[ $(dpkg-deb --field "$ddeb" Version) == "$version" ]] || fail "quenlo-dbgsym is not version $version"
id=$(LC_ALL=C readelf -n "$program" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
[[ -n $id ]] || fail "the program has no build id"
debug=./usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
grep -q " $debug\$" <<<"$(dpkg-deb --contents "$ddeb")" || fail "quenlo-dbgsym lacks $debug"
dpkg-deb --raw-extract "$ddeb" "$work/dbgsym"
# Its sums name the files as installed, as dpkg --verify reads them.
(cd "$work/dbgsym" && md5sum --quiet --check DEBIAN/md5sums) >/dev/null 2>&1 ||
  fail "quenlo-dbgsym's md5sums do not match its files: $(head -n 2 "$work/dbgsym/DEBIAN/md5sums")"
LC_ALL=C readelf -S "$work/dbgsym/$debug" 2>/dev/null | grep -q '\.debug_info' || fail "$debug holds no debug information"
LC_ALL=C readelf -S "$program" | grep -q '\.debug_info' && fail "the program is not stripped"
# hardening-check finds stack clash probes only in a few shapes of code; the
# compiler's own record of its options says it for every source.
producers=$(readelf -z -p .debug_str "$work/dbgsym/$debug" 2>/dev/null | grep -o 'GNU C[^ ]* [0-9.]* .*')
[[ -n $producers ]] || fail "$debug names no compiler options"
for flag in -fstack-clash-protection -fcf-protection; do
  missing=$(grep -v -- "$flag" <<<"$producers" || true)
  [[ -z $missing ]] || fail "sources built without $flag: $(head -n 1 <<<"$missing")"
done
echo "the package holds the program; Depends: $depends; debug symbols: $debug"
