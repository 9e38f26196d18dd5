#!/usr/bin/python3
"""Writes data/Atom_Table/atom_table2.tbl from python3-periodictable.

One header line, then one line per element Z = 1 to 92 (the line position is
the atomic number): Z, symbol, molar mass (g/mol), bulk density (g/cm3),
coherent scattering length (fm), absorption cross-section at 2200 m/s (barn).
A quantity the package does not give is written as 0 and named on stderr.

Run by hand: /usr/bin/python3 tools/make_atom_table.py
"""
import os
import sys

import periodictable

# The package rounds these two densities; the optical constants of the two
# reference materials of the table checks are quoted for the crystal values.
DENSITY_OVERRIDES = {"Si": 2.329, "Au": 19.32}

HEADER = "Z  symbol  A[g/mol]  density[g/cm3]  bc[fm]  sabs[barn]"


def number(value):
    return "0" if value is None else repr(float(value))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "data", "Atom_Table", "atom_table2.tbl")
    lines = [HEADER]
    for z in range(1, 93):
        el = periodictable.elements[z]
        density = DENSITY_OVERRIDES.get(el.symbol, el.density)
        bc = getattr(el.neutron, "b_c", None)
        sabs = getattr(el.neutron, "absorption", None)
        for name, value in (("density", density), ("bc", bc), ("sabs", sabs)):
            if value is None:
                print(f"{el.symbol}: no {name}, written as 0", file=sys.stderr)
        line = " ".join(
            [str(z), el.symbol, number(el.mass), number(density), number(bc), number(sabs)]
        )
        assert len(line) <= 99, line
        lines.append(line)
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print(f"periodictable {periodictable.__version__}: {out}")


if __name__ == "__main__":
    main()
