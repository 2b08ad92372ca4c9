"""Fails when an include points up the layers or headers include each other in a circle."""

import graphlib
import pathlib
import re
import sys

BELOW_SUITE = {"sdk", "common"}
MAY_INCLUDE = {
    "sdk": set(),
    "common": {"sdk"},
    "runtime": BELOW_SUITE,
    "suite": BELOW_SUITE,
    "netengine": BELOW_SUITE | {"suite"},
    "pagehost": BELOW_SUITE | {"suite"},
    "tgwin": BELOW_SUITE | {"suite"},
    "flowpane": BELOW_SUITE | {"suite", "netengine", "pagehost", "tgwin"},
    "simulator": BELOW_SUITE,
}

# The gallery is no stand-in: it shows the module's window framework.
MAY_ALSO_INCLUDE = {pathlib.Path("simulator/gallery"): {"tgwin"}}

includes = {}
faults = []
for layer, allowed in MAY_INCLUDE.items():
    for path in sorted(pathlib.Path(layer).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        names = re.findall(r'^#include "(.+)"', path.read_text(encoding="utf-8"), re.MULTILINE)
        includes[path.as_posix()] = names
        faults += [
            f"{path}: may not include {name}"
            for name in names
            if name.split("/")[0] not in allowed | {layer} | MAY_ALSO_INCLUDE.get(path.parent, set())
        ]

try:
    graphlib.TopologicalSorter(includes).prepare()
except graphlib.CycleError as error:
    faults.append("circle of includes: " + " <- ".join(error.args[1]))

if faults:
    sys.exit("\n".join(faults))
