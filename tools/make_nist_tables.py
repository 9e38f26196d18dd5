#!/usr/bin/python3
"""Writes data/Nist_Table/<Symbol>.nff from Chantler's form factors as
python3-xraydb stores them.

The database keeps the anomalous part f1 - Z, with the relativistic (3/5 CL)
and nuclear Thomson corrections already added: far above every edge it tends
to corr_cl35 + corr_nucl of the same table, which main() checks. The total
scattering factor that delta = K f1 needs is therefore Z + the stored value.

Layout: one header line, then energy (eV), f1, f2 in ascending energy, from
the last tabulated energy at or below 10 eV (wavelength 1239 A) up to the
end of the table. Where the source repeats an energy at an edge (caesium at
11.4 and 13.1 eV), only the first of the two lines is kept, so that the
wavelengths strictly decrease and no interpolation has a zero divisor.

Run by hand: /usr/bin/python3 tools/make_nist_tables.py
"""
import json
import os

import xraydb

LOWEST_EV = 10.0
HEADER = "E(eV)\tf1\tf2"


def g(value):
    return "%.8g" % value


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    outdir = os.path.join(root, "data", "Nist_Table")
    os.makedirs(outdir, exist_ok=True)
    db = xraydb.get_xraydb()
    tab = db.tables["Chantler"]
    for z in range(1, 93):
        symbol = db.symbol(z)
        row = db.query(tab).filter(tab.c.element == symbol).one()
        energy = json.loads(row.energy)
        f1 = json.loads(row.f1)
        f2 = json.loads(row.f2)
        tail = row.corr_cl35 + row.corr_nucl
        assert abs(f1[-1] - tail) <= 0.05 * max(abs(tail), 0.02), (symbol, f1[-1], tail)
        first = max(i for i, e in enumerate(energy) if e <= LOWEST_EV)
        rows = [i for i in range(first, len(energy)) if i == first or energy[i] > energy[i - 1]]
        assert all(energy[a] < energy[b] for a, b in zip(rows, rows[1:])), symbol
        assert len(rows) <= 3000, symbol
        with open(os.path.join(outdir, symbol + ".nff"), "w", newline="\n") as f:
            f.write(HEADER + "\n")
            for i in rows:
                f.write(f"{g(energy[i])}\t{g(z + f1[i])}\t{g(f2[i])}\n")
        print(f"{symbol}: {len(rows)} lines")
    print(f"xraydb {xraydb.__version__}: {outdir}")


if __name__ == "__main__":
    main()
