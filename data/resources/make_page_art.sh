#!/bin/sh
# Draws the pictures of the results and comparison pages into data/pages with ImageMagick:
# the title images (results.png, compare.png), the header's banner (banner.png) and the
# digit images the total is drawn with (00.png to 09.png, 0..png for the point, 0-.png for
# the minus).
# The PNGs are committed; run this again only to change them.
# Needs ImageMagick and the DejaVu fonts (apt-get install imagemagick fonts-dejavu-core).
set -eu

cd "$(dirname "$0")/../pages"

if command -v magick >/dev/null 2>&1; then IM=magick; else IM=convert; fi
FONTS=/usr/share/fonts/truetype/dejavu
BOLD=$FONTS/DejaVuSans-Bold.ttf
BOOK=$FONTS/DejaVuSans.ttf
MONO=$FONTS/DejaVuSansMono-Bold.ttf
for font in "$BOLD" "$BOOK" "$MONO"; do
  [ -f "$font" ] || { echo "missing $font: apt-get install fonts-dejavu-core" >&2; exit 1; }
done

# No time stamps or other metadata in the files, so a rerun gives the same bytes.
PNG_OPTS="-strip -define png:exclude-chunks=date,time"

# Banner for the page header: the name large, the subtitle small, a small rising bar graph,
# on a transparent ground (the header's gradient shows through).
$IM -size 300x70 xc:none \
  -fill 'rgba(110,160,220,0.35)' \
  -draw 'rectangle 236,40 245,60' -draw 'rectangle 249,32 258,60' \
  -draw 'rectangle 262,36 271,60' \
  -fill 'rgba(120,175,235,0.65)' -draw 'rectangle 275,22 284,60' \
  -fill 'rgba(255,150,50,0.9)' -draw 'rectangle 288,12 297,60' \
  -font "$BOLD" -pointsize 40 \
  -fill 'rgba(0,0,0,0.5)' -annotate +6+46 'Olvex' \
  -fill '#f4f7fb' -annotate +4+44 'Olvex' \
  -fill '#ff9632' -draw 'rectangle 6,51 44,53' \
  -font "$BOOK" -pointsize 10 -fill '#a9bdd6' \
  -annotate +6+66 'Unreal Tournament 2003 / 2004 Benchmark' \
  $PNG_OPTS PNG32:banner.png

# Title images: the page's name on a transparent ground with an orange rule beneath.
title() {
  $IM -size 360x46 xc:none \
    -font "$BOLD" -pointsize 28 \
    -fill 'rgba(20,35,58,0.12)' -annotate +2+32 "$2" \
    -fill '#14233a' -annotate +1+31 "$2" \
    -fill '#ff9632' -draw 'rectangle 2,39 58,42' \
    -fill '#78afeb' -draw 'rectangle 62,39 90,42' \
    $PNG_OPTS PNG32:"$1"
}
title results.png 'Benchmark Results'
title compare.png 'Compared Maps'

# Digit images: light glyphs on dark rounded tiles, like a scoreboard.
tile() {
  $IM -size "$2"x40 xc:none \
    -fill '#14233a' -draw "roundrectangle 1,1 $(($2 - 2)),38 5,5" \
    -fill 'rgba(255,255,255,0.06)' -draw "rectangle 3,3 $(($2 - 4)),19" \
    -font "$MONO" -pointsize 28 -fill '#f4f7fb' -gravity center -annotate +0+1 "$3" \
    $PNG_OPTS PNG32:"$1"
}
for d in 0 1 2 3 4 5 6 7 8 9; do tile "0$d.png" 26 "$d"; done
tile 0-.png 26 '-'
# The point: a narrow tile with an orange dot at the baseline.
$IM -size 14x40 xc:none \
  -fill '#14233a' -draw 'roundrectangle 1,1 12,38 4,4' \
  -fill '#ff9632' -draw 'circle 7,29 7,32' \
  $PNG_OPTS PNG32:0..png
