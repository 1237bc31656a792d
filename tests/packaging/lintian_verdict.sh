#!/usr/bin/env bash
# Lintian's pedantic checks of the Debian package: any error or warning fails
# (an override, with its reason, lives in packaging/lintian-overrides). Every
# tag lintian gives is printed, the overridden ones too ("O:").
# usage: lintian_verdict.sh LINTIAN PACKAGE_DIR
set -euo pipefail
lintian=$1
deb=$(ls "$2"/quenlo_*.deb 2>/dev/null | head -n 1)
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -n $deb ]] || fail "no package in $2"

# Its own exit status counts overridden tags with --show-overrides, so the
# verdict is read from the tags themselves; a status left is lintian failing.
status=0
report=$("$lintian" --pedantic --show-overrides --fail-on none "$deb") || status=$?
[[ -n $report ]] && echo "$report"
((status == 0)) || fail "lintian could not check $(basename "$deb") (status $status)"
if grep -Eq '^[EW]: ' <<<"$report"; then
  fail "lintian reports errors or warnings on $(basename "$deb")"
fi
echo "lintian accepts $(basename "$deb")"
