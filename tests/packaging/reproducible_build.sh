#!/usr/bin/env bash
# Two builds of one commit make the same program and the same package: the
# package preset (what make package ships) is configured and built in an
# empty folder with the commit's date as SOURCE_DATE_EPOCH, as make package
# sets it, and packed; then the folder is emptied and everything is built
# and packed again taking nothing from the compiler cache (CCACHE_RECACHE),
# so that each object is compiled anew rather than handed back: what a
# compiler leaves to chance (the addresses of its own memory) shows as a
# difference. The cache still gives the compiler its command lines, with the
# checkout's paths made relative, as in the first build. The programs must
# have one build id, every shipped file the same bytes, and the two packages
# (and debug symbol packages) too.
# usage: reproducible_build.sh SOURCE_DIR
set -euo pipefail
source=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

# Beside the build folders, at their depth below the checkout, so that the
# compiler cache (paths taken relative to the checkout) finds the objects of
# an earlier package build for the first build.
twice=$source/build/reproducible
work=$(mktemp -d)
trap 'rm -rf "$work" "$twice"' EXIT
SOURCE_DATE_EPOCH=$("$source/scripts/source-date")
export SOURCE_DATE_EPOCH
jobs=${QUENLO_JOBS:-$(nproc)}

build_once() { # N: configures, builds and packs into $work/N from an empty folder
  local out=$work/$1 started=$SECONDS
  mkdir -p "$out"
  rm -rf "$twice"
  cmake --preset package -S "$source" -B "$twice" -DCMAKE_INSTALL_PREFIX=/usr \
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
build_once 1
CCACHE_RECACHE=1 build_once 2
rm -rf "$twice"

id_of() { LC_ALL=C readelf -n "$1" | sed -n 's/^ *Build ID: *//p'; }
first=$(id_of "$work/1/root/usr/bin/quenlo")
second=$(id_of "$work/2/root/usr/bin/quenlo")
[[ -n $first ]] || fail "the program has no build id"
# The names of the sections of two ELF files whose bytes differ.
sections_apart() { # A B
  local section apart=""
  for section in $(LC_ALL=C readelf -SW "$1" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p'); do
    objcopy --dump-section "$section=$work/a.section" "$1" "$work/scratch" 2>/dev/null || : >"$work/a.section"
    objcopy --dump-section "$section=$work/b.section" "$2" "$work/scratch" 2>/dev/null || : >"$work/b.section"
    cmp -s "$work/a.section" "$work/b.section" || apart+=" $section"
  done
  echo "${apart:- none}"
}
if [[ $first != "$second" ]]; then
  debug_of() { echo "$work/$1/dbgsym/usr/lib/debug/.build-id/${2:0:2}/${2:2}.debug"; }
  fail "the two builds' programs differ: build ids $first and $second; sections apart in the program:$(
    sections_apart "$work/1/root/usr/bin/quenlo" "$work/2/root/usr/bin/quenlo"), in its debug symbols:$(
    sections_apart "$(debug_of 1 "$first")" "$(debug_of 2 "$second")")"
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
echo "two builds, the second compiled anew, made the program $first, the same files and the same packages"
