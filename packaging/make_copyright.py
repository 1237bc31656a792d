#!/usr/bin/env python3
"""Writes the Debian package's machine-readable copyright file: the project's
own paragraphs (copyright.in), then one paragraph for each font family the
program embeds, from the family's own licence file and metadata as the font
step fetched them (scripts/setup.d/fonts), and the licences' texts.

usage: make_copyright.py --head copyright.in --fonts DIR --families NAME... --out FILE
"""

import argparse
import json
import os
import re
import sys

GPL_3 = """\
This program is free software: you can redistribute it and/or modify it
under the terms of the GNU General Public License as published by the Free
Software Foundation, either version 3 of the License, or (at your option)
any later version.

This program is distributed in the hope that it will be useful, but WITHOUT
ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or
FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for
more details.

You should have received a copy of the GNU General Public License along
with this program. If not, see <https://www.gnu.org/licenses/>.

On Debian systems, the complete text of the GNU General Public License
version 3 can be found in "/usr/share/common-licenses/GPL-3".
"""

# Where a licence file's own text starts, after the family's copyright lines.
OFL_START = "SIL OPEN FONT LICENSE Version 1.1"


def field_text(text):
    """`text` as the continuation lines of a field: each line indented by one
    space, an empty line written " ."."""
    lines = text.rstrip("\n").split("\n")
    return "".join(f" {line.rstrip()}\n" if line.strip() else " .\n" for line in lines)


def family_notice(folder):
    """(family name, copyright lines, npm package, licence text) of one fetched family."""
    with open(os.path.join(folder, "metadata.json"), encoding="utf-8") as file:
        metadata = json.load(file)
    with open(os.path.join(folder, "LICENSE"), encoding="utf-8") as file:
        licence = file.read()
    if metadata.get("license", {}).get("type") != "OFL-1.1" or OFL_START not in licence:
        raise ValueError(f"{folder}: not under the SIL Open Font License 1.1")
    first = licence.split("\n", 1)[0].strip()
    # The first line repeats the notice for the italic file ("X-Italic[wght].ttf:
    # Copyright ..."): one line each.
    notices = [part.strip() for part in re.split(r"\s(?=\S+\.ttf: )", first) if part.strip()]
    if not notices or not all("Copyright" in notice for notice in notices):
        raise ValueError(f"{folder}: no copyright notice on the licence's first line")
    text = licence[licence.index(OFL_START):]
    return metadata["family"], notices, metadata["id"], text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--head", required=True)
    parser.add_argument("--fonts", required=True, help="the font cache: one folder per family")
    parser.add_argument("--families", nargs="+", required=True)
    parser.add_argument("--font-version", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    with open(args.head, encoding="utf-8") as file:
        parts = [file.read().rstrip("\n") + "\n"]
    ofl_texts = set()
    for family in sorted(args.families):
        try:
            name, notices, package, text = family_notice(os.path.join(args.fonts, family))
        except (OSError, ValueError, KeyError) as error:
            print(f"copyright: {error}", file=sys.stderr)
            return 1
        ofl_texts.add(text)
        parts.append(
            f"Files: .cache/fonts/{family}/*\n"
            f"Copyright: {notices[0]}\n" + "".join(f" {notice}\n" for notice in notices[1:]) +
            "License: OFL-1.1\n"
            f"Comment: The {name} font, fetched from the npm registry as\n"
            f" @fontsource-variable/{package} {args.font_version} by scripts/setup.d/fonts and\n"
            " embedded in /usr/bin/quenlo.\n")
    if len(ofl_texts) > 1:
        print("copyright: the families' licence texts differ", file=sys.stderr)
        return 1
    parts.append("License: GPL-3+\n" + field_text(GPL_3))
    if ofl_texts:
        parts.append("License: OFL-1.1\n" + field_text(ofl_texts.pop()))
    with open(args.out, "w", encoding="utf-8") as file:
        file.write("\n".join(parts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
