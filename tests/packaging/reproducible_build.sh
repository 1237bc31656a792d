#!/usr/bin/env bash
# Two builds of one commit make the same program and the same package: the
# shipped part of the build (no tests, benchmarks or developer tools) is
# configured and built in an empty folder with the commit's date as
# SOURCE_DATE_EPOCH, as make package sets it, and packed; then configured
# afresh in the same folder, every file a build step made (resources, font
# instances, creature files, notices, icons, the program) is made again, and
# it is packed again. Only the compiled objects are kept: for those a second
# build from an empty folder gets the same bytes back from the compiler cache.
# The programs must have one build id, every shipped file the same bytes,
# and the two packages (and debug symbol packages) too.
# usage: reproducible_build.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

# Beside the build folder, at its depth below the checkout, so that the
# compiler cache (paths taken relative to the checkout) finds the objects of
# the tests' build.
twice=$source/build/reproducible
work=$(mktemp -d)
trap 'rm -rf "$work" "$twice"' EXIT
SOURCE_DATE_EPOCH=$("$source/scripts/source-date")
export SOURCE_DATE_EPOCH
jobs=${QUENLO_JOBS:-$(nproc)}

build_once() { # N [--fresh]: configures, builds and packs into $work/N
  local out=$work/$1 started=$SECONDS
  mkdir -p "$out"
  cmake ${2:+"$2"} --preset ci -S "$source" -B "$twice" -DQUENLO_TESTS=OFF -DQUENLO_BENCHMARKS=OFF \
    -DQUENLO_DEVELOPER_TOOLS=OFF -DQUENLO_BUILD_TREE_RESOURCES=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    >"$out/configure.log" 2>&1 || { cat "$out/configure.log" >&2; fail "build $1 did not configure"; }
  cmake --build "$twice" -j "$jobs" >"$out/build.log" 2>&1 ||
    { tail -n 30 "$out/build.log" >&2; fail "build $1 failed"; }
  (cd "$twice" && cpack -G DEB -B "$out/cpack" >"$out/cpack.log" 2>&1) ||
    { cat "$out/cpack.log" >&2; fail "build $1 did not pack"; }
  mv "$out"/cpack/quenlo_*.deb "$out/quenlo.deb"
  mv "$out"/cpack/quenlo-dbgsym_*.ddeb "$out/quenlo-dbgsym.ddeb"
  rm -rf "$out/cpack"
  dpkg-deb --extract "$out/quenlo.deb" "$out/root"
  dpkg-deb --extract "$out/quenlo-dbgsym.ddeb" "$out/dbgsym"
  echo "build $1: $((SECONDS - started)) s"
}
rm -rf "$twice"
build_once 1
# What the build steps made, and what was linked, goes; the objects stay.
(cd "$twice" && ninja -t targets rule CUSTOM_COMMAND) | while IFS= read -r made; do
  [[ $made == /* ]] || made=$twice/$made
  if [[ -f $made ]]; then rm -f -- "$made"; fi
done
find "$twice" -name '*.a' -delete
rm -f "$twice/src/app/quenlo"
build_once 2 --fresh

id_of() { LC_ALL=C readelf -n "$1" | sed -n 's/^ *Build ID: *//p'; }
first=$(id_of "$work/1/root/usr/bin/quenlo")
second=$(id_of "$work/2/root/usr/bin/quenlo")
[[ -n $first ]] || fail "the program has no build id"
if [[ $first != "$second" ]]; then
  # Which objects differ tells which step stamped something.
  fail "the two builds' programs differ: build ids $first and $second"
fi
differ=$(diff -r --no-dereference "$work/1/root" "$work/2/root" 2>&1 || true)
[[ -z $differ ]] || fail "the two packages' files differ: $(head -n 5 <<<"$differ")"
differ=$(diff -r --no-dereference "$work/1/dbgsym" "$work/2/dbgsym" 2>&1 || true)
[[ -z $differ ]] || fail "the two debug symbol packages' files differ: $(head -n 5 <<<"$differ")"
# cpack and dpkg-deb take SOURCE_DATE_EPOCH for the archives' times too, so
# the packages are the same bytes; where not, say which member differs.
for package in quenlo.deb quenlo-dbgsym.ddeb; do
  cmp -s "$work/1/$package" "$work/2/$package" && continue
  members=""
  for member in $(ar t "$work/1/$package"); do
    (cd "$work/1" && ar p "$package" "$member") >"$work/1.member"
    (cd "$work/2" && ar p "$package" "$member") >"$work/2.member"
    cmp -s "$work/1.member" "$work/2.member" || members+=" $member"
  done
  fail "the two builds' $package differ (in:$members): $(ar tv "$work/1/$package" | head -n 1) / $(ar tv "$work/2/$package" | head -n 1)"
done
echo "two builds made the program $first, the same files and the same packages"
