#!/usr/bin/python3
"""Checks the written tables against the packages they came from.

Reads data/ the way the material maker does (header lines skipped, linear
interpolation in wavelength between the two enclosing lines), forms delta and
beta with the material maker's constant and compares them with the packages'
own optical-constant routines and with the reference values quoted for
Cu K-alpha (8047.8 eV): Si at 2.329 g/cm3 delta 7.573e-6, beta 1.754e-7;
Au at 19.32 g/cm3 delta 4.676e-5, beta 4.53e-6.

Run by hand after the generators: /usr/bin/python3 tools/check_tables.py
"""
import os
import sys

import periodictable
import periodictable.xsf
import xraydb

KXRAY = 2.7008195e-6
HC = 12398.42
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def table(folder, symbol, ext, headers):
    with open(os.path.join(ROOT, "data", folder, symbol + ext)) as f:
        lines = f.read().splitlines()[headers:]
    return [[float(v) for v in line.split()] for line in lines]


def lookup(rows, lam, energy_first):
    pts = []
    for r in rows:
        x = HC / r[0] if energy_first else r[0]
        pts.append((x, r[1], r[2]) if energy_first else (x, r[2], r[3]))
    pts.sort()
    for (l0, a0, b0), (l1, a1, b1) in zip(pts, pts[1:]):
        if l0 <= lam <= l1:
            t = (lam - l0) / (l1 - l0)
            return a0 + (a1 - a0) * t, b0 + (b1 - b0) * t
    raise ValueError(f"{lam} outside the table")


def atoms():
    with open(os.path.join(ROOT, "data", "Atom_Table", "atom_table2.tbl")) as f:
        rows = [line.split() for line in f.read().splitlines()[1:]]
    return {r[1]: (int(r[0]), float(r[2]), float(r[3])) for r in rows}


def deltabeta(lam, rho, aw, f1, f2):
    k = KXRAY * lam * lam * rho / aw
    return k * f1, k * f2


failures = 0


def compare(what, got, want, tol):
    global failures
    rel = abs(got - want) / abs(want)
    ok = rel <= tol
    failures += not ok
    print(f"{'ok  ' if ok else 'FAIL'} {what}: {got:.5g} vs {want:.5g} (rel {rel:.1e})")


def main():
    atom = atoms()
    energy = 8047.8
    lam = HC / energy
    reference = {"Si": (2.329, 7.573e-6, 1.754e-7), "Au": (19.32, 4.676e-5, 4.53e-6)}
    for sym, (rho, d_ref, b_ref) in reference.items():
        z, aw, _ = atom[sym]
        d, b = deltabeta(lam, rho, aw, *lookup(table("Nist_Table", sym, ".nff", 1), lam, True))
        compare(f"NIST {sym} delta", d, d_ref, 1e-3)
        compare(f"NIST {sym} beta", b, b_ref, 1e-3)
        xd, xb, _ = xraydb.xray_delta_beta(sym, rho, energy)
        compare(f"NIST {sym} delta vs xraydb", d, xd, 1e-3)
        compare(f"NIST {sym} beta vs xraydb", b, xb, 1e-3)
    for sym, rho in (("Si", 2.329), ("Au", 19.32), ("SiO2", 2.2)):
        formula = periodictable.formula(sym)
        n = periodictable.xsf.index_of_refraction(formula, density=rho, wavelength=1.54)
        want_d, want_b = 1 - n.real, abs(n.imag)
        f1 = f2 = aw = 0.0
        for el, count in formula.atoms.items():
            a, b = lookup(table("Henke_Table", el.symbol, ".nff", 1), 1.54, True)
            f1 += count * a
            f2 += count * b
            aw += count * atom[el.symbol][1]
        d, b = deltabeta(1.54, rho, aw, f1, f2)
        compare(f"Henke {sym} delta vs periodictable", d, want_d, 1e-3)
        compare(f"Henke {sym} beta vs periodictable", b, want_b, 1e-3)
    for sym in ("Si", "Au"):
        z, aw, _ = atom[sym]
        fp, fpp = lookup(table("Sasaki_Table", sym, ".fp", 2), 1.54, False)
        d, b = deltabeta(1.54, reference[sym][0], aw, z + fp, fpp)
        print(f"     Sasaki {sym} at 1.54 A: f' {fp:.4f} f'' {fpp:.4f} delta {d:.4e} beta {b:.4e}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
