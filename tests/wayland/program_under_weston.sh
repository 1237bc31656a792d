#!/usr/bin/env bash
# The program in a Wayland session: weston's headless compositor with
# XWayland stands in for the desktop. The program must start on XWayland
# (its windows are X11 tool windows), show its creature's window there, and
# `quenlo --pocket` must reach the running copy and end at once; SIGTERM
# then quits it with status 0.
# usage: program_under_weston.sh PROGRAM
set -euo pipefail
program=$1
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
unset $(env | sed -n 's/^\(QUENLO_[A-Z_]*\)=.*/\1/p') QT_QPA_PLATFORM
export WAYLAND_DISPLAY=quenlo-test DISPLAY=$display QUENLO_SUPPORT_DIR=$support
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
[[ -S $support/quenlo.socket ]] || fail "the running copy does not listen for requests"

# `quenlo --pocket` reaches the running copy and ends at once.
started=$(date +%s%N)
"$program" --pocket 2>"$work/pocket_errors" || fail "quenlo --pocket failed: $(cat "$work/pocket_errors")"
took=$(( ($(date +%s%N) - started) / 1000000 ))
(( took < 5000 )) || fail "quenlo --pocket took $took ms"
kill -0 "$pid" 2>/dev/null || fail "the running copy ended: $(cat "$work/errors")"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 0 ]] || fail "the program quit with status $status: $(cat "$work/errors")"
log="$support/Logs/quenlo.log"
grep -q "note   quit" "$log" || fail "the log does not say it quit: $(cat "$log")"
echo "the program ran on XWayland ($display) under weston and heard quenlo --pocket"
