#!/usr/bin/env bash
# The desktop's way to start the program (its entry is DBusActivatable): a
# session bus whose only service is the program's, no copy running, and the
# desktop's "pocket" action asked over org.freedesktop.Application. The bus
# starts the program through its service file; the program owns the
# application id's name, opens its pocket once the creature is in, and a
# second action reaches the same copy. SIGTERM then quits it with status 0.
# usage: dbus_activation.sh PROGRAM SERVICE_FILE
set -euo pipefail
program=$1
service_file=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -n ${DISPLAY:-} ]] || { echo "no display: skipped"; exit 0; }

work=$(mktemp -d)
bus_pid=
cleanup() {
  if [[ -n $bus_pid ]]; then
    # The program the bus started, if a failure left it running.
    for child in $(ps -o pid= --ppid "$bus_pid" 2>/dev/null); do
      kill -TERM "$child" 2>/dev/null || true
    done
    kill -TERM "$bus_pid" 2>/dev/null || true
    wait "$bus_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

name=$(sed -n 's/^Name=//p' "$service_file")
[[ $name == io.github.quenlo.Quenlo ]] || fail "the service file names '$name'"
path=/$(tr . / <<<"$name")
# The built program in the installed service file's place.
mkdir -p "$work/services" "$work/runtime" "$work/data/quenlo"
chmod 700 "$work/runtime"
sed "s|^Exec=.*|Exec=$program|" "$service_file" >"$work/services/$name.service"
echo '{"welcome": {"done": true}}' >"$work/data/quenlo/settings.json"
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF

# What the bus hands the program it starts: a home of the test's own.
unset $(env | sed -n 's/^\(QUENLO_[A-Z_]*\)=.*/\1/p') QT_QPA_PLATFORM
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QUENLO_SAFE_BOOT=1
exec 3< <(dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=1 \
  2>"$work/bus.log")
bus_pid=$!
read -r -t 10 address <&3 || fail "the bus did not start: $(cat "$work/bus.log")"
export DBUS_SESSION_BUS_ADDRESS=$address

gdbus call --session --dest "$name" --object-path "$path" \
  --method org.freedesktop.Application.ActivateAction pocket '[]' '{}' >/dev/null ||
  fail "the bus did not start the program: $(cat "$work/bus.log")"
log=$work/state/quenlo/quenlo.log
for _ in $(seq 200); do
  grep -q "pocket: the first frame showed" "$log" 2>/dev/null && break
  sleep 0.1
done
grep -q "asked to open the pocket" "$log" 2>/dev/null || fail "the started copy did not hear the action: $(cat "$log" 2>/dev/null)"
grep -q "pocket: the first frame showed" "$log" || fail "the pocket did not open: $(cat "$log")"

gdbus call --session --dest "$name" --object-path "$path" \
  --method org.freedesktop.Application.ActivateAction settings '[]' '{}' >/dev/null ||
  fail "the running copy did not take the settings action"
for _ in $(seq 50); do
  grep -q "asked to open the settings" "$log" && break
  sleep 0.1
done
grep -q "asked to open the settings" "$log" || fail "the running copy did not open the settings: $(cat "$log")"
[[ $(grep -c "^== " "$log") -eq 1 ]] || fail "more than one copy started: $(cat "$log")"

owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" |
  sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
[[ -n $owner ]] || fail "no process owns $name"
kill -TERM "$owner"
for _ in $(seq 200); do
  kill -0 "$owner" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$owner" 2>/dev/null || fail "the program did not quit on SIGTERM"
grep -q "note   quit" "$log" || fail "the log does not say it quit: $(cat "$log")"
echo "the bus started the program for the desktop's action and the copy heard the next one"
