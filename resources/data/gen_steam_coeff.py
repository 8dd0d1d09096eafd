#!/usr/bin/python3
"""Computed sizing tables: gas coefficient C, viscosity correction, back-pressure
corrections, noise term, water and steam tables, and the two fixed-column steam files.

Writes
  orifex/coefficient_c.sql   coefficientC
  orifex/viscosite.sql       viscosite
  orifex/contrepression.sql  gazcpresv10, gazcpresv16, liqcpresv
  orifex/bruit.sql           bruit
  orifex/eau_vapeur.sql      molier, molier1, vapsat, moliertarage
  datacs.val                 superheat correction factor Ksh (API 520 / ASME VIII)
  datacs_iso.val             steam properties for ISO 4126-1

Water and steam properties come from IAPWS-IF97 (Debian's python3-iapws). Enthalpies are
in kcal/kg (1 kcal = 4.1868 kJ) counted from liquid water at 0 °C, the unit and origin of
the fixed values of the flashing-water calculation.

The steam files are fixed-column text without header (columns counted from 1):
  datacs.val      one pair of lines per set pressure 1 ... 200 bar g: columns 1-3 the set
                  pressure, 4-6 the last temperature of the line (400 or 640 °C), then 24
                  fields of 7 characters from column 8, the factor Ksh in the first 6, for
                  170, 180 ... 400 °C on the "400" line and 410 ... 640 °C on the "640" line.
                  The values are API 520's own: the table of superheat correction factors
                  Ksh of API Standard 520 Part I, 7th edition (January 2000), Table 9, by set
                  pressure (psig) and relieving temperature (°F), the table the sizing
                  notes cite as "API 520 (2000)" (the 8th and 9th editions print the same
                  values; the 10th edition replaced it with a computed SI table, which is
                  not this one). The sizing reads the line of the first set pressure that
                  reaches the item's and the column of the first temperature that reaches
                  the item's, so:
                  - the field that a grid point of the table reads (psig and °F converted)
                    holds that grid point's published value;
                  - every other field holds the table interpolated linearly in psig and °F
                    at the field's own set pressure and temperature (below 15 psig the
                    15 psig row, which the 20 psig row repeats);
                  - where the relieving temperature is at or below saturation, 1;
                  - near saturation, where the table has no value to interpolate from
                    (saturated steam at the set pressure of its row), the factor
                    computed by an ideal nozzle: the isentropic (IAPWS-IF97) mass flux of
                    the superheated steam divided by the saturated-steam flux of the sizing
                    formula (Napier 0.525 kg/(h mm2 bar) times its Kn) at the relieving
                    pressure of a 10 % overpressure, held between the line's neighbouring
                    fields so that the factor never rises with the temperature.
                  Never above 1, never rising with the temperature along a line.
  datacs_iso.val  one line per absolute pressure 1 ... 250 bar a: columns 1-3 the pressure,
                  4-6 "680" (not read), 8-14 the saturation temperature (°C), then 60 blocks
                  of 21 characters from column 15 for 90, 100 ... 680 °C: specific volume
                  (m3/kg), isentropic exponent w^2/(p v) and ISO coefficient
                  C = 3.948 sqrt(k (2/(k+1))^((k+1)/(k-1))), 6 characters each, one blank
                  after each. Block 1 (90 °C) and every block at or below the saturation
                  temperature hold saturated vapour; every block above it IAPWS-IF97's own
                  state at the block's temperature (region 2, or region 3 near the critical
                  point). Above the critical pressure (220.64 bar) water has no saturation:
                  the column holds the pseudo-critical temperature (largest heat capacity of
                  the isobar), below which supercritical water is too dense for the ideal-gas
                  nozzle formula of ISO 4126-1 (its isentropic exponent w^2/(p v) climbs far
                  above any vapour's, and the formula's flux with it). The sizing refuses
                  saturated steam and every relieving temperature at or below that column
                  there, so the blocks it fills with the pseudo-critical state are never
                  read; it reads only IAPWS-IF97's own states above it.

Run through generate.py, or alone:  /usr/bin/python3 gen_steam_coeff.py
"""
import math
import pathlib

from iapws import IAPWS97

HERE = pathlib.Path(__file__).resolve().parent
SQL_DIR = HERE / "orifex"

KCAL = 4.1868            # kJ per kcal (International Table calorie)
P_ATM = 1.01325          # bar
P_CRIT = 22.064          # MPa, critical pressure of water
T_CRIT = 647.096         # K
BAR_PER_AT = 0.980665    # bar per kgf/cm2

# Readings of the API 520 Part I charts of back-pressure correction for balanced-bellows
# valves (per cent of gauge back pressure to set pressure, factor), every 2.5 %.
KB_10 = [(0, 1.0), (30, 1.000), (32.5, 0.977), (35, 0.946), (37.5, 0.909), (40, 0.869),
         (42.5, 0.827), (45, 0.781), (47.5, 0.735), (50, 0.690)]
KB_16 = [(0, 1.0), (37.5, 1.000), (40, 0.981), (42.5, 0.962), (45, 0.943), (47.5, 0.924),
         (50, 0.906)]
KW_LIQ = [(0, 1.0), (15, 1.000), (17.5, 0.992), (20, 0.972), (22.5, 0.947), (25, 0.919),
          (27.5, 0.894), (30, 0.868), (32.5, 0.843), (35, 0.818), (37.5, 0.793),
          (40, 0.768), (42.5, 0.743), (45, 0.718), (47.5, 0.693), (50, 0.666)]


# ---------------------------------------------------------------------------------------
# helpers

def round_half_up(x, decimals):
    """The suite's rounding (RoundNumber) for positive values."""
    p = 10 ** decimals
    return math.trunc((x + 0.5 / p) * p) / p


def fmt(x, decimals):
    text = f"{round_half_up(x, decimals):.{decimals}f}"
    return "0" + text[2:] if text.startswith("-0") and float(text) == 0 else text


def frange(start, stop, step):
    """Inclusive decimal range without accumulated float error."""
    n = int(round((stop - start) / step))
    return [round(start + i * step, 6) for i in range(n + 1)]


def key_text(x):
    """A key written with no trailing zeros ("12.5", "3", "0.1")."""
    text = f"{x:.6f}".rstrip("0").rstrip(".")
    return text if text else "0"


def interpolate(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return y0 if x1 == x0 else y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def sql_value(v):
    if v is None:
        return "NULL"
    return "'" + str(v).replace("'", "''") + "'"


def write_sql(filename, header, tables, folder=None, generator="gen_steam_coeff.py"):
    """Writes one SQL source: its header comment, then each table with its notes and rows.
    Other generators write theirs through it, into their own folder."""
    folder = folder or SQL_DIR
    out = ["-- " + line if line else "--" for line in header]
    out.append(f"-- Generated by resources/data/{generator}: do not edit by hand.")
    for name, fields, rows, notes in tables:
        out.append("")
        out.extend("-- " + n for n in notes)
        out.append('CREATE TABLE "%s" (%s);' % (name, ", ".join('"%s" TEXT' % f for f in fields)))
        for i in range(0, len(rows), 100):
            chunk = rows[i:i + 100]
            out.append('INSERT INTO "%s" VALUES' % name)
            out.append(",\n".join("  (" + ", ".join(sql_value(v) for v in r) + ")" for r in chunk) + ";")
    folder.mkdir(exist_ok=True)
    (folder / filename).write_text("\n".join(out) + "\n", encoding="utf-8")
    print(f"  wrote {folder.name}/{filename}")


# ---------------------------------------------------------------------------------------
# gas coefficient C

def c_factor(k):
    """sqrt(k (2/(k+1))^((k+1)/(k-1))), the critical-flow factor of a perfect gas."""
    return math.sqrt(k * (2.0 / (k + 1.0)) ** ((k + 1.0) / (k - 1.0)))


def table_coefficient_c():
    ks = [1.001] + frange(1.01, 2.00, 0.01) + frange(2.05, 3.00, 0.05)
    rows = []
    for k in ks:
        k_text = "1.001" if k == 1.001 else f"{k:.2f}"
        rows.append((fmt(520.0 * c_factor(float(k_text)), 2), k_text))
    write_sql("coefficient_c.sql", [
        "Gas coefficient C of the API 520 critical-flow formula (units of that formula:",
        "kg/h, cm2, bar a, K), C = 520 * sqrt(k * (2/(k+1))^((k+1)/(k-1))), rounded half up to",
        "2 decimals; k from 1.001 to 2.00 by 0.01 as in the API 520 table of C, then to 3.00",
        "by 0.05 (the highest ratio of specific heats the gas window accepts).",
    ], [("coefficientC", ["c", "k"], rows, ["Rows in ascending k (and C)."])])


# ---------------------------------------------------------------------------------------
# viscosity correction

def kv_api520(re):
    return min(1.0, 1.0 / (0.9935 + 2.878 / re ** 0.5 + 342.75 / re ** 1.5))


def table_viscosite():
    mantissas = frange(1.0, 1.95, 0.05) + frange(2.0, 4.9, 0.1) + frange(5.0, 9.8, 0.2)
    keys = []
    for decade in (10, 100, 1000, 10000, 100000):
        for m in mantissas:
            value = int(round(m * decade))
            if value <= 200000:
                keys.append(value)
    keys = sorted(set(keys + [200000]))
    rows = [(str(re), fmt(kv_api520(re), 4)) for re in keys]
    write_sql("viscosite.sql", [
        "Viscosity correction factor Kv of the API 520 liquid formula by Reynolds number:",
        "Kv = 1 / (0.9935 + 2.878/Re^0.5 + 342.75/Re^1.5), limited to 1, 4 decimals.",
        "Keys from Re 10 on a logarithmic grid (steps of 5 % or less) to Re 200 000, where",
        "Kv has reached 1; a Reynolds number beyond the last row takes Kv = 1.",
        "Every cell holds a number: an empty cell means nothing and refuses the table.",
    ], [("viscosite", ["reynolds", "Kw"], rows, ["Rows in ascending Reynolds number."])])


# ---------------------------------------------------------------------------------------
# back-pressure corrections

def table_contrepression():
    def rows_for(points):
        return [(str(p), fmt(interpolate(points, p), 2)) for p in range(0, 51)]

    write_sql("contrepression.sql", [
        "Back-pressure correction factors of balanced-bellows valves by variable back pressure",
        "in per cent of the set pressure (gauge), 0 to 50 %, 2 decimals.",
        "Source: published standard charts of API 520 Part I (Kb for gas and vapour at 10 % and",
        "16 % overpressure, Kw for liquid), read every 2.5 % and interpolated linearly at each",
        "whole per cent. Above 50 % the sizing refuses a variable back pressure.",
        "Every cell holds a number: an empty cell means nothing and refuses the table.",
    ], [
        ("gazcpresv10", ["pourcentage", "coefficient"], rows_for(KB_10),
         ["Kb, gas and steam, overpressure 10 %: 1 up to 30 %, 0.69 at 50 %."]),
        ("gazcpresv16", ["pourcentage", "coefficient"], rows_for(KB_16),
         ["Kb, overpressure 16 %: 1 up to about 38 %, 0.91 at 50 %."]),
        ("liqcpresv", ["pourcentage", "coefficient"], rows_for(KW_LIQ),
         ["Kw, liquid, any overpressure: 1 up to 15 %, 0.67 at 50 %."]),
    ])


# ---------------------------------------------------------------------------------------
# noise

def api521_l(ratio):
    """Sound level term L (dB) of the API 521 chart (sound pressure level at 30 m from the
    point of discharge) against the pressure ratio, as a two-segment logarithmic fit."""
    x = math.log10(ratio)
    low = 87.9084 * x + 12.7647
    high = 4.8239 * x + 51.6217
    if ratio < 2.92:
        return low
    if ratio < 2.93:
        return low + (high - low) * (ratio - 2.92) / 0.01
    return high


def table_bruit():
    keys = frange(1.0, 3.0, 0.01) + frange(3.5, 10.0, 0.5) + frange(11.0, 21.0, 1.0)
    rows = [(key_text(r), fmt(api521_l(r), 1)) for r in keys]
    write_sql("bruit.sql", [
        "Sound level term L1 (dB) of the noise at 30 m from the outlet, by pressure ratio",
        "(set pressure + 1) / (back pressure + 1).",
        "Source: published standard chart of API 521 (sound pressure level at 30 m from the",
        "point of discharge against the pressure ratio), through a two-segment logarithmic fit",
        "of its curve (L = 87.9084 log10(r) + 12.7647 below r = 2.92, L = 4.8239 log10(r) +",
        "51.6217 above 2.93). The rows below a ratio of about 1.5 extend that fit beyond the",
        "chart. Steps of 0.01 where the curve is steep (up to r = 3), then 0.5 and 1; the last",
        "row (r = 21) reaches 58 dB, the value the sizing takes beyond the table.",
    ], [("bruit", ["pr1", "l1"], rows, ["Rows in ascending pressure ratio."])])


# ---------------------------------------------------------------------------------------
# water and steam (IAPWS-IF97)

H_ZERO = IAPWS97(T=273.15, x=0).h  # kJ/kg, liquid water at 0 °C


def kcal(h_kj):
    return (h_kj - H_ZERO) / KCAL


def sat_liquid_vapour_bar(p_bar):
    mpa = p_bar / 10.0
    return IAPWS97(P=mpa, x=0), IAPWS97(P=mpa, x=1)


def table_eau_vapeur():
    # molier: water by temperature (saturated liquid at that temperature)
    molier = []
    for t in range(0, 374):
        w = IAPWS97(T=t + 273.15, x=0)
        molier.append((str(t), fmt(kcal(w.h), 2), f"{w.v:.8f}"))
    crit = IAPWS97(P=P_CRIT, T=T_CRIT)
    for t in ("374", "374.15"):
        molier.append((t, fmt(kcal(crit.h), 2), f"{crit.v:.8f}"))

    # molier1: saturated water by gauge pressure
    molier1 = []
    for g in [0.0] + frange(0.1, 10.0, 0.1) + frange(10.5, 51.0, 0.5):
        liq, vap = sat_liquid_vapour_bar(g + P_ATM)
        molier1.append((key_text(g), fmt(kcal(liq.h), 2), fmt((vap.h - liq.h) / KCAL, 2)))

    # vapsat: saturation temperature by absolute pressure in kgf/cm2
    vapsat = []
    for at in range(1, 206):
        vapsat.append((str(at), fmt(IAPWS97(P=at * BAR_PER_AT / 10.0, x=1).T - 273.15, 2)))

    # moliertarage: latent heat by absolute pressure in bar
    moliertarage = []
    for p in frange(1.0, 10.0, 0.1) + frange(10.5, 50.0, 0.5) + frange(51.0, 220.0, 1.0):
        liq, vap = sat_liquid_vapour_bar(p)
        moliertarage.append((key_text(p), fmt((vap.h - liq.h) / KCAL, 2)))

    write_sql("eau_vapeur.sql", [
        "Water and steam tables computed from IAPWS-IF97 (python3-iapws).",
        "Enthalpies and latent heats in kcal/kg (1 kcal = 4.1868 kJ), enthalpy 0 for liquid",
        "water at 0 °C; specific volumes in m3/kg.",
    ], [
        ("molier", ["temp", "entalpie", "poidspecif"], molier, [
            "Saturated liquid water by temperature (°C), 0 to 373 °C by 1 °C. The rows 374 and",
            "374.15 (the critical temperature of the older steam tables) hold the critical point",
            "of IAPWS-IF97 (373.946 °C, 322 kg/m3), beyond which water has no liquid state."]),
        ("molier1", ["tarage", "enthalpie", "chaleur"], molier1, [
            "Saturated water by gauge pressure (bar g, atmosphere 1.01325 bar): enthalpy of the",
            "liquid and latent heat of vaporisation; 0 to 10 bar g by 0.1, then to 51 bar g by 0.5."]),
        ("vapsat", ["tarage", "Index"], vapsat, [
            "Saturation temperature (°C) by absolute pressure in kgf/cm2 (1 kgf/cm2 = 0.980665 bar),",
            "whole keys 1 to 205 (205 kgf/cm2 = 201 bar a, beyond the 200 bar g limit of the",
            "steam window). Every cell holds a number: an empty cell refuses the table."]),
        ("moliertarage", ["tarage", "r"], moliertarage, [
            "Latent heat of vaporisation by absolute pressure (bar a): 1 to 10 by 0.1, to 50 by",
            "0.5, to 220 by 1. The critical pressure (220.64 bar a) ends the table: above it",
            "water has no latent heat."]),
    ])


# ---------------------------------------------------------------------------------------
# steam files

def pseudo_critical_t(p_mpa):
    """Temperature (K) of the largest heat capacity on a supercritical isobar."""
    best_t, best_cp = None, -1.0
    t = T_CRIT
    while t < T_CRIT + 60.0:
        cp = IAPWS97(P=p_mpa, T=t).cp
        if cp > best_cp:
            best_t, best_cp = t, cp
        t += 0.05
    return best_t


def reference_state(p_mpa):
    """Saturated vapour below the critical pressure; above it the state at the
    pseudo-critical temperature, which takes the place of the saturation line."""
    if p_mpa < P_CRIT:
        return IAPWS97(P=p_mpa, x=1)
    return IAPWS97(P=p_mpa, T=pseudo_critical_t(p_mpa))


def max_mass_flux(h0, s0, p0_mpa):
    """Largest mass flux (kg/(s m2)) of an ideal isentropic nozzle fed at (h0, s0, p0)."""
    def flux(p):
        st = IAPWS97(P=p, s=s0)
        dh = h0 - st.h
        return st.rho * math.sqrt(2000.0 * dh) if dh > 0 else 0.0

    a, b = 0.25 * p0_mpa, 0.9 * p0_mpa
    g = (math.sqrt(5.0) - 1.0) / 2.0
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = flux(c), flux(d)
    for _ in range(32):
        if fc > fd:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = flux(c)
        else:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = flux(d)
    return max(fc, fd)


def napier_kn(set_bar_g):
    """The Napier correction that the steam formula applies at this set pressure (10 %
    overpressure)."""
    if set_bar_g < 100:
        return 1.0
    p = set_bar_g / 0.0689476 * 1.1 + 14.504
    return max(1.0, round_half_up((0.1906 * p - 1000.0) / (0.2292 * p - 1061.0), 3))


def superheat_factor(set_bar_g, t_c, ref_t_k):
    """Ksh: the isentropic mass flux of the superheated steam divided by the saturated-steam
    flux of the formula (Napier, 0.525 kg/(h mm2 bar), times its Kn), at the relieving
    pressure of a 10 % overpressure; 1 at or below saturation and never above 1."""
    p1_bar = set_bar_g * 1.1 + P_ATM
    t_k = t_c + 273.15
    if t_k <= ref_t_k:
        return 1.0
    st = IAPWS97(P=p1_bar / 10.0, T=t_k)
    napier = 0.525 * p1_bar * 1e6 / 3600.0 * napier_kn(set_bar_g)
    return min(1.0, max_mass_flux(st.h, st.s, p1_bar / 10.0) / napier)


# API Standard 520 Part I, 7th edition (January 2000), Table 9, "Superheat correction
# factors, Ksh": set pressure in psig (rows) against relieving temperature in °F (columns),
# two decimals as printed. None where the table gives no value (saturated steam at that set
# pressure).
KSH_DEG_F = [300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200]
KSH_API520 = [
    (15, [1.00, 0.98, 0.93, 0.88, 0.84, 0.80, 0.77, 0.74, 0.72, 0.70]),
    (20, [1.00, 0.98, 0.93, 0.88, 0.84, 0.80, 0.77, 0.74, 0.72, 0.70]),
    (40, [1.00, 0.99, 0.93, 0.88, 0.84, 0.81, 0.77, 0.74, 0.72, 0.70]),
    (60, [None, 0.99, 0.93, 0.88, 0.84, 0.81, 0.77, 0.75, 0.72, 0.70]),
    (80, [None, 0.99, 0.93, 0.88, 0.84, 0.81, 0.77, 0.75, 0.72, 0.70]),
    (100, [None, 0.99, 0.94, 0.89, 0.84, 0.81, 0.77, 0.75, 0.72, 0.70]),
    (120, [None, 0.99, 0.94, 0.89, 0.84, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (140, [None, 0.99, 0.94, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (160, [None, 0.99, 0.94, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (180, [None, 0.99, 0.94, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (200, [None, 0.99, 0.95, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (220, [None, 0.99, 0.95, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (240, [None, None, 0.95, 0.90, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (260, [None, None, 0.95, 0.90, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (280, [None, None, 0.96, 0.90, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (300, [None, None, 0.96, 0.90, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70]),
    (350, [None, None, 0.96, 0.90, 0.86, 0.82, 0.78, 0.75, 0.72, 0.70]),
    (400, [None, None, 0.96, 0.91, 0.86, 0.82, 0.78, 0.75, 0.72, 0.70]),
    (500, [None, None, 0.96, 0.92, 0.86, 0.82, 0.78, 0.75, 0.73, 0.70]),
    (600, [None, None, 0.97, 0.92, 0.87, 0.82, 0.79, 0.75, 0.73, 0.70]),
    (800, [None, None, None, 0.95, 0.88, 0.83, 0.79, 0.76, 0.73, 0.70]),
    (1000, [None, None, None, 0.96, 0.89, 0.84, 0.78, 0.76, 0.73, 0.71]),
    (1250, [None, None, None, 0.97, 0.91, 0.85, 0.80, 0.77, 0.74, 0.71]),
    (1500, [None, None, None, 1.00, 0.93, 0.86, 0.81, 0.77, 0.74, 0.71]),
    (1750, [None, None, None, None, 0.94, 0.86, 0.81, 0.77, 0.73, 0.70]),
    (2000, [None, None, None, None, 0.95, 0.86, 0.80, 0.76, 0.72, 0.69]),
    (2500, [None, None, None, None, 0.95, 0.85, 0.78, 0.73, 0.69, 0.66]),
    (3000, [None, None, None, None, 1.00, 0.82, 0.74, 0.69, 0.65, 0.62]),
]
BAR_PER_PSI = 0.0689476  # the suite's psi-to-bar factor (Napier's relieving pressure)


def datacs_cell(set_bar_g, t_c):
    """The field (line, column temperature) that the sizing reads for a set pressure and a
    relieving temperature: the first line whose set pressure reaches it, the first column
    whose temperature reaches it (170 ... 400 °C up to 400 °C, 410 ... 640 °C above)."""
    line = max(1, math.ceil(round(set_bar_g, 6)))
    first = 170 if t_c <= 400 else 410
    k = 0
    while k < 23 and first + 10 * k < round(t_c, 6):
        k += 1
    return line, first + 10 * k


def table_ksh_cells():
    """{(line, column temperature): published value} for every grid point of the table
    that the file reaches (up to 200 bar g and 640 °C)."""
    cells = {}
    for psig, values in KSH_API520:
        for deg_f, v in zip(KSH_DEG_F, values):
            set_bar_g, t_c = psig * BAR_PER_PSI, (deg_f - 32) / 1.8
            if v is None or set_bar_g > 200 or t_c > 640:
                continue
            cell = datacs_cell(set_bar_g, t_c)
            # 15 and 20 psig fall on the same line with the same values.
            assert cells.get(cell, v) == v, (psig, deg_f, cell)
            cells[cell] = v
    return cells


def table_ksh_interpolated(set_bar_g, t_c):
    """The table interpolated linearly in psig and °F; None where one of the four values
    around the point is a dash (near saturation)."""
    psig = max(KSH_API520[0][0], set_bar_g / BAR_PER_PSI)
    deg_f = t_c * 1.8 + 32
    i = next(i for i in range(len(KSH_API520) - 1) if psig <= KSH_API520[i + 1][0])
    j = next(j for j in range(len(KSH_DEG_F) - 1) if deg_f <= KSH_DEG_F[j + 1])
    (p0, row0), (p1, row1) = KSH_API520[i], KSH_API520[i + 1]
    corners = (row0[j], row0[j + 1], row1[j], row1[j + 1])
    if any(c is None for c in corners):
        return None
    u = (psig - p0) / (p1 - p0)
    w = (deg_f - KSH_DEG_F[j]) / (KSH_DEG_F[j + 1] - KSH_DEG_F[j])
    low = row0[j] + (row0[j + 1] - row0[j]) * w
    high = row1[j] + (row1[j + 1] - row1[j]) * w
    return low + (high - low) * u


def datacs_line_factors(set_bar_g, grid):
    """The 48 factors of one set pressure, 170 ... 640 °C."""
    ref_t = reference_state((set_bar_g * 1.1 + P_ATM) / 10.0).T
    temps = [170 + 10 * k for k in range(48)]
    fixed = []
    for t_c in temps:
        if (set_bar_g, t_c) in grid:
            fixed.append(grid[(set_bar_g, t_c)])
        elif t_c + 273.15 <= ref_t:
            fixed.append(1.0)
        else:
            fixed.append(table_ksh_interpolated(set_bar_g, t_c))
    # Near saturation, the computed factor, kept at or below the field before it and at or
    # above the next field that the table gives.
    factors = []
    for k, t_c in enumerate(temps):
        v = fixed[k]
        if v is None:
            v = superheat_factor(set_bar_g, t_c, ref_t)
            after = next((f for f in fixed[k + 1:] if f is not None), 0.0)
            v = max(v, after)
            if factors:
                v = min(v, factors[-1])
        factors.append(min(1.0, v))
    for a, b in zip(factors, factors[1:]):
        assert round_half_up(b, 3) <= round_half_up(a, 3), (set_bar_g, factors)
    return factors


def write_datacs():
    grid = table_ksh_cells()
    lines = []
    for set_bar_g in range(1, 201):
        factors = datacs_line_factors(set_bar_g, grid)
        for t_max, values in ((400, factors[:24]), (640, factors[24:])):
            fields = "".join(f"{round_half_up(v, 3):6.3f} " for v in values)
            line = f"{set_bar_g:3d}{t_max:3d} " + fields
            assert len(line) == 175, line
            lines.append(line)
    (HERE / "datacs.val").write_text("\n".join(lines) + "\n", encoding="ascii")
    print("  wrote datacs.val")


def volume_text(v):
    """A specific volume in 6 characters: below 1 m3/kg without the leading zero (".01803"),
    which keeps 5 decimals for the small volumes of high pressures."""
    if v < 1.0:
        text = f"{round_half_up(v, 5):.5f}"
        return text[1:] if text.startswith("0.") else f"{v:6.4f}"
    return f"{round_half_up(v, 4):6.4f}"


def iso_block(p_mpa, t_c, ref):
    st = ref if t_c + 273.15 <= ref.T else IAPWS97(P=p_mpa, T=t_c + 273.15)
    kappa = st.w ** 2 / (p_mpa * 1e6 * st.v)
    if not kappa > 1.0:
        raise ValueError(f"isentropic exponent {kappa} at {p_mpa} MPa, {t_c} °C")
    c = 3.948 * c_factor(kappa)
    fields = [volume_text(st.v)] + [f"{round_half_up(x, 4):6.4f}" for x in (kappa, c)]
    for f in fields:
        assert len(f) == 6, (p_mpa, t_c, fields)
    return " ".join(fields) + " "


def write_datacs_iso():
    lines = []
    for p_bar in range(1, 251):
        p_mpa = p_bar / 10.0
        ref = reference_state(p_mpa)
        head = f"{p_bar:3d}{680:3d} {ref.T - 273.15:7.2f}"
        blocks = "".join(iso_block(p_mpa, 90 + 10 * j, ref) for j in range(60))
        line = head + blocks
        assert len(head) == 14 and len(line) == 1274, (p_bar, len(line))
        lines.append(line)
    (HERE / "datacs_iso.val").write_text("\n".join(lines) + "\n", encoding="ascii")
    print("  wrote datacs_iso.val")


def main():
    SQL_DIR.mkdir(parents=True, exist_ok=True)
    table_coefficient_c()
    table_viscosite()
    table_contrepression()
    table_bruit()
    table_eau_vapeur()
    write_datacs_iso()
    write_datacs()


if __name__ == "__main__":
    main()
