#!/usr/bin/env bash
# The font step, where npm can fetch nothing (offline, an empty npm cache):
# it fails, and says what npm could not fetch, in npm's own words, and what
# to do. A copy of the step runs in a folder of its own, so the checkout's
# fonts are never touched.
# usage: font_step_offline.sh SOURCE_DIR
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts/setup.d" "$work/tree/deps"
cp "$1/scripts/setup.d/fonts" "$work/tree/scripts/setup.d/"
cp "$1/deps/fonts.sha256" "$work/tree/deps/"
status=0
npm_config_offline=true npm_config_cache="$work/npm-cache" npm_config_userconfig="$work/npmrc" \
  "$work/tree/scripts/setup.d/fonts" >"$work/out" 2>"$work/err" || status=$?
((status != 0)) || fail "the step succeeded without npm fetching anything"
said=$(cat "$work/err")
grep -q "fonts: npm could not fetch @fontsource-variable/" <<<"$said" || fail "it does not say what failed: $said"
grep -Eq "npm (ERR!|error) code ENOTCACHED" <<<"$said" || fail "it does not give npm's own message: $said"
grep -q "proxy" <<<"$said" || fail "it does not say what to do behind a proxy: $said"
grep -q "offline" <<<"$said" || fail "it does not say what to do offline: $said"
echo "the font step says why npm failed and what to do"
