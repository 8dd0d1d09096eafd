#!/bin/sh
# Draws the pictures printed on the data sheets and summaries (drawn for this suite with
# ImageMagick; no picture is taken from elsewhere): the company logo, the valve drawing with its
# centre-to-face dimensions A and B, and the telephone and e-mail signs of the footer. The GIF
# files are committed; run this again only to change them. The formula pictures are typeset by
# the build from the formula windows' equations (tools/images_formules.cpp).
set -e
cd "$(dirname "$0")"
F=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
B=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf

convert -size 200x300 xc:white -fill '#1d3c78' -draw 'roundrectangle 20,20 180,280 20,20' \
  -fill white -draw 'polygon 100,60 150,150 100,240 50,150' \
  -fill '#1d3c78' -draw 'circle 100,150 100,125' \
  -font "$B" -pointsize 30 -fill white -annotate +48+275 'SRV' imagesoup5.gif

convert -size 220x400 xc:white -stroke black -strokewidth 3 -fill '#d8d8d8' \
  -draw 'rectangle 80,20 140,160' -draw 'rectangle 60,160 160,300' \
  -draw 'rectangle 75,300 145,330' -draw 'rectangle 160,200 200,260' \
  -fill none -strokewidth 2 -draw 'line 110,330 110,390' -draw 'line 110,230 210,230' \
  -draw 'line 30,230 30,330' -draw 'line 30,330 75,330' \
  -stroke none -fill black -font "$B" -pointsize 26 -annotate +8+290 'A' \
  -annotate +150+385 'B' soupaxes.gif

convert -size 80x80 xc:white -fill '#1d3c78' \
  -draw 'roundrectangle 10,25 70,70 8,8' -draw 'roundrectangle 5,10 75,30 8,8' \
  -fill white -draw 'circle 40,48 40,38' teleph.gif

convert -size 80x80 xc:white -stroke '#1d3c78' -strokewidth 5 -fill white \
  -draw 'rectangle 8,18 72,62' -draw 'line 8,18 40,44' -draw 'line 72,18 40,44' mail10.gif
