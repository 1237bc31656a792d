#!/usr/bin/env bash
# Lintian's pedantic checks of the Debian package and of its debug symbols'
# package: any error or warning fails (an override, with its reason, lives in
# packaging/lintian-overrides). Every tag lintian gives is printed, the
# overridden ones too ("O:").
# usage: lintian_verdict.sh LINTIAN PACKAGE_DIR
set -euo pipefail
lintian=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
deb=$(compgen -G "$2/quenlo_*.deb" || true)
[[ -n $deb ]] || fail "no package in $2"
# The debug symbols' package too.
packages=("${deb%%$'\n'*}")
ddeb=$(compgen -G "$2/quenlo-dbgsym_*.ddeb" || true)
[[ -n $ddeb ]] && packages+=("${ddeb%%$'\n'*}")

# Its own exit status counts overridden tags with --show-overrides, so the
# verdict is read from the tags themselves; a status left is lintian failing.
for package in "${packages[@]}"; do
  status=0
  report=$("$lintian" --pedantic --show-overrides --fail-on none "$package") || status=$?
  [[ -n $report ]] && echo "$report"
  ((status == 0)) || fail "lintian could not check $(basename "$package") (status $status)"
  if grep -Eq '^[EW]: ' <<<"$report"; then
    fail "lintian reports errors or warnings on $(basename "$package")"
  fi
  echo "lintian accepts $(basename "$package")"
done
