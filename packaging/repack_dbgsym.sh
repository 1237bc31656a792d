#!/usr/bin/env bash
# Puts right what CPack's debug symbols package gets wrong: its md5sums name
# the files by their paths in CPack's work folder (so dpkg --verify fails on
# every one), its debug files are executable, and it has no documentation
# folder. As dh_strip makes one: md5sums of the paths in the package, debug
# files 0644, and /usr/share/doc/quenlo-dbgsym a link to the program's own
# folder (the package depends on that exact version of the program).
# usage: repack_dbgsym.sh DDEB
set -euo pipefail
ddeb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb --raw-extract "$ddeb" "$root"
package=$(sed -n 's/^Package: //p' "$root/DEBIAN/control")
program=${package%-dbgsym}
find "$root/usr/lib/debug" -type f -name '*.debug' -exec chmod 0644 {} +
mkdir -p "$root/usr/share/doc"
ln -sfn "$program" "$root/usr/share/doc/$package"
(cd "$root" && find usr -type f -printf '%P\n' | LC_ALL=C sort | sed 's|^|usr/|' | xargs -r -d '\n' md5sum) \
  >"$root/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zgzip --build "$root" "$work/repacked.ddeb" >/dev/null
mv "$work/repacked.ddeb" "$ddeb"
