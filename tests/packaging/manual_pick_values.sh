#!/usr/bin/env bash
# The manual page's entry for QUENLO_PICK names every value the program
# reads for it (src/behavior/pick_switch.cpp compares them one by one).
# usage: manual_pick_values.sh SOURCE_DIR MANUAL
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
values=$(grep -o 'value == "[^"]*"' "$1/src/behavior/pick_switch.cpp" | cut -d '"' -f 2)
[[ -n $values ]] || fail "pick_switch.cpp compares no value"
entry=$(awk '/^\.B QUENLO_PICK$/ { on = 1; next } on && /^\.(TP|PP|SH)/ { exit } on' "$2")
[[ -n $entry ]] || fail "the manual page has no entry for QUENLO_PICK"
for value in $values; do
  grep -Eq "^\.BR? $value( |$)" <<<"$entry" || fail "the manual page's QUENLO_PICK lacks $value: $entry"
done
echo "the manual page names every value of QUENLO_PICK: $(echo $values)"
