#!/usr/bin/env python3
"""The metainfo's screenshots: at least one, one of them the default, each with
an English and a French caption, and each image a PNG of this repository
(its address under the homepage's raw files, main branch) of the width and
height the metainfo gives.

usage: metainfo_screenshots.py METAINFO SOURCE_DIR
"""

import os
import struct
import sys
import xml.etree.ElementTree as ElementTree

LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def problems(metainfo, source):
    root = ElementTree.parse(metainfo).getroot()
    homepage = root.findtext("url[@type='homepage']")
    if not homepage:
        yield "no homepage"
        return
    raw = homepage.rstrip("/") + "/raw/main/"
    shots = root.findall("screenshots/screenshot")
    if not shots:
        yield "no screenshot"
    if sum(shot.get("type") == "default" for shot in shots) != 1:
        yield "not exactly one default screenshot"
    for shot in shots:
        captions = {caption.get(LANG, "en") for caption in shot.findall("caption")}
        if captions != {"en", "fr"}:
            yield f"a screenshot's captions are in {sorted(captions)}, not en and fr"
        for image in shot.findall("image"):
            url = (image.text or "").strip()
            if not url.startswith(raw):
                yield f"{url} is not under {raw}"
                continue
            path = os.path.join(source, url[len(raw):])
            size = png_size(path) if os.path.isfile(path) else None
            if size is None:
                yield f"{url}: {path} is not a PNG of the repository"
                continue
            given = (int(image.get("width", "0")), int(image.get("height", "0")))
            if given != size:
                yield f"{url} is {size[0]} x {size[1]}, the metainfo says {given[0]} x {given[1]}"


def main():
    found = list(problems(sys.argv[1], sys.argv[2]))
    for problem in found:
        print(f"FAIL: {problem}", file=sys.stderr)
    if not found:
        print("every screenshot is a picture of the repository")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
