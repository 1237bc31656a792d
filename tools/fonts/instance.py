#!/usr/bin/python3
"""Makes a static TrueType instance of a variable font for the editable text
fields (Qt's text editors take a QFont, which cannot set variation axes).

usage: instance.py SOURCE.woff2 NOTICE OUTPUT.ttf FAMILY wght=400 [opsz=14]

The instance gets the family name FAMILY (kept apart from any installed font
of the same design) and the usual style name of its weight ("SemiBold" at
600): Qt asks the system faces that stand in for other scripts for the style
its own face matched, so an instance called "Regular" at 600 drew Japanese in
a regular face beside its semi-bold Latin.

An instance is a Modified Version under the Open Font License, which lets no
Modified Version use a Reserved Font Name: NOTICE is the family's licence
file, and an instance whose names hold a name it reserves is refused.

Its time stamp (head.modified) is SOURCE_DATE_EPOCH when that is set, else
the source's own, so that two builds make the same bytes.
"""
import os
import re
import sys

from fontTools.ttLib import TTFont
from fontTools.varLib import instancer


def style_of(weight):
    """The usual style name of a wght value."""
    for limit, name in ((350, "Light"), (450, "Regular"), (550, "Medium"),
                        (650, "SemiBold"), (750, "Bold")):
        if weight < limit:
            return name
    return "ExtraBold"


# The name records that name the font (family, unique id, full name,
# PostScript name, typographic and compatible names, variation prefix).
NAMING_IDS = (1, 3, 4, 6, 16, 17, 18, 21, 22, 25)


def reserved_names(notice):
    """The Reserved Font Names a licence file declares ('with Reserved Font
    Name "Lora"', 'Reserved Font Names "A" and "B"')."""
    names = []
    for match in re.finditer(r'Reserved Font Names?\s+((?:"[^"\n]+"(?:\s*,\s*|\s+and\s+)?)+)',
                             notice):
        for name in re.findall(r'"([^"\n]+)"', match.group(1)):
            if name not in names:
                names.append(name)
    return names


def main(argv):
    if len(argv) < 6:
        print(__doc__, file=sys.stderr)
        return 2
    source, notice_path, output, family = argv[1], argv[2], argv[3], argv[4]
    with open(notice_path, encoding="utf-8") as file:
        reserved = reserved_names(file.read())
    axes = {}
    for spec in argv[5:]:
        tag, _, value = spec.partition("=")
        axes[tag] = float(value)
    font = TTFont(source)
    present = {axis.axisTag: axis for axis in font["fvar"].axes}
    location = {}
    for tag, axis in present.items():
        # Pin every axis: a requested value is clamped to the axis range,
        # the others sit at their defaults.
        value = axes.get(tag, axis.defaultValue)
        location[tag] = min(max(value, axis.minValue), axis.maxValue)
    static = instancer.instantiateVariableFont(font, location, updateFontNames=False)
    names = static["name"]
    for name_id in NAMING_IDS:
        names.removeNames(nameID=name_id)
    style = style_of(location.get("wght", 400))
    postscript = "".join(ch for ch in family if ch.isalnum()) + "-" + style
    for name_id, text in ((1, family), (2, style), (3, postscript),
                          (4, family), (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    for record in names.names:
        if record.nameID not in NAMING_IDS:
            continue
        text = record.toUnicode().casefold()
        for name in reserved:
            if name.casefold() in text:
                print(f"instance.py: {output}: the name \"{record.toUnicode()}\" holds the "
                      f"Reserved Font Name \"{name}\" of {notice_path}; a modified font may "
                      "not use it", file=sys.stderr)
                return 1
    if "SOURCE_DATE_EPOCH" not in os.environ:
        # fontTools stamps the time of the save unless told to keep the
        # source's (with SOURCE_DATE_EPOCH it stamps that).
        static.recalcTimestamp = False
    static.flavor = None
    static.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
