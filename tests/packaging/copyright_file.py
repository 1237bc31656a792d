#!/usr/bin/python3
"""The package's machine-readable copyright file as a Debian packager reads
it: every licence short name is the one the format (and SPDX) gives, every
licence text keeps its paragraph breaks (" ." lines), and the program's
paragraph says which embedded font families the build modifies.

usage: copyright_file.py COPYRIGHT MODIFIED_FAMILY_NAME...
"""
import re
import sys

# The short names of the copyright format 1.0, by their stem; where the stem
# names one text, the versions it has.
STEMS = {
    "Apache": None, "Artistic": None, "BSD-2-clause": None, "BSD-3-clause": None,
    "BSD-4-clause": None, "ISC": None, "CC-BY": None, "CC-BY-SA": None, "CC-BY-ND": None,
    "CC-BY-NC": None, "CC-BY-NC-SA": None, "CC-BY-NC-ND": None, "CC0": ("1.0",), "CDDL": None,
    "CPL": None, "EFL": None, "Expat": None, "GPL": None, "LGPL": None, "GFDL": None,
    "GFDL-NIV": None, "LPPL": None, "MPL": None, "Perl": None, "Python": None, "QPL": None,
    "W3C": None, "Zlib": None, "Zope": None,
    # Named by SPDX, as the format allows.
    "BSL": ("1.0",), "OFL": ("1.0", "1.1"),
}


def short_names(expression):
    """The short names of a License field's first line ("A and B-2+ with X
    exception")."""
    expression = re.sub(r"\s+with\s+\S+\s+exception", "", expression)
    return [name for name in re.split(r"\s*,?\s+(?:and|or)\s+", expression.strip()) if name]


def name_fault(name):
    """Why `name` is not a short name of the format, or None."""
    match = re.fullmatch(r"(.+?)(?:-([0-9][0-9.]*))?(\+)?", name)
    stem, version = match.group(1), match.group(2)
    folded = {key.casefold(): key for key in STEMS}
    if stem.casefold() not in folded:
        return f"{name}: no short name of the format"
    versions = STEMS[folded[stem.casefold()]]
    if versions and version not in versions:
        return f"{name}: the format names it {stem}-{' or '.join(versions)}"
    return None


def main(argv):
    with open(argv[1], encoding="utf-8") as file:
        text = file.read()
    modified = argv[2:]
    faults = []
    paragraphs = [p for p in re.split(r"\n\s*\n", text) if p.strip()]
    for paragraph in paragraphs:
        lines = paragraph.split("\n")
        fields = [(i, line) for i, line in enumerate(lines) if re.match(r"^[A-Za-z-]+:", line)]
        for index, line in fields:
            if not line.startswith("License:"):
                continue
            first = line[len("License:"):].strip()
            for name in short_names(first):
                fault = name_fault(name)
                if fault:
                    faults.append(fault)
            # A standalone licence paragraph: its text follows.
            if len(fields) == 1 and lines[0].startswith("License:"):
                body = lines[1:]
                if len(body) > 12 and not any(line.strip() == "." for line in body):
                    faults.append(f"the text of {first} ({len(body)} lines) has no paragraph "
                                  "break: its \" .\" lines are lost")
    program = next((p for p in paragraphs if p.startswith("Files: usr/bin/quenlo")), "")
    comment = " ".join(line.strip() for line in
                       program.split("Comment:", 1)[-1].split("\n")) if program else ""
    said = re.search(r"Of these, (.*?) (?:is|are) modified", comment)
    for family in modified:
        if not said or family not in said.group(1):
            faults.append(f"the program's paragraph does not say that {family} is modified")
    for fault in faults:
        print("FAIL:", fault)
    if faults:
        return 1
    print(f"{len(paragraphs)} paragraphs; every licence by its short name with its breaks; "
          f"modified: {', '.join(modified)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
