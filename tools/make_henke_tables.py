#!/usr/bin/python3
"""Writes data/Henke_Table/<Symbol>.nff from the Henke tables that
python3-periodictable ships (periodictable/xsf/<symbol>.nff).

Layout: one header line, then energy (eV), f1, f2 in ascending energy.
Lines whose f1 is the source's missing-value mark -9999. are left out, so a
wavelength there lies outside the table instead of being interpolated with it.
A line that breaks the ascending order while its neighbours keep it (the
source's silicon file has 1838.8, 1839., 1838.9 eV at the K edge) is left out
too: the lookup needs strictly monotonic wavelengths.

Run by hand: /usr/bin/python3 tools/make_henke_tables.py
"""
import os

import periodictable

MISSING_F1 = -9999.0
HEADER = "E(eV)\tf1\tf2"


def convert(source, target):
    rows = []
    with open(source) as f:
        f.readline()
        for line in f:
            fields = line.split()
            if len(fields) < 3 or float(fields[1]) == MISSING_F1:
                continue
            rows.append(fields[:3])
    rows = [
        r
        for i, r in enumerate(rows)
        if not (
            0 < i < len(rows) - 1
            and float(r[0]) >= float(rows[i + 1][0])
            and float(rows[i - 1][0]) < float(rows[i + 1][0])
        )
    ]
    energies = [float(r[0]) for r in rows]
    assert all(a < b for a, b in zip(energies, energies[1:])), source
    assert 0 < len(rows) <= 3000, source
    with open(target, "w", newline="\n") as f:
        f.write(HEADER + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    return len(rows)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    outdir = os.path.join(root, "data", "Henke_Table")
    os.makedirs(outdir, exist_ok=True)
    srcdir = os.path.join(os.path.dirname(periodictable.__file__), "xsf")
    for z in range(1, 93):
        symbol = periodictable.elements[z].symbol
        source = os.path.join(srcdir, symbol.lower() + ".nff")
        n = convert(source, os.path.join(outdir, symbol + ".nff"))
        print(f"{symbol}: {n} lines")
    print(f"periodictable {periodictable.__version__}: {outdir}")


if __name__ == "__main__":
    main()
