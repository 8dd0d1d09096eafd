#!/usr/bin/python3
"""The two-phase database diphasique.mdb of diphasique_orifex.

Writes into diphasique/ beside this file:
  sectapi.sql            table SectAPI, the API 526 orifices
  hc.sql                 table hc, critical pressure ratio of the omega method
  facteur_cpression.sql  table facteur_cpression, back-pressure factor Kb by Pb/Ps
  d3.sql                 tables d3colonne and d3hc<n>, critical pressure ratio of a subcooled
                         liquid flashing upstream of the throat (low subcooling)

Run through generate.py (or on its own); the output is committed, so the build never runs it.
Every lookup of the program is a step lookup without interpolation in stored order (the value
of the last row whose key is below the searched key, or, for Kb, of the first row at or above
it), so each grid is made dense enough for the step to stay within the stated error.
"""
import math
import pathlib

import gen_series
import gen_steam_coeff

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE / "diphasique"

IN2_TO_CM2 = 6.4516

# Largest step allowed between two rows of a critical-ratio table, in eta_c.
PAS_ETA_MAXI = 0.0015


def write_sql(filename, header, tables):
    gen_steam_coeff.write_sql(filename, header, tables, OUT, "gen_diphasique.py")


def bisection(f, lo, hi, iterations=200):
    """Root of f between lo and hi, f(lo) and f(hi) of opposite signs."""
    flo = f(lo)
    for _ in range(iterations):
        mid = (lo + hi) / 2
        if mid == lo or mid == hi:
            break  # no number left between them: further halving changes nothing
        fm = f(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return (lo + hi) / 2


def plus_grande_racine(f, hi):
    """The largest root of f below hi, f(hi) > 0 and f going to minus infinity near 0: steps
    down from hi until f changes sign, then bisects."""
    lo = hi
    step = 1e-4
    while lo > 1e-300 and f(lo) > 0:
        hi = lo
        lo = max(lo - step, lo / 2)
    return bisection(f, lo, hi)


def eta_c_saturated(omega):
    """Critical pressure ratio of the omega method for a two-phase inlet:
    eta^2 + (w^2 - 2w)(1 - eta)^2 + 2 w^2 ln(eta) + 2 w^2 (1 - eta) = 0, 0 < eta < 1.
    The left side runs from minus infinity near 0 to 1 at eta = 1; the root is the last
    change of sign below 1."""
    if omega <= 0:
        return 0.0
    w = omega

    def f(eta):
        return eta * eta + (w * w - 2 * w) * (1 - eta) ** 2 + 2 * w * w * math.log(eta) + 2 * w * w * (1 - eta)

    return plus_grande_racine(f, 1.0 - 1e-12)


def eta_c_low_subcooling(omega_s, eta_s):
    """Critical pressure ratio of a subcooled liquid that flashes upstream of the throat (low
    subcooling region of the omega method):
    (w + 1/w - 2)/(2 eta_s) eta^2 - 2 (w - 1) eta + w eta_s ln(eta/eta_s) + 3/2 w eta_s - 1 = 0,
    the largest root below eta_s; eta_s itself when the left side is not positive there (the
    flow then chokes at the saturation pressure)."""
    w = omega_s
    a = (w + 1 / w - 2) / (2 * eta_s)

    def f(eta):
        return a * eta * eta - 2 * (w - 1) * eta + w * eta_s * math.log(eta / eta_s) + 1.5 * w * eta_s - 1

    if f(eta_s) <= 0:
        return eta_s
    # eta f'(eta) = 2a eta^2 - 2(w - 1) eta + w eta_s: f turns only at the roots of that
    # quadratic, so going down from eta_s the first change of sign lies in the first stretch
    # between turning points whose lower end is not positive. Bisection in that stretch, where
    # f is monotonic, finds the largest root without stepping down the whole interval.
    hi = eta_s
    for tournant in sorted((t for t in racines_quadratique(2 * a, -2 * (w - 1), w * eta_s)
                            if 0 < t < eta_s), reverse=True):
        ft = f(tournant)
        if ft == 0:
            return tournant
        if ft < 0:
            return bisection(f, tournant, hi)
        hi = tournant
    # below the last turning point f falls monotonically to minus infinity near 0
    lo = hi / 2
    while f(lo) > 0:
        hi, lo = lo, lo / 2
    return bisection(f, lo, hi)


def racines_quadratique(a, b, c):
    """Real roots of a x^2 + b x + c = 0 (a >= 0; a linear equation when a is 0)."""
    if a == 0:
        return [-c / b] if b != 0 else []
    disc = b * b - 4 * a * c
    if disc < 0:
        return []
    r = math.sqrt(disc)
    return [(-b - r) / (2 * a), (-b + r) / (2 * a)]


def key_text(x):
    text = f"{x:.8f}".rstrip("0").rstrip(".")
    return text or "0"


def table_sectapi():
    rows = []
    for letter in gen_series.LETTERS:
        a = gen_series.API_AREA_IN2[letter]
        rows.append((letter, f"{a:.3f}", f"{a * IN2_TO_CM2:.3f}"))
    write_sql("sectapi.sql", [
        "API 526 orifices, smallest first: letter, effective area in in2 and in cm2.",
        "Published standard values, the effective orifice areas of API 526 (the same source as",
        "table sectapi of orifex.mdb); cm2 = in2 x 6.4516, 3 decimals.",
    ], [("SectAPI", ["symbol buse", "section sqinch", "section"], rows, [])])


STEPS = [m * 10.0 ** e for e in range(1, -8, -1) for m in (5, 2, 1)]


def omega_grid():
    """Omega keys from 0 upward, each at most PAS_ETA_MAXI of eta_c above the one before, on
    round values, to omega 2000."""
    keys = [0.0]
    w = 0.0
    while w < 2000:
        eta = eta_c_saturated(w)
        # the coarsest round step that keeps the table within the allowed error
        for step in STEPS:
            nxt = round((math.floor(round(w / step, 6)) + 1) * step, 8)
            if eta_c_saturated(nxt) - eta < PAS_ETA_MAXI:
                break
        w = nxt
        keys.append(w)
    return keys


def table_hc():
    # omega 0 itself has eta_c 0, a zero flux: the row would serve the omegas just above 0 with
    # an infinite area. The table starts at the next key, and an omega at or below it finds no
    # row and stops the calculation with that said.
    rows = [(key_text(w), f"{eta_c_saturated(w):.5f}") for w in omega_grid() if w > 0]
    write_sql("hc.sql", [
        "Critical pressure ratio eta_c of the omega method (API 520 Part I appendix D, the chart",
        "of eta_c against omega), computed here from its defining equation",
        "  eta^2 + (w^2 - 2w)(1 - eta)^2 + 2 w^2 ln(eta) + 2 w^2 (1 - eta) = 0",
        "by bisection, 5 decimals. Keys \"µ\" ascending from omega 1e-6 (omega 0 has eta_c 0, a zero",
        "flux, which no row may give); two neighbouring rows differ by",
        "less than 0.0015 in eta_c, so the step lookup (the row before the first key at or above",
        "omega) is within 0.0015 of the equation; the last row, omega 2000, is within 0.0015 of 1.",
    ], [("hc", ["µ", "hc"], rows, [])])


# Kb above the published curve's last ratio: no standard value exists there. The table goes on
# along a straight line from the published value at 0.50 down to half that value at Pb/Ps 1,
# a continuation chosen to be conservative: it never rises with the ratio and never exceeds
# the value at 0.50, so a high back pressure always asks for at least the area it would at
# 0.50, and more as the ratio grows.
KB_FIN_FRACTION = 0.5
KB_DECIMALES = 4


def kb_publie(ratio):
    """Kb of the published curve at Pb/Ps `ratio` (0 to 0.50), interpolated linearly."""
    return gen_steam_coeff.interpolate(gen_steam_coeff.KB_10, ratio * 100)


def kb_continue(ratio):
    """Kb at any Pb/Ps from 0 to 1: the published curve up to 0.50, then the continuation."""
    if ratio <= 0.5:
        return kb_publie(ratio)
    k50 = kb_publie(0.5)
    return k50 - (k50 - KB_FIN_FRACTION * k50) * (ratio - 0.5) / 0.5


def vers_le_bas(x, decimales):
    """x rounded down to `decimales` decimals, as text (never above x)."""
    f = 10 ** decimales
    n = math.floor(x * f + 1e-9)
    if n / f > x:
        n -= 1
    return f"{n / f:.{decimales}f}"


def table_facteur_cpression():
    rows = []
    for i in range(0, 101):
        ratio = i / 100
        rows.append((f"{ratio:.2f}", vers_le_bas(kb_continue(ratio), KB_DECIMALES)))
    write_sql("facteur_cpression.sql", [
        "Back-pressure correction factor Kb of balanced-bellows valves, keyed by the ratio of the",
        "gauge back pressure to the gauge set pressure Pb/Ps, 0 to 1 every 0.01.",
        "Up to 0.50: the published chart of API 520 Part I for vapours and gases at 10 %",
        "overpressure, the same points as table gazcpresv10 of orifex.mdb",
        "(resources/data/gen_steam_coeff.py, KB_10), interpolated linearly and rounded down to",
        f"{KB_DECIMALES} decimals, so that no stored Kb exceeds the curve at its ratio.",
        "Above 0.50 the chart gives no value: the rows follow a straight line from the value at",
        f"0.50 ({kb_publie(0.5):.3f}) to {KB_FIN_FRACTION:g} times it at 1, chosen here as a conservative",
        "continuation (never rising with the ratio, never above the value at 0.50), rounded down.",
        "The lookup takes the first row at or above the ratio, so a ratio between two rows takes",
        "the lower Kb of the higher one.",
    ], [("facteur_cpression", ["pbps", "kb"], rows, [])])


# Chart columns of the low-subcooling region. Each column is drawn for the upper end of the
# omega_s interval it serves, and the boundaries are chosen so that taking the column's eta_c
# instead of the one of the exact omega_s changes the critical mass flux, and so the area, by
# less than ECART_COLONNE_MAXI anywhere from OMEGA_S_MINI to OMEGA_S_MAXI.
# The lookup then takes the eta_s row below the actual eta_s. Just above the transition to high
# subcooling eta_c falls steeply with eta_s, so each column's table has, besides the rows every
# 0.0005, rows added where taking the row below instead of the column's eta_c at the actual
# eta_s would change the area by ECART_RANG_MAXI or more. With both steps the area is within
# (1 + ECART_COLONNE_MAXI)(1 + ECART_RANG_MAXI) - 1, about 3 %, of the exact relation.
ECART_COLONNE_MAXI = 0.015
ECART_RANG_MAXI = 0.015
OMEGA_S_MINI = 0.01
OMEGA_S_MAXI = 200.0
ETAS_D3 = [round(0.9 + i * 0.0005, 4) for i in range(0, 201)]
# The program reads the tables from this eta_s up (below, eta_c is eta_s itself).
ETA_S_LU = 0.909
# The finest step between added rows: single precision, in which the program reads the keys
# and computes eta_s, still tells apart numbers near 1 ten times closer.
PAS_ETA_S_MINI = 1e-6
# Where in each step between rows the row step is checked: while the rows are chosen, and again,
# at other points, once the tables are made. 1 is the upper end of the step, the eta_s farthest
# from the row the lookup takes (an eta_s equal to a key takes the row below it).
PARTS_CHOIX = (0.25, 0.5, 0.75, 1.0)
PARTS_VERIFICATION = (0.125, 0.375, 0.625, 0.875, 1.0)


def flux_faible_sous_refroidissement(w, eta_s, eta):
    """Mass flux of a subcooled liquid flashing upstream of the throat at the outlet ratio eta,
    over 68.09 sqrt(rho P0) (the factor common to every eta)."""
    rad = 2 * (1 - eta_s) + 2 * (w * eta_s * math.log(eta_s / eta) - (w - 1) * (eta_s - eta))
    return math.sqrt(max(rad, 0.0)) / (w * (eta_s / eta - 1) + 1)


def transition(w):
    """eta_s of the transition between high and low subcooling at omega_s w, 2w / (1 + 2w):
    above it the low-subcooling flux sizes the valve; at and below it eta_c is eta_s."""
    return 2 * w / (1 + 2 * w)


def grille_omega_s(pas=1.02, decalage=1.0):
    """omega_s from OMEGA_S_MINI (times `decalage`) to just above OMEGA_S_MAXI, `pas` apart."""
    grille = []
    w = OMEGA_S_MINI * decalage
    while w < OMEGA_S_MAXI * pas:
        grille.append(w)
        w *= pas
    return grille


def rangs_lus():
    """Every eta_s row every 0.0005 that the program reads (0.909 and above, below 1). Each one
    counts: near the transition to high subcooling eta_c falls steeply with eta_s, so a band
    narrower than a few rows can hide between rows that are skipped."""
    return [e for e in ETAS_D3 if ETA_S_LU <= e < 1]


def etas_choix_colonnes(grille):
    """The eta_s at which the column step is checked while the columns are chosen: every row
    every 0.0005, and the transition of every omega_s of the grid. The column step is largest
    at the transition of the omega_s the column is drawn for (its eta_c is still eta_s there
    while the exact one has begun to fall), which lies between rows."""
    etas = set(rangs_lus())
    etas.update(t for t in map(transition, grille) if ETA_S_LU <= t < 1)
    return sorted(etas)


def ecart_colonne(w, w_colonne, eta_s, eta_c_colonne=None):
    """How much the critical mass flux at omega_s `w` changes when eta_c is taken from the
    column drawn for `w_colonne` instead of from `w` itself, as a fraction."""
    if eta_c_colonne is None:
        eta_c_colonne = eta_c_low_subcooling(w_colonne, eta_s)
    exact = flux_faible_sous_refroidissement(w, eta_s, eta_c_low_subcooling(w, eta_s))
    pris = flux_faible_sous_refroidissement(w, eta_s, eta_c_colonne)
    return abs(exact / pris - 1)


def ecart_rang(w, eta_s, eta_c_colonne, eta_c_rang):
    """How much the critical mass flux at omega_s `w` and the actual `eta_s` changes when eta_c
    is the one stored in the row below (`eta_c_rang`) instead of the column's own at eta_s."""
    exact = flux_faible_sous_refroidissement(w, eta_s, eta_c_colonne)
    pris = flux_faible_sous_refroidissement(w, eta_s, eta_c_rang)
    return abs(exact / pris - 1)


def colonnes_omega_s():
    """The omega_s each column is drawn for, smallest first; the check runs on a grid of
    omega_s 2 % apart and on the eta_s of etas_choix_colonnes."""
    grille = grille_omega_s()
    etas = etas_choix_colonnes(grille)
    eta_c = {}

    def ec(i, j):
        if (i, j) not in eta_c:
            eta_c[(i, j)] = eta_c_low_subcooling(grille[i], etas[j])
        return eta_c[(i, j)]

    def ecart(i_exact, i_colonne):
        pire = 0.0
        for j, es in enumerate(etas):
            if es <= transition(grille[i_exact]):
                continue  # high subcooling: eta_c is eta_s in every column
            exact = flux_faible_sous_refroidissement(grille[i_exact], es, ec(i_exact, j))
            pris = flux_faible_sous_refroidissement(grille[i_exact], es, ec(i_colonne, j))
            pire = max(pire, abs(exact / pris - 1))
        return pire

    colonnes = []
    debut = 0
    while debut < len(grille) - 1:
        fin = debut + 1
        # the widest interval whose every omega_s stays within the allowed step
        while fin + 1 < len(grille) and all(ecart(i, fin + 1) < ECART_COLONNE_MAXI
                                             for i in range(debut, fin + 2)):
            fin += 1
        colonnes.append(round(grille[fin], 6))
        debut = fin
    return colonnes


def texte_eta_c(w, eta_s):
    """The datahc of a row: eta_c to 5 decimals."""
    return f"{eta_c_low_subcooling(w, eta_s):.5f}"


def points_entre_rangs(cles, parts):
    """(index of the row the lookup takes, eta_s) for eta_s at `parts` of each step between the
    keys `cles`, from ETA_S_LU to 1: an eta_s above a key and up to the next one, that one
    included, takes the row of the first."""
    for i in range(len(cles) - 1):
        for part in parts:
            es = cles[i + 1] if part == 1.0 else cles[i] + (cles[i + 1] - cles[i]) * part
            if ETA_S_LU <= es <= 1:
                yield i, es


def omegas_de_colonne(borne, w_colonne):
    """The omega_s a column serves, as the rows are chosen for it: those of the grid between its
    boundary and the omega_s it is drawn for, the two ends (from OMEGA_S_MINI to OMEGA_S_MAXI)
    and its own omega_s."""
    bas = max(borne, OMEGA_S_MINI)
    haut = min(w_colonne, OMEGA_S_MAXI)
    omegas = {w for w in grille_omega_s() if bas <= w <= haut}
    omegas.update((bas, w_colonne))
    if bas <= OMEGA_S_MAXI < w_colonne:
        omegas.add(OMEGA_S_MAXI)
    return sorted(omegas)


def rangs_colonne(w_colonne, omegas):
    """The rows (eta_s, datahc text) of the table of the column drawn for `w_colonne`: every
    0.0005 from 0.9 to 1, and half-way rows added into each step the program reads where
    taking the row below changes the critical mass flux by ECART_RANG_MAXI or more, for one of
    `omegas` at an eta_s of low subcooling, until no step does."""
    cles = list(ETAS_D3)
    textes = {e: texte_eta_c(w_colonne, e) for e in cles}
    propres = {}  # the column's own eta_c at an eta_s between rows

    def trop_large(i):
        for _, es in points_entre_rangs(cles[i:i + 2], PARTS_CHOIX):
            if es not in propres:
                propres[es] = eta_c_low_subcooling(w_colonne, es)
            rang = float(textes[cles[i]])
            for w in omegas:
                if es > transition(w) and not ecart_rang(w, es, propres[es], rang) < ECART_RANG_MAXI:
                    return True
        return False

    i = 0
    while i < len(cles) - 1:
        if not trop_large(i):
            i += 1
            continue
        milieu = round((cles[i] + cles[i + 1]) / 2, 8)
        if cles[i + 1] - cles[i] < 2 * PAS_ETA_S_MINI or not cles[i] < milieu < cles[i + 1]:
            raise SystemExit(
                f"gen_diphasique.py: the column drawn for omega_s {key_text(w_colonne)} needs eta_s"
                f" rows closer than {PAS_ETA_S_MINI:g} between {key_text(cles[i])} and"
                f" {key_text(cles[i + 1])} to keep the row step under {ECART_RANG_MAXI * 100:g} %")
        cles.insert(i + 1, milieu)
        textes[milieu] = texte_eta_c(w_colonne, milieu)
    return [(e, textes[e]) for e in cles]


def verifier_tables(colonnes, rangs):
    """Stops the generator when the tables break the promise of their comment. For omega_s
    half-way between the points the columns were chosen on, the column that the program's
    lookup picks, and eta_s in low subcooling on every row of that column and between its rows
    (at other points than those the rows were chosen on, and at the column's own transition):
    - the column step: the critical mass flux from the column's eta_c at that eta_s must stay
      within ECART_COLONNE_MAXI of the one of the exact omega_s;
    - the row step: the flux from the eta_c of the row the lookup takes must stay within
      ECART_RANG_MAXI of the one from the column's eta_c at that eta_s."""
    bornes = [0.0] + colonnes[:-1]
    points = []
    for n, w_colonne in enumerate(colonnes):
        cles = [e for e, _ in rangs[n]]
        p = list(points_entre_rangs(cles, PARTS_VERIFICATION))
        t = transition(w_colonne)
        if ETA_S_LU <= t <= 1:
            p.append((max(i for i, e in enumerate(cles) if e < t), t))
        points.append(p)
    propres = {}
    for w in grille_omega_s(decalage=1.01):
        if w > OMEGA_S_MAXI:
            break
        # the lookup: the row before the first dataw at or above omega_s
        n = max(i for i, b in enumerate(bornes) if b < w)
        w_colonne = colonnes[n]
        for i, es in points[n]:
            if es <= transition(w):
                continue  # high subcooling: this flux does not size the valve
            if (n, es) not in propres:
                propres[(n, es)] = eta_c_low_subcooling(w_colonne, es)
            colonne = ecart_colonne(w, w_colonne, es, propres[(n, es)])
            rang = ecart_rang(w, es, propres[(n, es)], float(rangs[n][i][1]))
            for ecart, maxi, quoi in ((colonne, ECART_COLONNE_MAXI, "the column's eta_c"),
                                      (rang, ECART_RANG_MAXI, f"the row at eta_s {key_text(rangs[n][i][0])}")):
                if not ecart < maxi:
                    raise SystemExit(
                        f"gen_diphasique.py: {quoi} in column {n + 1} (omega_s {key_text(w_colonne)})"
                        f" changes the critical mass flux by {ecart * 100:.2f} % at omega_s {w:.6g},"
                        f" eta_s {es:.8f}: more than the {maxi * 100:g} % the d3 tables promise")


def table_d3():
    colonnes_w = colonnes_omega_s()
    bornes = [0] + colonnes_w[:-1]
    rangs = [rangs_colonne(w, omegas_de_colonne(b, w)) for b, w in zip(bornes, colonnes_w)]
    verifier_tables(colonnes_w, rangs)
    colonnes = [(key_text(b), str(n)) for n, b in enumerate(bornes, start=1)]
    tables = [("d3colonne", ["dataw", "datacolonne"], colonnes, [
        "Column n serves omega_s above the dataw of its row up to the next row's (the lookup",
        "takes the row before the first dataw at or above omega_s) and is drawn for that upper",
        "end; the last column serves every omega_s above " + key_text(bornes[-1]) + ".",
        f"The boundaries keep the step of the column lookup under {ECART_COLONNE_MAXI * 100:g} % of the critical",
        f"mass flux (and so of the area) for omega_s from {OMEGA_S_MINI:g} to {OMEGA_S_MAXI:g} and every eta_s from",
        "0.909 in low subcooling, on and between the rows; the generator checks this again between",
        "the points the columns were chosen on.",
    ])]
    for n, (w, lignes) in enumerate(zip(colonnes_w, rangs), start=1):
        ajoutes = len(lignes) - len(ETAS_D3)
        note = [f"Column {n}: omega_s = {key_text(w)}."]
        if ajoutes:
            note.append(f"{ajoutes} {'row' if ajoutes == 1 else 'rows'} added between the rows every 0.0005,"
                        f" near the transition at eta_s {transition(w):.6f}.")
        tables.append((f"d3hc{n}", ["datahs", "datahc"], [(key_text(e), t) for e, t in lignes], note))
    write_sql("d3.sql", [
        "Critical pressure ratio eta_c of a subcooled liquid that flashes upstream of the throat",
        "(API 520 Part I appendix D, low subcooling region, the chart of eta_c against the",
        "saturation pressure ratio eta_s for several omega_s), computed here from its relation",
        "  (w + 1/w - 2)/(2 eta_s) eta^2 - 2 (w - 1) eta + w eta_s ln(eta/eta_s) + 3/2 w eta_s - 1 = 0",
        "(the largest root below eta_s), 5 decimals, for eta_s from 0.9 to 1 every 0.0005, with rows",
        "added in between where eta_c falls steeply (just above the transition to high subcooling,",
        "eta_s = 2 omega_s / (1 + 2 omega_s)). The program reads these tables only for eta_s of",
        "0.909 and above, taking the row below eta_s. The added rows keep that row step under",
        f"{ECART_RANG_MAXI * 100:g} % of the critical mass flux (and so of the area) against the column's eta_c at",
        f"the actual eta_s, for every omega_s from {OMEGA_S_MINI:g} to {OMEGA_S_MAXI:g} the column serves; with the column",
        "step, the area is within about 3 % of the one from the relation. The generator checks both",
        "steps again between the points the rows and columns were chosen on.",
    ], tables)


def main():
    table_sectapi()
    table_hc()
    table_facteur_cpression()
    table_d3()


if __name__ == "__main__":
    main()
