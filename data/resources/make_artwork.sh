#!/bin/sh
# Draws Olvex's artwork with ImageMagick: the main window's banner (bitmap 137, 416x93, the
# 277x57 dialog-unit picture at the standard dialog font) and the application icon (128)
# at 32x32 and 48x48. The PNGs are committed; run this again only to change them.
# Needs ImageMagick and the DejaVu fonts (apt-get install imagemagick fonts-dejavu-core).
set -eu

cd "$(dirname "$0")"

if command -v magick >/dev/null 2>&1; then IM=magick; else IM=convert; fi
FONTS=/usr/share/fonts/truetype/dejavu
BOLD=$FONTS/DejaVuSans-Bold.ttf
BOOK=$FONTS/DejaVuSans.ttf
for font in "$BOLD" "$BOOK"; do
  [ -f "$font" ] || { echo "missing $font: apt-get install fonts-dejavu-core" >&2; exit 1; }
done

# No time stamps or other metadata in the files, so a rerun gives the same bytes.
PNG_OPTS="-strip -define png:exclude-chunks=date,time"

# Banner: night-blue gradient, a faint grid, a rising bar graph on the right, the name
# large and the subtitle small on the left.
$IM -size 93x416 gradient:'#1d3250'-'#0a1120' -rotate -90 \
  -fill none -stroke 'rgba(150,180,220,0.10)' -strokewidth 1 \
  -draw 'line 284,24 404,24' -draw 'line 284,43 404,43' -draw 'line 284,62 404,62' \
  -stroke none \
  -fill 'rgba(110,160,220,0.30)' \
  -draw 'rectangle 290,58 301,80' \
  -draw 'rectangle 306,48 317,80' \
  -draw 'rectangle 322,53 333,80' \
  -draw 'rectangle 338,38 349,80' \
  -draw 'rectangle 354,30 365,80' \
  -fill 'rgba(120,175,235,0.55)' \
  -draw 'rectangle 370,20 381,80' \
  -fill 'rgba(255,150,50,0.85)' \
  -draw 'rectangle 386,12 397,80' \
  -fill 'rgba(180,200,230,0.45)' -draw 'rectangle 284,81 403,82' \
  -font "$BOLD" -pointsize 50 \
  -fill 'rgba(0,0,0,0.55)' -annotate +18+59 'Olvex' \
  -fill '#f4f7fb' -annotate +16+57 'Olvex' \
  -fill '#ff9632' -draw 'rectangle 18,66 64,68' \
  -font "$BOOK" -pointsize 11 -fill '#a9bdd6' \
  -annotate +18+83 'Unreal Tournament 2003 / 2004 Benchmark' \
  $PNG_OPTS PNG32:banner.png

# Icon: a bold ring "O" on a dark rounded tile, three rising bars inside. Drawn at 256 px
# and scaled down so the edges are smooth at 32 and 48.
$IM -size 256x256 xc:none \
  -fill '#14233a' -draw 'roundrectangle 8,8 247,247 44,44' \
  -fill none -stroke '#f4f7fb' -strokewidth 30 -draw 'circle 128,128 128,38' \
  -stroke none -fill '#78afeb' \
  -draw 'rectangle 86,138 108,176' \
  -draw 'rectangle 117,112 139,176' \
  -fill '#ff9632' -draw 'rectangle 148,84 170,176' \
  -write mpr:icon +delete \
  \( mpr:icon -filter Lanczos -resize 48x48 $PNG_OPTS -write PNG32:olvex-48.png +delete \) \
  mpr:icon -filter Lanczos -resize 32x32 $PNG_OPTS PNG32:olvex.png
