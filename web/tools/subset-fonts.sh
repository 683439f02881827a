#!/usr/bin/env bash
# Makes the page's web fonts from the fonts the native build ships (assets/fonts): DejaVu Sans and
# DejaVu Sans Bold cut down to the Latin letters, punctuation and symbols that texts of the game and
# its levels use, as WOFF2. Characters outside them fall back to the device's own fonts.
# Hinting is left out: phone screens are dense enough not to need it, and it triples the size.
# Needs Debian's fonttools and python3-brotli. The results are committed: the build does not run this.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/web/page/fonts
# Basic Latin, Latin-1, Latin Extended-A, the common punctuation (dashes, quotes, bullet, ellipsis,
# per mille, guillemets), the euro and trade mark signs, the plain arrows, the geometric shapes
# (the tutorial draws its ring with one) and ticks and crosses.
unicodes="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2195,U+25A0-25FF,U+2713-2718"
mkdir -p "$out"
for face in DejaVuSans:dejavu-sans DejaVuSans-Bold:dejavu-sans-bold; do
    pyftsubset "$root/assets/fonts/${face%%:*}.ttf" --unicodes="$unicodes" --flavor=woff2 \
        --layout-features='*' --name-IDs='*' --no-hinting --output-file="$out/${face##*:}.woff2"
done
cp "$root/assets/fonts/LICENSE" "$out/LICENSE"
ls -l "$out"
