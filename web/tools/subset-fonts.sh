#!/usr/bin/env bash
# Makes the page's web fonts from the fonts the native build ships (assets/fonts): DejaVu Sans and
# DejaVu Sans Bold cut down to the Latin letters, punctuation and symbols that texts of the game and
# its levels use, as WOFF2. Characters outside them fall back to the device's own fonts; one that
# no font of the device has is drawn as the face's missing-glyph box, kept for that, rather than
# left out of a player's name.
# Hinting is left out: phone screens are dense enough not to need it, and it triples the size.
# Only the layout features a browser applies unasked are kept (kerning and the standard ligatures,
# fonttools' default set), as are the short names; the licence travels beside the fonts. The
# stylistic sets, the long licence text in the name table and the MATH table drew nothing here.
# Needs Debian's fonttools and python3-brotli. The results are committed: the build does not run this.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/web/page/fonts
# Basic Latin, the common punctuation (dashes, quotes, bullet, ellipsis), the euro and trade mark
# signs, the plain arrows, a few geometric shapes (the tutorial draws its ring with one, the solved
# screen its arrow with another) and a tick and a cross. The regular face adds Latin-1's letters:
# players' names, with the western accents, are drawn in it (with the ordinal signs of "Mª" and the
# middle dot of "l·l"; Latin-1's other signs, like any other script, fall back). The
# bold face draws only the game's own labels and the player's own row of a board ("You"), which
# use none of them.
common="U+0020-007E,U+2013-2014,U+2018-201A,U+201C-201E,U+2022,U+2026,U+20AC,U+2122,\
U+2190-2193,U+25A0,U+25B2,U+25B6,U+25BC,U+25C0,U+25CB,U+25CF,U+25EF,U+2713,U+2717"
mkdir -p "$out"
subset() {
    pyftsubset "$root/assets/fonts/$1.ttf" --unicodes="$3" --flavor=woff2 \
        --no-hinting --notdef-outline --drop-tables+=MATH --output-file="$out/$2.woff2"
}
subset DejaVuSans dejavu-sans "$common,U+00AA,U+00B7,U+00BA,U+00C0-00D6,U+00D8-00F6,U+00F8-00FF"
subset DejaVuSans-Bold dejavu-sans-bold "$common"
cp "$root/assets/fonts/LICENSE" "$out/LICENSE"
ls -l "$out"
