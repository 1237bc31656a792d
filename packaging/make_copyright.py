#!/usr/bin/env python3
"""Writes the Debian package's machine-readable copyright file: the project's
own paragraphs (copyright.in), then the paragraph of the program as shipped,
/usr/bin/quenlo, with the copyright holders and licences of the code compiled
into it (from those libraries' own Debian copyright files) and of the font
families it embeds (from each family's licence file and metadata as the font
step fetched them, scripts/setup.d/fonts), and every licence's full text: the
copyright file alone carries every notice those licences ask to be kept, even
where the documentation folder's other files are left out of an install.

usage: make_copyright.py --head copyright.in --compiled-in PACKAGE... --fonts DIR
                         --families NAME... --font-version V --out FILE
"""

import argparse
import json
import os
import re
import sys
import textwrap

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


def paragraphs(text):
    """The paragraphs of a machine-readable copyright file, each a dict of its
    fields (a field's continuation lines kept, without their first space)."""
    out = []
    for block in re.split(r"\n[ \t]*\n", text.strip("\n")):
        fields = {}
        name = None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line[1:]
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields:
            out.append(fields)
    return out


def compiled_in(package, root="/usr/share/doc"):
    """(upstream name, copyright lines, licence expression, {licence: text})
    of a library whose code is compiled in: the paragraphs of its package's
    copyright file that cover all of it or its headers (not its tests, tools,
    documentation or Debian packaging)."""
    path = os.path.join(root, package, "copyright")
    with open(path, encoding="utf-8") as file:
        parts = paragraphs(file.read())
    if not parts or "Format" not in parts[0]:
        raise ValueError(f"{path}: not a machine-readable copyright file")
    name = parts[0].get("Upstream-Name", package)
    holders = []
    licences = []
    texts = {}
    for part in parts[1:]:
        if "Files" in part:
            patterns = part["Files"].split()
            if not any(p == "*" or p.startswith("include/") for p in patterns):
                continue
            for line in part.get("Copyright", "").split("\n"):
                line = line.strip()
                if line and line not in holders:
                    holders.append(line)
            licence = part.get("License", "").split("\n")[0].strip()
            if licence and licence not in licences:
                licences.append(licence)
        elif "License" in part:
            head, _, body = part["License"].partition("\n")
            if body.strip():
                texts[head.strip()] = body
    if not holders or not licences:
        raise ValueError(f"{path}: no paragraph covers the library's code")
    expression = " and ".join(licences)
    for licence in re.split(r"\s+(?:and|or)\s+", expression):
        if licence not in texts:
            raise ValueError(f"{path}: no text of the licence {licence}")
    return name, holders, expression, texts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--head", required=True)
    parser.add_argument("--compiled-in", nargs="*", default=[],
                        help="Debian packages whose code is compiled into the program")
    parser.add_argument("--fonts", required=True, help="the font cache: one folder per family")
    parser.add_argument("--families", nargs="+", required=True)
    parser.add_argument("--font-version", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    with open(args.head, encoding="utf-8") as file:
        head = file.read().rstrip("\n") + "\n"
    own = re.search(r"^Copyright:[ \t]*(.+)$", head.split("\n\n", 1)[-1], re.M)
    holders = [own.group(1).strip()] if own else []
    licences = ["GPL-3+"]
    texts = {}
    libraries = []
    for package in args.compiled_in:
        try:
            name, lines, expression, found = compiled_in(package)
        except (OSError, ValueError) as error:
            print(f"copyright: {error}", file=sys.stderr)
            return 1
        holders += [line for line in lines if line not in holders]
        for licence in re.split(r"\s+and\s+", expression):
            if licence not in licences:
                licences.append(licence)
        for licence, text in found.items():
            texts.setdefault(licence, text)
        libraries.append(f"{name} ({package}, {expression})")

    ofl_texts = set()
    names = []
    for family in sorted(args.families):
        try:
            name, notices, package, text = family_notice(os.path.join(args.fonts, family))
        except (OSError, ValueError, KeyError) as error:
            print(f"copyright: {error}", file=sys.stderr)
            return 1
        ofl_texts.add(text)
        holders += [notice for notice in notices if notice not in holders]
        names.append(name)
    if len(ofl_texts) > 1:
        print("copyright: the families' licence texts differ", file=sys.stderr)
        return 1
    if ofl_texts:
        licences.append("OFL-1.1")

    comment = "The program as shipped."
    if libraries:
        listed = ", ".join(libraries[:-1]) + " and " + libraries[-1] if len(libraries) > 1 \
            else libraries[0]
        comment += " It compiles in the code of " + listed + "."
    if names:
        comment += (" It embeds the font families " + ", ".join(names) +
                    f" (OFL-1.1), fetched from the npm registry as @fontsource-variable/<family> "
                    f"{args.font_version} by scripts/setup.d/fonts.")
    comment += (" The libraries it links, each with its own copyright file, are listed in"
                " /usr/share/quenlo/THIRD-PARTY-NOTICES.txt.")
    wrapped = textwrap.wrap(comment, 76, break_on_hyphens=False, break_long_words=False)
    program = ("Files: usr/bin/quenlo\n"
               f"Copyright: {holders[0]}\n" + "".join(f" {line}\n" for line in holders[1:]) +
               "License: " + " and ".join(licences) + "\n"
               f"Comment: {wrapped[0]}\n" + "".join(f" {line}\n" for line in wrapped[1:]))

    parts = [head, program]
    parts.append("License: GPL-3+\n" + field_text(GPL_3))
    for licence in licences[1:]:
        if licence == "OFL-1.1":
            parts.append("License: OFL-1.1\n" + field_text(ofl_texts.pop()))
        elif licence in texts:
            parts.append(f"License: {licence}\n" + field_text(texts[licence]))
    with open(args.out, "w", encoding="utf-8") as file:
        file.write("\n".join(parts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
