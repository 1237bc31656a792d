#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) and starts the staged
# program there in safe boot with a fresh support folder, its documentation
# folder taken away as dpkg's path-exclude=/usr/share/doc/* would: it must
# run, find its creature files and its notices under its own prefix (never in
# the build tree nor the documentation folder), and quit on SIGTERM with
# status 0. An install outside /usr holds none of Debian's own files.
# usage: installed_program.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
prefix=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "the install failed"
}
staged="$work/root$prefix"

id=io.github.quenlo.Quenlo
entry=$staged/share/applications/$id.desktop
for file in bin/quenlo \
    share/quenlo/creatures/jelly/jelly.glb \
    share/quenlo/creatures/zuvur/zuvur.play.json \
    share/applications/$id.desktop \
    share/dbus-1/services/$id.service \
    share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/icons/hicolor/256x256/apps/$id.png \
    share/man/man1/quenlo.1.gz \
    share/doc/quenlo/copyright \
    share/quenlo/THIRD-PARTY-NOTICES.txt \
    share/doc/quenlo/THIRD-PARTY-NOTICES.txt; do
  [[ -s $staged/$file ]] || fail "$file is not installed"
done
link=$(readlink "$staged/share/doc/quenlo/THIRD-PARTY-NOTICES.txt") ||
  fail "the documentation folder's notices are not a link"
[[ $link == ../../quenlo/THIRD-PARTY-NOTICES.txt ]] || fail "the notices link points to $link"
if [[ $prefix != /usr ]]; then
  for file in share/lintian share/doc/quenlo/changelog.Debian.gz; do
    [[ ! -e $staged/$file ]] || fail "$file, Debian's own, is installed under $prefix"
  done
fi

# The entry, its actions and the bus's service start the program where it
# is installed, and the entry names the installed icon.
exec_of() { # GROUP: the Exec value of that group of the entry
  awk -v group="[$1]" '/^\[/ { here = $0 == group } here && /^Exec=/ { sub(/^Exec=/, ""); print }' "$entry"
}
exec_line=$(exec_of "Desktop Entry")
[[ $exec_line == "$prefix/bin/quenlo" ]] || fail "the entry runs '$exec_line'"
[[ -x $work/root$exec_line ]] || fail "the entry's program is not executable"
[[ $(sed -n 's/^TryExec=//p' "$entry") == "$exec_line" ]] || fail "the entry's TryExec is not its program"
[[ $(exec_of "Desktop Action pocket") == "$exec_line --pocket" ]] || fail "the pocket action runs '$(exec_of "Desktop Action pocket")'"
[[ $(exec_of "Desktop Action settings") == "$exec_line --settings" ]] || fail "the settings action runs '$(exec_of "Desktop Action settings")'"
[[ $(sed -n 's/^Icon=//p' "$entry") == "$id" ]] || fail "the entry's icon is not $id"
service="$staged/share/dbus-1/services/$id.service"
[[ $(sed -n 's/^Name=//p' "$service") == "$id" ]] || fail "the service names $(sed -n 's/^Name=//p' "$service")"
[[ $(sed -n 's/^Exec=//p' "$service") == "$exec_line" ]] || fail "the service runs '$(sed -n 's/^Exec=//p' "$service")'"
# The manual page reads without a complaint from man.
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$staged/share/man/man1/quenlo.1.gz" 2>&1 >/dev/null)
[[ -z $man_warnings ]] || fail "man finds fault with the manual page: $man_warnings"

if [[ -z ${DISPLAY:-} ]]; then
  echo "no display: the staged program is not started"
  exit 0
fi

# What path-exclude=/usr/share/doc/* leaves of an install.
rm -rf "$staged/share/doc"
support="$work/support"
mkdir -p "$support"
unset $(env | sed -n 's/^\(QUENLO_[A-Z_]*\)=.*/\1/p') QT_QPA_PLATFORM
QUENLO_SUPPORT_DIR="$support" QUENLO_SAFE_BOOT=1 "$work/root$exec_line" \
  >/dev/null 2>"$work/errors" &
pid=$!
sleep 4
kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$work/errors")"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "the program quit with status $status: $(cat "$work/errors")"

log="$support/Logs/quenlo.log"
[[ -f $log ]] || fail "no log was written"
grep -q "note   quit" "$log" || fail "the log does not say it quit: $(cat "$log")"
grep -q "creature: $staged/share/quenlo/creatures/jelly/jelly.glb" "$log" ||
  fail "the creature was not read from the install: $(grep creature "$log" || true)"
grep -Eq "licences: [1-9][0-9]* parts from $staged/share/quenlo/THIRD-PARTY-NOTICES.txt\$" "$log" ||
  fail "the notices were not read from the install: $(grep licences "$log" || true)"
echo "the staged program ran from $staged and quit cleanly"
