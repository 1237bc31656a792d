#!/usr/bin/env bash
# make install and make uninstall without the clone's own list: an install
# refuses to write over a file a Debian package owns (a private dpkg database
# gives it one) and writes nothing; an install keeps a copy of its list inside
# the prefix, so that after the clone's list is gone (rm -rf build, a fresh
# clone) the uninstall still removes every file it wrote and every folder it
# made, but a folder that holds another's file; and with neither list the
# uninstall names both places it looked.
# usage: install_records.sh SOURCE_DIR BUILD_DIR PREFIX
set -euo pipefail
source=$1
build=$2
prefix=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
export DESTDIR=$stage
manifest=$("$source/scripts/uninstall" --manifest-of "$build" "$prefix")
copy=$("$source/scripts/uninstall" --copy-of "$prefix")
rm -f "$manifest"

# A Debian package that owns the program where the install would put it.
admin=$work/dpkg
mkdir -p "$admin/info" "$admin/updates"
printf '%s\n' "Package: quenlo" "Status: install ok installed" "Priority: optional" \
  "Section: utils" "Maintainer: Nobody <nobody@example.invalid>" "Architecture: all" \
  "Version: 0" "Description: stands in for the Debian package" >"$admin/status"
printf '%s\n' "$stage$prefix/bin/quenlo" >"$admin/info/quenlo.list"
status=0
DPKG_ADMINDIR=$admin "$source/scripts/install" --from "$build" "$prefix" >"$work/refused.log" 2>&1 || status=$?
((status != 0)) || fail "the install wrote over a file the package quenlo owns: $(cat "$work/refused.log")"
[[ ! -e $stage ]] || fail "the refused install wrote: $(cd "$stage" && find . | head -n 3)"
for words in "$stage$prefix/bin/quenlo" "the Debian package quenlo" "sudo apt remove quenlo" "another PREFIX"; do
  grep -qF "$words" "$work/refused.log" || fail "the refusal does not say \"$words\": $(cat "$work/refused.log")"
done

# An install, then the clone's list taken away.
"$source/scripts/install" --from "$build" "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "the install failed"
}
[[ -s $copy ]] || fail "the install left no list inside the prefix ($copy)"
cmp -s "$manifest" "$copy" || fail "the prefix's list is not the clone's"
grep -qxF "$copy" "$copy" || fail "the prefix's list does not name itself"
made=$(grep '/$' "$copy" || true)
for folder in "$stage$prefix/" "$stage$prefix/share/quenlo/creatures/jelly/" "$stage$prefix/share/applications/"; do
  grep -qxF "$folder" <<<"$made" || fail "the list does not name $folder among the folders the install made"
done
rm -f "$manifest"
# Another's file in a folder the install made.
foreign=$stage$prefix/share/applications/another.desktop
printf '[Desktop Entry]\n' >"$foreign"

"$source/scripts/uninstall" --from "$build" "$prefix" >"$work/uninstall.log" 2>&1 || {
  cat "$work/uninstall.log" >&2
  fail "the uninstall found no list"
}
left=$(cd "$stage" && find . ! -type d)
[[ $left == ".$prefix/share/applications/another.desktop" ]] || fail "the uninstall left other files: $(head -n 5 <<<"$left")"
# Every folder it made is gone but those on the way to that file.
removed=0
while IFS= read -r folder; do
  folder=${folder%/}
  if [[ $foreign == "$folder"/* ]]; then
    [[ -d $folder ]] || fail "the uninstall removed $folder, which holds another's file"
  else
    [[ ! -e $folder ]] || fail "the uninstall left $folder, which its install made, though it is empty"
    removed=$((removed + 1))
  fi
done <<<"$made"
grep -qF "and $removed emptied folders" "$work/uninstall.log" ||
  fail "the uninstall does not count the $removed folders it removed: $(tail -n 1 "$work/uninstall.log")"

# Neither list: the uninstall says where it looked.
rm -rf "$stage"
status=0
"$source/scripts/uninstall" --from "$build" "$prefix" >"$work/none.log" 2>&1 || status=$?
((status != 0)) || fail "an uninstall without a list succeeded"
grep -qF "$copy" "$work/none.log" && grep -qF "$manifest" "$work/none.log" ||
  fail "the uninstall does not name both lists it looked for: $(cat "$work/none.log")"
echo "the install refused the package's file, and the uninstall read the prefix's own list"
