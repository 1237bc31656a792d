#!/usr/bin/env bash
# The font step (scripts/setup.d/fonts) takes an archive only when its
# SHA-256 is the one recorded, and checks the cached files against it at
# every run: a stand-in npm serves small archives made here, and each case
# gives the step a sums file and a cache and says what it must do. A refused
# archive leaves nothing of itself in the cache and the message names the
# package and both sums.
# usage: font_archive_sums.sh SOURCE_DIR
set -euo pipefail
source=$1
step=$source/scripts/setup.d/fonts
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^version=//p' "$step")
families=$(sed -n '/^families=(/,/)/p' "$step" | tr -d '()' | sed 's/families=//')
[[ -n $version && -n $families ]] || fail "the step names no version or families"

# One small archive a family, shaped as the registry's.
served=$work/served
mkdir -p "$served"
make_archive() { # FAMILY TEXT: the archive of FAMILY, its font file holding TEXT
  local family=$1 root=$work/pack/$1
  rm -rf "$root"
  mkdir -p "$root/package/files"
  printf 'Copyright 2020 The %s Project Authors\n' "$family" >"$root/package/LICENSE"
  printf '{"id": "%s", "family": "%s", "license": {"type": "OFL-1.1"}}\n' "$family" "$family" \
    >"$root/package/metadata.json"
  printf '%s' "$2" >"$root/package/files/$family-latin-wght-normal.woff2"
  tar -czf "$served/fontsource-variable-$family-$version.tgz" -C "$root" package
}
for family in $families; do
  make_archive "$family" "the $family font"
done
(cd "$served" && sha256sum -- *.tgz) >"$work/good.sha256"

# The stand-in npm: "npm pack SPEC" copies the served archive and logs it.
mkdir -p "$work/bin"
cat >"$work/bin/npm" <<EOF
#!/usr/bin/env bash
if [[ \$1 == pack ]]; then
  spec=\${@: -1}
  name=\${spec#@fontsource-variable/}
  echo "\$name" >>"$work/npm.log"
  cp "$served/fontsource-variable-\${name%@*}-\${name##*@}.tgz" .
  exit
fi
echo "https://registry.invalid/"
EOF
chmod +x "$work/bin/npm"

run_step() { # CACHE SUMS: runs the step, its output in $work/out
  : >"$work/npm.log"
  PATH="$work/bin:$PATH" QUENLO_FONT_CACHE=$1 QUENLO_FONT_SUMS=$2 "$step" >"$work/out" 2>&1
}

# Every archive as recorded: each family is fetched once and kept.
cache=$work/cache
run_step "$cache" "$work/good.sha256" || fail "the recorded archives were refused: $(cat "$work/out")"
for family in $families; do
  [[ -f $cache/$family/$family-latin-wght-normal.woff2 ]] || fail "$family was not kept"
done
[[ $(wc -l <"$work/npm.log") -eq $(wc -w <<<"$families") ]] || fail "npm was asked $(wc -l <"$work/npm.log") times"
# Run again: nothing is fetched.
run_step "$cache" "$work/good.sha256" || fail "the second run failed: $(cat "$work/out")"
[[ ! -s $work/npm.log ]] || fail "a second run fetched again: $(cat "$work/npm.log")"

# A cached file that is not its archive's any more (edited, damaged, copied
# in from elsewhere) is taken from the kept archive again, without a fetch;
# a kept archive that is not the recorded one is fetched anew.
font=$cache/lora/lora-latin-wght-normal.woff2
for case in edited removed added archive; do
  case $case in
    edited) printf 'not the lora font' >"$font" ;;
    removed) rm -f "$font" ;;
    added) printf 'a font of nowhere' >"$cache/lora/lora-cyrillic-wght-normal.woff2" ;;
    archive) printf 'not the archive' >"$cache/lora/fontsource-variable-lora-$version.tgz" ;;
  esac
  run_step "$cache" "$work/good.sha256" || fail "$case: the step failed: $(cat "$work/out")"
  [[ $(cat "$font") == "the lora font" ]] || fail "$case: the cache keeps a font that is not the archive's"
  [[ ! -e $cache/lora/lora-cyrillic-wght-normal.woff2 ]] || fail "$case: the cache keeps a file of no archive"
  if [[ $case == archive ]]; then
    [[ $(cat "$work/npm.log") == "lora@$version" ]] || fail "$case: fetched '$(cat "$work/npm.log")', not lora alone"
    grep -qF "the cached archive of lora is not the one recorded" "$work/out" || fail "$case: not said: $(cat "$work/out")"
  else
    [[ ! -s $work/npm.log ]] || fail "$case: fetched $(cat "$work/npm.log") though the kept archive holds it"
    grep -qF "the cached files of lora are not those of its checked archive" "$work/out" || fail "$case: not said: $(cat "$work/out")"
  fi
done

# Cases: what the sums file says of lora, what lora's cache holds before,
# and whether the step must take the archive.
#   altered   the registry serves other bytes than those recorded
#   missing   the sums file has no line for lora
#   newsum    the recorded sum changed: the cached copy came from another archive
fresh=$work/fresh
cp "$served/fontsource-variable-lora-$version.tgz" "$work/lora-as-recorded.tgz"
for case in altered missing newsum; do
  rm -rf "$fresh"
  cp -a "$cache" "$fresh"
  rm -rf "$fresh/lora"
  sums=$work/$case.sha256
  cp "$work/good.sha256" "$sums"
  case $case in
    altered) make_archive lora "another lora" ;;
    missing) sed -i '/-lora-/d' "$sums" ;;
    newsum)
      cp -a "$cache/lora" "$fresh/lora"
      make_archive lora "a lora republished and checked"
      (cd "$served" && sha256sum -- *.tgz) >"$sums"
      ;;
  esac
  status=0
  run_step "$fresh" "$sums" || status=$?
  case $case in
    altered)
      ((status != 0)) || fail "$case: an archive whose sum differs was taken"
      [[ ! -e $fresh/lora ]] || fail "$case: the refused archive left files in the cache"
      grep -qF "refused @fontsource-variable/lora@$version" "$work/out" || fail "$case: the message names no package: $(cat "$work/out")"
      grep -qF "$(grep -- '-lora-' "$work/good.sha256" | cut -d ' ' -f 1)" "$work/out" || fail "$case: the message lacks the recorded sum"
      grep -qF "$(sha256sum "$served"/*-lora-*.tgz | cut -d ' ' -f 1)" "$work/out" || fail "$case: the message lacks the fetched sum"
      ;;
    missing)
      ((status != 0)) || fail "$case: an archive with no recorded sum was taken"
      [[ ! -e $fresh/lora ]] || fail "$case: the unchecked archive left files in the cache"
      grep -qF "records no SHA-256 for fontsource-variable-lora-$version.tgz" "$work/out" || fail "$case: the message does not say what is missing: $(cat "$work/out")"
      ;;
    newsum)
      ((status == 0)) || fail "$case: the newly recorded archive was refused: $(cat "$work/out")"
      [[ $(cat "$work/npm.log") == "lora@$version" ]] || fail "$case: fetched $(cat "$work/npm.log"), not lora alone"
      grep -qF "a lora republished and checked" "$fresh/lora/lora-latin-wght-normal.woff2" || fail "$case: the cache keeps the old archive's font"
      ;;
  esac
  cp "$work/lora-as-recorded.tgz" "$served/fontsource-variable-lora-$version.tgz"
done
echo "the font step takes only the archives whose SHA-256 is recorded"
