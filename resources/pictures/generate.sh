#!/bin/sh
# Draws the pictures printed on the data sheets and summaries (drawn for this suite with
# ImageMagick; no picture is taken from elsewhere): the company logo, the valve drawing with its
# centre-to-face dimensions A and B, the telephone and e-mail signs of the footer, and one
# picture per sizing formula. The GIF files are committed; run this again only to change them.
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

formule() {
  convert -size 800x220 xc:white -font "$F" -pointsize 30 -fill black \
    -annotate +20+60 "$2" -font "$F" -pointsize 22 -fill '#404040' -annotate +20+130 "$3" \
    -annotate +20+180 "$4" "$1"
}
formule fliqkgsans.gif 'A = W / (38 Kd Kw Kc Kv Kp) · 1/√(ΔP·ρ)' 'API 520, liquid, mass flow' 'without certification'
formule formuleliqm3sans.gif 'A = Q / (38 Kd Kw Kc Kv Kp) · √(G / ΔP)' 'API 520, liquid, volume flow' 'without certification'
formule fliqkgavec.gif 'A = W / (38 Kd Kw Kc Kv) · 1/√(1.25 P − Pb)·ρ' 'API 520, liquid, mass flow' 'with certification'
formule fliqm3avec.gif 'A = Q / (38 Kd Kw Kc Kv) · √(G / (1.25 P − Pb))' 'API 520, liquid, volume flow' 'with certification'
formule formule_liq_iso.gif 'A = Qm / (1.61 Kdr Kv) · √(v / (P0 − Pb))' 'ISO 4126-1, liquid' 'required area'
formule formule_liq_iso_orifice.gif 'Qm = 1.61 A Kdr Kv · √((P0 − Pb) / v)' 'ISO 4126-1, liquid' 'capacity of the orifice'
formule fvap.gif 'A = W / (52.5 P1 Kd Kb Kc Kn Ksh)' 'API 520, steam' 'required area'
formule fvapimpo.gif 'W = 52.5 A P1 Kd Kb Kc Kn Ksh' 'API 520, steam' 'capacity of the orifice'
formule fvapiso.gif 'A = Qm / (0.2883 C Kdr) · √(v / P0)' 'ISO 4126-1, steam' 'required area'
formule fvapisoimpo.gif 'Qm = 0.2883 C A Kdr · √(P0 / v)' 'ISO 4126-1, steam' 'capacity of the orifice'
formule fgaznm3.gif 'A = V √(T Z M) / (C Kd P1 Kb Kc) · 1/22.4' 'API 520, gas, Nm3/h' 'required area'
formule fgaznmimpo.gif 'V = 22.4 A C Kd P1 Kb Kc / √(T Z M)' 'API 520, gas, Nm3/h' 'capacity of the orifice'
formule fgazkg.gif 'A = W / (C Kd P1 Kb Kc) · √(T Z / M)' 'API 520, gas, kg/h' 'required area'
formule fgazkgimpo.gif 'W = A C Kd P1 Kb Kc · √(M / (T Z))' 'API 520, gas, kg/h' 'capacity of the orifice'
formule fgazkgiso.gif 'A = Qm / (p0 C Kdr) · √(Z T0 / M)' 'ISO 4126-1, gas' 'required area'
formule fgazkgisoimpo.gif 'Qm = p0 C A Kdr · √(M / (Z T0))' 'ISO 4126-1, gas' 'capacity of the orifice'
