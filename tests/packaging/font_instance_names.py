#!/usr/bin/python3
"""The static font instances the build makes for the editable fields are
modified fonts: none may carry, in any record that names it, a Reserved Font
Name that its family's licence declares (the Open Font License keeps it for
the original), and each is named as the program's own ("Quenlo Edit ...").

usage: font_instance_names.py INSTANCES_DIR FONT_CACHE
"""
import os
import re
import sys

from fontTools.ttLib import TTFont

# Family, unique id, full name, PostScript name, typographic and compatible
# full names, WWS family, variations PostScript prefix.
NAMING_IDS = (1, 3, 4, 6, 16, 17, 18, 21, 22, 25)
SUBSETS = ("latin-ext", "latin", "vietnamese")


def reserved(licence):
    """Every quoted name that follows "Reserved Font Name(s)" on a line."""
    names = []
    for line in licence.splitlines():
        for match in re.finditer(r'Reserved Font Names?\s+(.*)', line):
            names += re.findall(r'"([^"]+)"', match.group(1))
    return sorted(set(names))


def family_of(file_name):
    """The family key of an instance file ("lora-latin-ext-600.ttf": "lora")."""
    stem = file_name[:-len(".ttf")].rsplit("-", 1)[0]
    for subset in SUBSETS:
        if stem.endswith("-" + subset):
            return stem[:-len(subset) - 1]
    raise ValueError(f"{file_name}: no subset in its name")


def main(argv):
    folder, cache = argv[1], argv[2]
    files = sorted(name for name in os.listdir(folder) if name.endswith(".ttf"))
    if not files:
        print(f"FAIL: no font instance in {folder}")
        return 1
    faults = []
    checked = set()
    for name in files:
        family = family_of(name)
        with open(os.path.join(cache, family, "LICENSE"), encoding="utf-8") as file:
            names = reserved(file.read())
        checked.update((family, n) for n in names)
        font = TTFont(os.path.join(folder, name))
        for record in font["name"].names:
            if record.nameID not in NAMING_IDS:
                continue
            text = record.toUnicode()
            if record.nameID in (1, 4) and not text.startswith("Quenlo Edit"):
                faults.append(f"{name}: name {record.nameID} is \"{text}\", not the program's own")
            for word in names:
                if word.casefold() in text.casefold():
                    faults.append(f"{name}: name {record.nameID} \"{text}\" holds the Reserved "
                                  f"Font Name \"{word}\" of {family}")
    for fault in dict.fromkeys(faults):
        print("FAIL:", fault)
    if faults:
        return 1
    print(f"{len(files)} instances carry no Reserved Font Name "
          f"({', '.join(sorted(f'{n} ({f})' for f, n in checked)) or 'none declared'})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
