#!/usr/bin/env bash
# Redraws the window's images with ImageMagick, at three times their size at 96 dpi; the
# window scales them down for the screen. Run from anywhere; writes next to this script.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

azul='#00BAFF'
azulEscuro='#0093DD'
ardosia='#2B3A4A'
fonte=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# The mark: stacked layers, one per published version, on a rounded brand-blue tile; drawn
# on a 111-unit grid scaled to $1 pixels, into $2.
marca() {
  local k
  k="$(awk -v s="$1" 'BEGIN { printf "%.4f", s / 111 }')"
  convert -size "$1x$1" "gradient:#22C6FF-$azulEscuro" \
    \( -size "$1x$1" xc:none -fill white -draw "scale $k,$k roundrectangle 0,0 110,110 24,24" \) \
    -compose DstIn -composite \
    -compose Over -fill white -stroke none -draw "scale $k,$k polygon 55.5,20 93,39 55.5,58 18,39" \
    -fill none -stroke white -strokewidth 8 \
    -draw "scale $k,$k stroke-linecap round stroke-linejoin round polyline 20,56 55.5,74 91,56" \
    -draw "scale $k,$k stroke-linecap round stroke-linejoin round polyline 20,72 55.5,90 91,72" \
    -strip "$2"
}
marca 111 /tmp/korvane-marca.png
# The window's and the program's icon; the Windows .ico is made from this one.
marca 256 icone.png

convert -size 525x129 xc:none \
  /tmp/korvane-marca.png -geometry +4+9 -composite \
  -font "$fonte" -pointsize 76 -fill "$ardosia" -annotate +134+92 'Korvane' \
  -strip logo.png

convert -size 72x72 xc:none -stroke none \
  -fill "$azulEscuro" -draw "path 'M 6,20 Q 6,12 14,12 L 27,12 Q 30,12 32,14.5 L 36,19 L 58,19 Q 66,19 66,27 L 66,54 Q 66,62 58,62 L 14,62 Q 6,62 6,54 Z'" \
  -fill "$azul" -draw "path 'M 6,33 Q 6,27 12,27 L 60,27 Q 66,27 66,33 L 66,54 Q 66,62 58,62 L 14,62 Q 6,62 6,54 Z'" \
  -fill '#FFFFFF66' -draw "rectangle 12,31 60,33" \
  -strip pasta.png

redondo='stroke-linecap round stroke-linejoin round'
convert -size 108x108 xc:none -fill none -stroke white -strokewidth 10 \
  -draw "$redondo line 54,14 54,62" \
  -draw "$redondo polyline 33,43 54,64 75,43" \
  -draw "$redondo path 'M 18,68 L 18,82 Q 18,92 28,92 L 80,92 Q 90,92 90,82 L 90,68'" \
  -strip baixar.png
