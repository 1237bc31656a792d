#!/usr/bin/env bash
# make install keeps a list of its own files, stage folder included, and
# make uninstall removes them all but those a Debian package owns (dpkg -S)
# or another install's list names: the build is installed into a stage, a
# private dpkg database gives one of its files to a package and another list
# names a second, and the uninstall must keep exactly those two and leave
# the program's emptied folders behind it.
# usage: uninstall_keeps_others.sh SOURCE_DIR BUILD_DIR PREFIX
set -euo pipefail
source=$1
build=$2
prefix=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
other_list=
trap 'rm -rf "$work"; [[ -n $other_list ]] && rm -f "$other_list"' EXIT
stage=$work/stage
export DESTDIR=$stage
"$source/scripts/install" --from "$build" "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "the install failed"
}
manifest=$("$source/scripts/uninstall" --manifest-of "$build" "$prefix")
[[ -s $manifest ]] || fail "the install kept no list of its files"
grep -qvF "$stage$prefix/" "$manifest" && fail "the list names files outside the stage: $(grep -vF "$stage$prefix/" "$manifest" | head -n 3)"
grep -qxF "$stage$prefix/bin/quenlo" "$manifest" || fail "the list lacks the program"
while IFS= read -r file; do
  [[ -e $file || -L $file ]] || fail "the list names $file, which is not there"
done <"$manifest"

# The program as a Debian package's file, the jelly as another install's.
owned=$stage$prefix/bin/quenlo
shared=$stage$prefix/share/quenlo/creatures/jelly/jelly.glb
admin=$work/dpkg
mkdir -p "$admin/info" "$admin/updates"
printf '%s\n' "Package: quenlo" "Status: install ok installed" "Priority: optional" \
  "Section: utils" "Maintainer: Nobody <nobody@example.invalid>" "Architecture: all" \
  "Version: 0" "Description: stands in for the Debian package" >"$admin/status"
printf '%s\n' "$owned" >"$admin/info/quenlo.list"
other_list=$(dirname "$manifest")/other-install-$$.txt
printf '%s\n' "$shared" >"$other_list"

DPKG_ADMINDIR=$admin "$source/scripts/uninstall" --from "$build" "$prefix" >"$work/uninstall.log" 2>&1 || {
  cat "$work/uninstall.log" >&2
  fail "the uninstall failed"
}
[[ -f $owned ]] || fail "the uninstall removed $owned, which dpkg owns"
[[ -f $shared ]] || fail "the uninstall removed $shared, which another list names"
grep -qF "kept $owned: the Debian package quenlo owns it" "$work/uninstall.log" ||
  fail "the uninstall does not say why it kept $owned: $(cat "$work/uninstall.log")"
grep -qF "kept $shared: another install's list names it" "$work/uninstall.log" ||
  fail "the uninstall does not say why it kept $shared: $(cat "$work/uninstall.log")"
left=$(cd "$stage" && find . ! -type d | sort)
expected=$(printf '%s\n' ".$prefix/bin/quenlo" ".$prefix/share/quenlo/creatures/jelly/jelly.glb" | sort)
[[ $left == "$expected" ]] || fail "the uninstall left other files: $(comm -23 <(echo "$left") <(echo "$expected") | head -n 5)"
[[ ! -d $stage$prefix/share/doc/quenlo ]] || fail "the emptied documentation folder is left"
[[ ! -d $stage$prefix/share/quenlo/creatures/zuvur ]] || fail "an emptied creature folder is left"
[[ ! -e $manifest ]] || fail "the install's list outlives its uninstall"
"$source/scripts/uninstall" --from "$build" "$prefix" >/dev/null 2>&1 && fail "a second uninstall finds a list"
echo "the uninstall removed the install's own files and kept the two others own"
