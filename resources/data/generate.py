#!/usr/bin/python3
"""Regenerates the computed reference data of the suite.

Every module gen_<topic>.py beside this script is imported in name order and its main()
is run. Each module writes its own files (SQL sources under orifex/, steam tables here);
the output is committed, so the build never runs this script.

Run it with Debian's python3, which has python3-iapws:  /usr/bin/python3 generate.py
"""
import importlib
import pathlib
import sys


def main():
    here = pathlib.Path(__file__).resolve().parent
    sys.path.insert(0, str(here))
    modules = sorted(p.stem for p in here.glob("gen_*.py"))
    if not modules:
        print("generate.py: no gen_*.py module found", file=sys.stderr)
        return 1
    for name in modules:
        print(f"generate.py: running {name}")
        importlib.import_module(name).main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
