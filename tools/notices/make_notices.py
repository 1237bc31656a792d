#!/usr/bin/env python3
"""Writes the third-party notices of the program: every Debian package whose
libraries the program links or loads, or whose code it compiles in, grouped by
source package, with the package's copyright file; then every font family the
program embeds, with its licence text.

The libraries come from the built program itself (ldd) and from the Qt
plugins it loads at run time, so the notices follow what is really shipped.
The file format is read back by the licences module (src/modules/licences).
"""

import argparse
import json
import os
import re
import subprocess
import sys

RULE = "=" * 78


def ldd(path):
    """The shared libraries `path` needs, as ldd resolves them."""
    out = subprocess.run(["ldd", path], check=True, capture_output=True, text=True).stdout
    libraries = []
    for line in out.splitlines():
        match = re.search(r"=>\s+(/\S+)", line) or re.match(r"\s*(/\S+)\s+\(", line)
        if match:
            libraries.append(match.group(1))
    return libraries


def candidates_of(path):
    """The names dpkg may know `path` by (merged /usr paths tried both ways)."""
    candidates = [path, os.path.realpath(path)]
    for candidate in list(candidates):
        if candidate.startswith("/usr/"):
            candidates.append(candidate[len("/usr"):])
        else:
            candidates.append("/usr" + candidate)
    return candidates


def owners(paths):
    """The package that installed each of `paths` (None where none did), asked
    of dpkg once for all of them: one query a library took half a minute."""
    candidates = {path: candidates_of(path) for path in paths}
    asked = sorted({c for names in candidates.values() for c in names})
    known = {}
    if asked:
        # Exits 1 when some name is unknown; the known ones are still listed.
        out = subprocess.run(["dpkg-query", "-S", *asked], capture_output=True, text=True).stdout
        for line in out.splitlines():
            if line.startswith("diversion ") or ": " not in line:
                continue
            package, name = line.split(": ", 1)
            known.setdefault(name.strip(), package.split(",")[0].split(":")[0].strip())
    return {path: next((known[c] for c in names if c in known), None)
            for path, names in candidates.items()}


def described(packages):
    """(package, source, version) of each installed package."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f=${Package}\t${source:Package}\t${Version}\n", *packages],
        check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        package, source, version = line.split("\t")
        rows.append((package, source or package, version))
    return rows


def licences_of(text):
    """The licence names a machine-readable copyright file gives, in order."""
    names = []
    if not text.startswith("Format:"):
        return names
    for paragraph in re.split(r"\n\s*\n", text):
        if not re.search(r"^Files:", paragraph, re.M):
            continue
        match = re.search(r"^License:[ \t]*(.+)$", paragraph, re.M)
        if match and match.group(1).strip() not in names:
            names.append(match.group(1).strip())
    return names


def header(kind, name, version, licence, packages):
    lines = [RULE, f"{kind}: {name}"]
    if version:
        lines.append(f"Version: {version}")
    lines.append(f"Licence: {licence}")
    if packages:
        lines.append("Packages: " + ", ".join(packages))
    lines.append(RULE)
    return "\n".join(lines) + "\n\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--loaded", nargs="*", default=[],
                        help="libraries the program loads at run time")
    parser.add_argument("--compiled-in", nargs="*", default=[],
                        help="packages whose code is compiled into the program")
    parser.add_argument("--fonts", required=True, help="the font cache: one folder per family")
    parser.add_argument("--families", nargs="+", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    libraries = set(ldd(args.program))
    for loaded in args.loaded:
        if os.path.exists(loaded):
            libraries.add(loaded)
            libraries.update(ldd(loaded))
    packages = set(args.compiled_in)
    strays = []
    owned = owners(sorted(libraries))
    for library in sorted(libraries):
        package = owned[library]
        if package is None:
            print(f"notices: no package owns {library}; its licence must be added by hand",
                  file=sys.stderr)
            strays.append(library)
        else:
            packages.add(package)

    groups = {}
    for package, source, version in described(sorted(packages)):
        group = groups.setdefault(source, {"version": version, "packages": []})
        group["packages"].append(package)

    parts = []
    for source in sorted(groups):
        group = groups[source]
        texts = []
        for package in group["packages"]:
            path = f"/usr/share/doc/{package}/copyright"
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as file:
                    text = file.read().rstrip() + "\n"
                if text not in texts:
                    texts.append(text)
        if not texts:
            print(f"notices: no copyright file for {', '.join(group['packages'])}",
                  file=sys.stderr)
            texts.append("No copyright file of this package was found on the machine that built\n"
                         "this copy; see /usr/share/doc/<package>/copyright on a Debian system.\n")
        names = []
        for text in texts:
            names += [name for name in licences_of(text) if name not in names]
        licence = ", ".join(names) if names else "see the text below"
        parts.append(header("Library", source, group["version"], licence, group["packages"]) +
                     "\n".join(texts))

    for stray in strays:
        parts.append(header("Library", os.path.basename(stray), "", "unknown", []) +
                     f"{stray} is not from a Debian package of the machine that built this copy.\n")

    for family in args.families:
        folder = os.path.join(args.fonts, family)
        with open(os.path.join(folder, "metadata.json"), encoding="utf-8") as file:
            meta = json.load(file)
        with open(os.path.join(folder, "LICENSE"), encoding="utf-8", errors="replace") as file:
            text = file.read().rstrip() + "\n"
        version = meta.get("version", "")
        licence = meta.get("license", {}).get("type", "see the text below")
        parts.append(header("Font", meta.get("family", family), version, licence, []) + text)

    intro = (f"Third-party notices of Quenlo {args.version}\n\n"
             "Quenlo is made with the free software and fonts below. Each keeps its own licence;\n"
             "its copyright notices and licence texts follow.\n\n")
    text = intro + "\n".join(parts)
    temporary = args.out + ".tmp"
    with open(temporary, "w", encoding="utf-8") as file:
        file.write(text)
    os.replace(temporary, args.out)


if __name__ == "__main__":
    main()
