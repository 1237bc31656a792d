#!/usr/bin/python3
"""Makes a static TrueType instance of a variable font for the editable text
fields (Qt's text editors take a QFont, which cannot set variation axes).

usage: instance.py SOURCE.woff2 OUTPUT.ttf FAMILY wght=400 [opsz=14]

The instance gets the family name FAMILY (kept apart from any installed font
of the same design) and the usual style name of its weight ("SemiBold" at
600): Qt asks the system faces that stand in for other scripts for the style
its own face matched, so an instance called "Regular" at 600 drew Japanese in
a regular face beside its semi-bold Latin.
"""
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


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    source, output, family = argv[1], argv[2], argv[3]
    axes = {}
    for spec in argv[4:]:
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
    for record in list(names.names):
        if record.nameID in (16, 17, 21, 22, 25):
            names.removeNames(nameID=record.nameID)
    style = style_of(location.get("wght", 400))
    postscript = "".join(ch for ch in family if ch.isalnum()) + "-" + style
    for name_id, text in ((1, family), (2, style), (3, postscript),
                          (4, family), (6, postscript)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    static.flavor = None
    static.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
