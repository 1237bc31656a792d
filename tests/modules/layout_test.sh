#!/usr/bin/env bash
# The modules' folders keep their layering (src/modules/README.md): the
# shared folders below the modules include no module's folder, and a module
# includes another's only where the README says. Prints every include that
# breaks the rule.
#
#   tests/modules/layout_test.sh SOURCE_DIR
set -uo pipefail
modules=${1:?the source folder}/src/modules

# What each folder may include beside its own files, the folders every module
# may take (below) and clocks.hpp.
below="sensing access"
declare -A may=(
  [sensing]=""
  [access]=""
  [claude_accounts]=""
  [agents]="claude_accounts"
  [brain]="claude_accounts watches"
  [apps]="games"
  [clipboard]="agenda games"
  [keep_awake]="battery"
  [reminders]="agenda"
  [system]="battery network"
)
# Modules that take nothing of another module.
plain="agenda battery calls creature disk focus games licences login music network note presence
  report shelf timer updates watches"
for folder in $plain; do
  may[$folder]=""
done

broken=0
for dir in "$modules"/*/; do
  folder=$(basename "$dir")
  if [[ ! -v may[$folder] ]]; then
    echo "src/modules/$folder: a folder the layering does not name (add it to src/modules/README.md and here)"
    broken=1
    continue
  fi
  allowed=" ${may[$folder]} "
  case $folder in
    sensing | access | claude_accounts) ;;
    *) allowed+="$below " ;;
  esac
  while IFS= read -r line; do
    file=${line%%:*}
    path=${line#*#include \"modules/}
    path=${path%\"}
    if [[ $path != */* ]]; then
      [[ $path == clocks.hpp ]] && continue
      echo "${file#"$modules"/}: includes modules/$path, which no module may"
      broken=1
      continue
    fi
    target=${path%%/*}
    [[ $target == "$folder" ]] && continue
    if [[ $allowed != *" $target "* ]]; then
      echo "${file#"$modules"/}: includes modules/$target/, which $folder/ may not"
      broken=1
    fi
  done < <(grep -rHo '#include "modules/[^"]*"' "$dir")
done
exit $broken
