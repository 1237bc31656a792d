#!/usr/bin/env bash
# The program in a Wayland session: weston's headless compositor with
# XWayland stands in for the desktop. The program must start on XWayland
# (its windows are X11 tool windows) whatever QT_QPA_PLATFORM says, show its
# creature's window there, and `quenlo --pocket` must reach the running copy
# and end at once; SIGTERM then quits it with status 0. Without XWayland (no
# DISPLAY) it says so and ends with status 1, with no crash record.
# usage: program_under_weston.sh PROGRAM [QT_QPA_PLATFORM]
set -euo pipefail
program=$1
platform=${2:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
weston_pid=
pid=
cleanup() {
  [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
  [[ -n $weston_pid ]] && kill -TERM "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --xwayland --socket=quenlo-test --idle-time=0 \
  --log="$work/weston.log" &
weston_pid=$!
display=
for _ in $(seq 100); do
  display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null || true)
  [[ -n $display ]] && break
  sleep 0.1
done
[[ -n $display ]] || fail "weston did not start XWayland: $(cat "$work/weston.log" 2>/dev/null)"

support="$work/support"
mkdir -p "$support"
echo '{"welcome": {"done": true}}' >"$support/settings.json"
unset $(env | sed -n 's/^\(QUENLO_[A-Z_]*\)=.*/\1/p') QT_QPA_PLATFORM DISPLAY
if [[ -n $platform ]]; then
  export QT_QPA_PLATFORM=$platform
fi
export WAYLAND_DISPLAY=quenlo-test QUENLO_SUPPORT_DIR=$support
log="$support/Logs/quenlo.log"

# Without XWayland: said, status 1, no crash record for the next start to offer.
status=0
timeout 20 "$program" >/dev/null 2>"$work/no_x_errors" || status=$?
[[ $status -eq 1 ]] || fail "without DISPLAY the program ended with status $status: $(cat "$work/no_x_errors")"
grep -q "need XWayland" "$work/no_x_errors" || fail "without DISPLAY it did not say XWayland is needed: $(cat "$work/no_x_errors")"
[[ ! -e $support/Logs/crashed ]] || fail "without DISPLAY it left a crash record"
rm -rf "$support/Logs"

export DISPLAY=$display
"$program" >/dev/null 2>"$work/errors" &
pid=$!

# The creature's window shows on XWayland (the first X client starts it).
shown=
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$work/errors")"
  if xwininfo -root -tree 2>/dev/null | grep -q '"quenlo"'; then
    shown=1
    break
  fi
  sleep 0.1
done
[[ -n $shown ]] || fail "no window of the program on XWayland: $(xwininfo -root -tree 2>&1 | head -20)"
sleep 2
# The running copy owns its support folder's bus name, or without a session
# bus listens on its socket in the runtime folder.
if [[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
  # The id and 16 hex digits of the folder's SHA-256.
  name=io.github.quenlo.Quenlo.Folder_$(printf %s "$(realpath "$support")" | sha256sum | cut -c1-16)
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$name" | grep -q "boolean true" ||
    fail "the running copy does not own $name"
else
  compgen -G "$XDG_RUNTIME_DIR/quenlo/*.socket" >/dev/null ||
    fail "the running copy does not listen for requests"
fi

# `quenlo --pocket` reaches the running copy and ends at once.
started=$(date +%s%N)
"$program" --pocket 2>"$work/pocket_errors" || fail "quenlo --pocket failed: $(cat "$work/pocket_errors")"
took=$(( ($(date +%s%N) - started) / 1000000 ))
(( took < 5000 )) || fail "quenlo --pocket took $took ms"
kill -0 "$pid" 2>/dev/null || fail "the running copy ended: $(cat "$work/errors")"
for _ in $(seq 50); do
  grep -q "asked to open the pocket" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -q "asked to open the pocket" "$log" || fail "the running copy did not hear quenlo --pocket: $(cat "$log")"
if [[ -n $platform ]]; then
  said=$(grep -c "QT_QPA_PLATFORM asks for Wayland" "$log" || true)
  [[ $said -eq 1 ]] || fail "the choice of xcb over QT_QPA_PLATFORM=$platform is said $said times: $(cat "$log")"
fi

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "the program quit with status $status: $(cat "$work/errors")"
grep -q "note   quit" "$log" || fail "the log does not say it quit: $(cat "$log")"
[[ ! -e $support/Logs/crashed ]] || fail "the program left a crash record: $(cat "$support/Logs/crashed")"
echo "the program ran on XWayland ($display) under weston${platform:+ with QT_QPA_PLATFORM=$platform} and heard quenlo --pocket"
