#!/usr/bin/env bash
# make install keeps the program's own files out of the user's support
# folder: where PREFIX/share/quenlo would be it (PREFIX=$HOME/.local, or the
# folder above $XDG_DATA_HOME) they go into PREFIX/lib/quenlo, and a prefix
# inside the support folder is refused. Then, in a home of its own, an
# install into ~/.local runs from there (creatures and notices read from
# lib/quenlo), survives the support folder's removal (the README's way to
# start afresh), is installed again, and one uninstall removes both installs'
# files and every folder they made while the user's settings stay. The files
# an older install left in the support folder go with the next uninstall, and
# an uninstall from a list without folders removes only those that held them.
# usage: home_install.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
unset $(env | sed -n 's/^\(QUENLO_[A-Z_]*\)=.*/\1/p') XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM
home=$work/home
mkdir -p "$home"
install_as() { # LOG PREFIX [NAME=VALUE...]: the install, as the home's user
  local log=$1 prefix=$2
  shift 2
  env HOME="$home" "$@" "$source/scripts/install" --from "$build" "$prefix" >"$log" 2>&1
}

# Where each prefix's own files go (staged installs: the prefix is where
# the program will run, the stage only holds the files).
#   PREFIX  XDG_DATA_HOME  an earlier install's lib/quenlo there  the folder
#   of the program's files (- for refused)
cases=(
  "$home/.local|-|no|lib/quenlo"
  "$work/opt|$work/opt/share|no|lib/quenlo"
  "$work/opt|$work/data|no|share/quenlo"
  "$work/opt|$work/data|yes|lib/quenlo"
  "$home/.local/share/quenlo/inside|-|no|-"
)
for case in "${cases[@]}"; do
  IFS='|' read -r prefix data earlier expected <<<"$case"
  stage=$work/stage
  rm -rf "$stage"
  [[ $earlier == no ]] || mkdir -p "$stage$prefix/lib/quenlo"
  given=(DESTDIR="$stage")
  [[ $data == - ]] || given+=(XDG_DATA_HOME="$data")
  status=0
  install_as "$work/staged.log" "$prefix" "${given[@]}" || status=$?
  rm -f "$(DESTDIR=$stage "$source/scripts/uninstall" --manifest-of "$build" "$prefix")"
  if [[ $expected == - ]]; then
    ((status != 0)) || fail "$prefix: an install inside the support folder went ahead"
    grep -qF "lies in Quenlo's support folder" "$work/staged.log" || fail "$prefix: not said: $(cat "$work/staged.log")"
    [[ ! -e $stage ]] || fail "$prefix: the refused install wrote"
    continue
  fi
  ((status == 0)) || fail "$prefix: the install failed: $(cat "$work/staged.log")"
  [[ -s $stage$prefix/$expected/creatures/jelly/jelly.glb ]] || fail "$prefix: the creatures are not in $expected"
  other=share/quenlo
  [[ $expected == share/quenlo ]] && other=lib/quenlo
  [[ ! -e $stage$prefix/$other ]] || fail "$prefix: the install made $other too"
  [[ -s $stage$prefix/share/doc/quenlo/THIRD-PARTY-NOTICES.txt ]] || fail "$prefix: the documentation's notices lead nowhere"
done

# An install into the home's ~/.local, with nothing staged.
prefix=$home/.local
support=$home/.local/share/quenlo
install_as "$work/install.log" "$prefix" || fail "the install failed: $(cat "$work/install.log")"
copy=$prefix/lib/quenlo/installed-files.txt
[[ -s $copy ]] || fail "no list in $copy: $(tail -n 3 "$work/install.log")"
[[ ! -e $support ]] || fail "the install wrote into the support folder: $(find "$support" | head -n 3)"
first_folders=$(grep '/$' "$copy")

if [[ -n ${DISPLAY:-} ]]; then
  log=$home/.local/state/quenlo/quenlo.log
  HOME=$home QUENLO_SAFE_BOOT=1 "$prefix/bin/quenlo" >/dev/null 2>"$work/errors" &
  pid=$!
  for _ in $(seq 200); do
    grep -q "licences: .* parts from" "$log" 2>/dev/null && grep -q "creature: " "$log" && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$work/errors")"
    sleep 0.1
  done
  grep -qF "creature: $prefix/lib/quenlo/creatures/jelly/jelly.glb" "$log" ||
    fail "the creature was not read from lib/quenlo: $(grep creature "$log" || true)"
  grep -qF "parts from $prefix/lib/quenlo/THIRD-PARTY-NOTICES.txt" "$log" ||
    fail "the notices were not read from lib/quenlo: $(grep licences "$log" || true)"
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  pid=
  ((status == 0)) || fail "the program quit with status $status: $(cat "$work/errors")"
  [[ -s $support/settings.json ]] || fail "the program kept no settings in $support"
fi

# Starting afresh as the README says leaves the install whole.
rm -rf "$support"
while IFS= read -r path; do
  [[ $path == */ || -e $path || -L $path ]] || fail "removing the support folder took $path"
done <"$copy"

# A second install over the first keeps the folders the first made.
install_as "$work/again.log" "$prefix" || fail "the second install failed: $(cat "$work/again.log")"
while IFS= read -r folder; do
  grep -qxF "$folder" "$copy" || fail "the second install's list forgets $folder, which the first made"
done <<<"$first_folders"

# The user's settings, then one uninstall for both installs.
mkdir -p "$support"
printf '{}\n' >"$support/settings.json"
# The clone's list gone (rm -rf build): the uninstall reads lib/quenlo's.
rm -f "$("$source/scripts/uninstall" --manifest-of "$build" "$prefix")"
HOME=$home "$source/scripts/uninstall" --from "$build" "$prefix" >"$work/uninstall.log" 2>&1 ||
  fail "the uninstall failed: $(cat "$work/uninstall.log")"
left=$(cd "$prefix" && find . -mindepth 1 ! -path './share' ! -path './share/quenlo' ! -path './share/quenlo/*' \
  ! -path './state' ! -path './state/*' | sort)
[[ -z $left ]] || fail "the uninstall left $(head -n 5 <<<"$left")"
[[ -s $support/settings.json ]] || fail "the uninstall took the user's settings"

# An install made when the program's files went into share/quenlo, the
# support folder here: its list, there, names them. The next install takes
# them into its own list, and the uninstall removes them and the folders it
# made, and leaves the user's settings beside them.
rm -rf "$prefix"
mkdir -p "$support/creatures/jelly"
printf 'glTF' >"$support/creatures/jelly/jelly.glb"
printf '{}\n' >"$support/settings.json"
printf '%s\n' "$support/creatures/jelly/jelly.glb" "$support/installed-files.txt" \
  "$support/creatures/" "$support/creatures/jelly/" >"$support/installed-files.txt"
install_as "$work/over.log" "$prefix" || fail "the install over an older one failed: $(cat "$work/over.log")"
grep -qxF "$support/creatures/jelly/jelly.glb" "$copy" || fail "the install's list forgets the older install's files"
HOME=$home "$source/scripts/uninstall" --from "$build" "$prefix" >"$work/uninstall.log" 2>&1 ||
  fail "the uninstall failed: $(cat "$work/uninstall.log")"
left=$(cd "$prefix" && find . -mindepth 1 | sort)
expected=$(printf '%s\n' ./share ./share/quenlo ./share/quenlo/settings.json)
[[ $left == "$expected" ]] || fail "the uninstall of both left $(comm -3 <(echo "$left") <(echo "$expected") | head -n 5)"

# The same older install, from before lists named folders, uninstalled as it
# is: its files go, and the folders that held them once empty, but an empty
# folder of the user's beside them stays.
mkdir -p "$support/creatures/jelly" "$support/Shelf"
printf 'glTF' >"$support/creatures/jelly/jelly.glb"
printf '%s\n' "$support/creatures/jelly/jelly.glb" "$support/installed-files.txt" >"$support/installed-files.txt"
HOME=$home "$source/scripts/uninstall" --from "$build" "$prefix" >"$work/uninstall.log" 2>&1 ||
  fail "the uninstall of a list without folders failed: $(cat "$work/uninstall.log")"
left=$(cd "$prefix" && find . -mindepth 1 | sort)
expected=$(printf '%s\n' ./share ./share/quenlo ./share/quenlo/Shelf ./share/quenlo/settings.json)
[[ $left == "$expected" ]] || fail "the uninstall of a list without folders left $(comm -3 <(echo "$left") <(echo "$expected") | head -n 5)"
echo "an install into ~/.local keeps its files in lib/quenlo, apart from the user's support folder"
