"""Makes the two interface faces in assets/fonts from Debian's font packages.

The text face is Noto Sans CJK SC Bold, cut down to the glyph list of the interface: the printable ASCII
range and every character of 128 or above in src/ui/texts.hpp, the file that holds every text the game
draws. The hero face is Lato Black Italic, copied as it is. Nothing is done when the texts, the source
fonts and this tool are unchanged since the last run.
"""

import hashlib
import os
import shutil
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEXTS = os.path.join(ROOT, "src", "ui", "texts.hpp")
OUT = os.path.join(ROOT, "assets", "fonts")
TEXT_FACE = os.path.join(OUT, "QuendleSans-Bold.ttf")
HERO_FACE = os.path.join(OUT, "Montserrat-BlackItalic.ttf")
STAMP = os.path.join(OUT, ".stamp")

NOTO = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
NOTO_FAMILY = "Noto Sans CJK SC"
LATO = "/usr/share/fonts/truetype/lato/Lato-BlackItalic.ttf"
# Both faces are under the SIL Open Font License, whose terms travel with every copy of them.
LICENCES = (("/usr/share/doc/fonts-noto-cjk/copyright", "QuendleSans-Bold.LICENSE.txt"),
            ("/usr/share/doc/fonts-lato/copyright", "Montserrat-BlackItalic.LICENSE.txt"))


def die(message):
    sys.stderr.write("fonts: %s\n" % message)
    sys.exit(1)


def glyph_list(text):
    """Code points 32 to 126, then every code point of 128 or above in the text, sorted, no repeats."""
    return list(range(32, 127)) + sorted({ord(c) for c in text if ord(c) >= 128})


def file_key(path):
    info = os.stat(path)
    return "%s:%d:%d" % (path, info.st_size, info.st_mtime_ns)


def stamp_for(glyphs):
    digest = hashlib.sha256()
    digest.update(",".join(map(str, glyphs)).encode())
    for path in (NOTO, LATO, os.path.abspath(__file__)):
        digest.update(file_key(path).encode())
    return digest.hexdigest()


def pick_face(collection_path, family):
    from fontTools.ttLib import TTCollection

    collection = TTCollection(collection_path, lazy=True)
    for index, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == family:
            return index
    die("%s holds no face named %s" % (collection_path, family))


def make_text_face(glyphs, into):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    options.font_number = pick_face(NOTO, NOTO_FAMILY)
    options.hinting = False
    options.desubroutinize = True
    options.layout_features = []
    options.notdef_outline = True
    font = subset.load_font(NOTO, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=glyphs)
    cutter.subset(font)
    subset.save_font(font, into, options)

    covered = TTFont(into)["cmap"].getBestCmap() or {}
    missing = [cp for cp in glyphs if cp not in covered]
    if missing:
        os.remove(into)
        die("%s has no glyph for %s" % (NOTO, " ".join("U+%04X" % cp for cp in missing)))


def main():
    for path in (NOTO, LATO):
        if not os.path.isfile(path):
            die("%s is missing: install fonts-noto-cjk and fonts-lato" % path)
    with open(TEXTS, encoding="utf-8") as f:
        glyphs = glyph_list(f.read())

    os.makedirs(OUT, exist_ok=True)
    for source, name in LICENCES:
        if os.path.isfile(source):
            shutil.copyfile(source, os.path.join(OUT, name))

    stamp = stamp_for(glyphs)
    try:
        with open(STAMP) as f:
            if f.read().strip() == stamp and os.path.isfile(TEXT_FACE) and os.path.isfile(HERO_FACE):
                return
    except OSError:
        pass

    scratch = TEXT_FACE + ".tmp"
    make_text_face(glyphs, scratch)
    os.replace(scratch, TEXT_FACE)
    shutil.copyfile(LATO, HERO_FACE + ".tmp")
    os.replace(HERO_FACE + ".tmp", HERO_FACE)
    with open(STAMP + ".tmp", "w") as f:
        f.write(stamp + "\n")
    os.replace(STAMP + ".tmp", STAMP)
    print("fonts: %d glyphs in %s" % (len(glyphs), os.path.relpath(TEXT_FACE, ROOT)))


if __name__ == "__main__":
    main()
