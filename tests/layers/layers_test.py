"""Holds the includes of src/ to the layers of docs/architecture.md, and to what each module's CMakeLists.txt says."""

import graphlib
import re
import unittest
from pathlib import Path

SRC = Path(__file__).resolve().parents[2] / "src"
# From the bottom up. Every other folder is a feature.
LAYERS = ["engine", "domain", "utility", "framework", "savegame", "feature", "standins", "devtools", "app"]

MODULES = {path.parent.relative_to(SRC): path.read_text() for path in SRC.rglob("CMakeLists.txt")}
INCLUDES = [(path.relative_to(SRC), Path(header)) for path in sorted(SRC.rglob("*")) if path.suffix in (".h", ".cpp")
            for header in re.findall(r'^#include "(.+)"', path.read_text(), re.MULTILINE)]


def layer(path):
    return path.parts[0] if path.parts[0] in LAYERS else "feature"


def target(folder):
    return "_".join(folder.parts)


def module(path):
    return next(target(folder) for folder in path.parents if folder in MODULES)


def listed(keyword):
    """For each module, the names that follow the keyword in its lodeworks_module."""
    found = {target(folder): re.search(rf"\b{keyword}\s([a-z0-9_\s]+)", text) for folder, text in MODULES.items()}
    return {name: set(match[1].split()) if match else set() for name, match in found.items()}


# The application's own list is computed: all but the developer tools.
USES = listed("USES") | {"app": {target(folder) for folder in MODULES if layer(folder) not in ("app", "devtools")}}
SEES = listed("SEES")


def linked_by_module():
    linked = {}
    for name in graphlib.TopologicalSorter(USES).static_order():  # raises on a cycle
        linked[name] = {name}.union(*(linked[used] for used in USES[name]))
    return linked


class Layers(unittest.TestCase):
    def assert_none(self, faults):
        if faults:
            self.fail("\n" + "\n".join(faults))

    def test_no_include_points_up(self):
        self.assert_none([f"{path} includes {header}" for path, header in INCLUDES
                          if LAYERS.index(layer(header)) > LAYERS.index(layer(path))])

    def test_only_the_application_names_the_stand_ins(self):
        self.assert_none([f"{path} includes {header}" for path, header in INCLUDES
                          if layer(header) == "standins" and layer(path) not in ("standins", "app")])

    def test_a_module_declares_what_it_includes(self):
        linked = linked_by_module()
        self.assert_none([f"{path} includes {header}: add {module(header)} to USES or SEES" for path, header in INCLUDES
                          if module(header) not in linked[module(path)] | SEES[module(path)]])

    def test_a_module_includes_what_it_declares(self):
        included = {(module(path), module(header)) for path, header in INCLUDES}
        self.assert_none([f"{name} includes nothing of {other}" for name in USES if name != "app"
                          for other in USES[name] | SEES[name] if (name, other) not in included])


if __name__ == "__main__":
    unittest.main()
