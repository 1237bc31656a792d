#!/usr/bin/env bash
# The user interface's folders keep their layering (src/ui/README.md): a
# window's folder includes only its own files, the folders below the windows
# and the core's interfaces at src/ui's top level; the folders below include
# only those under them. Prints every include that breaks the rule.
#
#   tests/ui/layout_test.sh SOURCE_DIR
set -uo pipefail
ui=${1:?the source folder}/src/ui

declare -A may=(
  [creature]="design layer typography window"
  [pocket]="design layer typography window"
  [detail]="design layer typography window"
  [surroundings]="design layer typography window"
  [design]="layer typography window"
  [layer]="typography"
  [typography]=""
  [window]=""
  [frame_link]=""
)

broken=0
for dir in "$ui"/*/; do
  folder=$(basename "$dir")
  if [[ ! -v may[$folder] ]]; then
    echo "src/ui/$folder: a folder the layout does not name (add it to src/ui/README.md and here)"
    broken=1
    continue
  fi
  while IFS= read -r line; do
    file=${line%%:*}
    path=${line#*#include \"ui/}
    path=${path%\"}
    [[ $path == */* ]] || continue  # the core's interfaces at the top level
    target=${path%%/*}
    [[ $target == "$folder" ]] && continue
    if [[ " ${may[$folder]} " != *" $target "* ]]; then
      echo "${file#"$ui"/}: includes ui/$target/, which $folder/ may not"
      broken=1
    fi
  done < <(grep -rHo '#include "ui/[^"]*"' "$dir")
done
exit $broken
