#!/usr/bin/env bash
# The user interface's folders keep their layering (src/ui/README.md): a
# window's folder includes only its own files, the folders below the windows
# and the core's interfaces at src/ui's top level; the top level includes
# only its own files and the folders below the windows; the folders below
# include only those under them. Prints every include that breaks the rule.
#
#   tests/ui/layout_test.sh SOURCE_DIR
set -uo pipefail
ui=${1:?the source folder}/src/ui

# What each folder may include beside its own files; "top" is src/ui's top
# level.
declare -A may=(
  [creature]="top design layer typography window"
  [pocket]="top design layer typography window"
  [detail]="top design layer typography window"
  [surroundings]="top design layer typography window"
  [frame_link]="top"
  [top]="design layer typography window"
  [design]="layer typography window"
  [layer]="typography"
  [typography]=""
  [window]=""
)

# Prints what breaks the rule among the includes of `files` in `folder`.
check() {
  local folder=$1
  shift
  local line file path target
  while IFS= read -r line; do
    file=${line%%:*}
    path=${line#*#include \"ui/}
    path=${path%\"}
    if [[ $path == */* ]]; then
      target=${path%%/*}
    else
      target=top
    fi
    [[ $target == "$folder" ]] && continue
    if [[ " ${may[$folder]} " != *" $target "* ]]; then
      if [[ $target == top ]]; then
        echo "${file#"$ui"/}: includes ui/$path at the top level, which $folder/ may not"
      else
        echo "${file#"$ui"/}: includes ui/$target/, which ${folder/#top/the top level} may not"
      fi
      broken=1
    fi
  done < <(grep -Ho '#include "ui/[^"]*"' "$@")
}

broken=0
for dir in "$ui"/*/; do
  folder=$(basename "$dir")
  if [[ ! -v may[$folder] || $folder == top ]]; then
    echo "src/ui/$folder: a folder the layout does not name (add it to src/ui/README.md and here)"
    broken=1
    continue
  fi
  mapfile -t files < <(find "$dir" -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' -o -name '*.in' \))
  ((${#files[@]})) && check "$folder" "${files[@]}"
done
mapfile -t files < <(find "$ui" -maxdepth 1 -type f \( -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' -o -name '*.in' \))
((${#files[@]})) && check top "${files[@]}"
exit $broken
