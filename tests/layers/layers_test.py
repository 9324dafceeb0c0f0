"""Holds the includes of src/ to the layers of docs/architecture.md, and to what each module's CMakeLists.txt says."""

import graphlib
import re
import unittest
from pathlib import Path

SRC = Path(__file__).resolve().parents[2] / "src"
# From the bottom up. Every other folder is a feature.
LAYERS = ["engine", "domain", "utility", "framework", "savegame", "feature", "standins", "devtools", "app"]

MODULES = {path.parent.relative_to(SRC): path.read_text() for path in SRC.rglob("CMakeLists.txt")}
SOURCES = {path.relative_to(SRC): path.read_text() for path in sorted(SRC.rglob("*")) if path.suffix in (".h", ".cpp")}
INCLUDES = [(path, Path(header)) for path, text in SOURCES.items()
            for header in re.findall(r'^#include "(.+)"', text, re.MULTILINE)]

# What another module may see without linking it: its events, and its interfaces with the plain records and
# enumerations that they take.
SEEN_SUFFIXES = ("_events.h", "_interfaces.h")

# The headers that hold all of the savegame's root, and the sources outside src/savegame that include one of them
# today. New code asks for its record instead, so this list only shrinks.
WHOLE_SAVEGAME = {Path("savegame/model/savegame.h"), Path("savegame/model/records.h")}
WHOLE_SAVEGAME_INCLUDERS = {Path(name) for name in """
    ads/boost/ad_boost_model.cpp analytics/events/metadata_providers.cpp analytics/events/sessions.cpp
    analytics/milestones/first_time_user.cpp analytics/milestones/milestone_service.cpp app/scene_management_service.cpp
    currency/super_cash.cpp features/tutorials/tutorial_model.cpp managers/model/manager_persistence.cpp
    managers/model/manager_pool.cpp map/drawers/map_drawer.cpp map/drawers/prestige_drawer.cpp map/model/map_model.cpp
    map/model/mine_switch.cpp map/model/mine_unlock.cpp map/view/notifications.cpp mine/economy/boosts.cpp
    mine/economy/cash_model.cpp mine/economy/economy_installer.cpp mine/economy/gems.cpp mine/economy/mine_models.cpp
    mine/economy/mine_progression_persistence.cpp mine/economy/offline_timer.cpp mine/economy/prestige.cpp
    mine/economy/skill_points.cpp mine/screens/prestige_hud.cpp player_services/ab_tests.cpp
    player_services/settings/settings_panel.cpp ui/hud/recruiting_bubble.cpp""".split()}

# The rooms that stand above the features and put them together; every other room outside src/features stands below
# them, and asks what it needs of a feature through an interface or a registry of its own, which the feature fills
# from its wiring.
ABOVE_THE_FEATURES = ("app", "devtools", "standins")


def below_the_features(path):
    return path.parts[0] not in ("features",) + ABOVE_THE_FEATURES


# The kinds that a feature brings, by the enum that names them: those that its folder or its wiring registers, with the
# items, the shop's offers or the trigger offers.
def registered_by_the_features(enum):
    return {kind for path, text in SOURCES.items() if path.parts[0] in ("features", "app")
            for kind in re.findall(rf"\bRegister\(\s*{enum}::(\w+)", text)}


FEATURE_KINDS = registered_by_the_features("ConsumableType")
FEATURE_OFFER_KINDS = {"IapType": registered_by_the_features("IapType"),
                       "TriggerOfferType": registered_by_the_features("TriggerOfferType")}


# A panel that several places open has one door, its command's only publisher: the others go through it.
DOORS = {"OpenFullscreenOfferPanelCommand": {Path("shop/offer_views/offer_door.cpp")}}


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
MODULE_NAMES = {target(folder) for folder in MODULES}


def role(folder):
    """What a module declares itself to be with ROLE: "views" for one that makes and fills views, else "model"."""
    match = re.search(r"\bROLE\s+(\w+)", MODULES[folder])
    return match[1] if match else "model"


def views(folder):
    """A module of views: a feature's ui, or the managers' and the offers' views. What two features fill alike stands
    below both, in src/ui."""
    return role(folder) == "views"


FOLDERS = {target(folder): folder for folder in MODULES}

# The headers that declare a view class, and the headers that declare a model.
VIEW_HEADERS = {path for path, text in SOURCES.items() if path.suffix == ".h"
                and re.search(r"^class \w+ (?:final )?: public (?:\w+::)?\w*View\b", text, re.MULTILINE)}
MODEL_HEADERS = {path for path, text in SOURCES.items() if path.suffix == ".h"
                 and re.search(r"^class \w+ (?:final )?: public (?:Implements<)?[^{;]*\bAbstractModel\b", text,
                               re.MULTILINE)}


def module_uses():
    """Each module with the modules that it uses, but the application's and the developer tools', which stand above
    every feature and put together its views."""
    return [(FOLDERS[name], FOLDERS[used]) for name in sorted(USES) if name in FOLDERS
            and layer(FOLDERS[name]) not in ("app", "devtools") for used in sorted(USES[name]) if used in FOLDERS]


def feature_uses():
    """Each module of a feature with the modules that it uses."""
    return [(folder, used) for folder, used in module_uses() if folder.parts[0] == "features"]


def bus_messages():
    """The names of the types that go over the event bus, as src/, tests/ and tools/ publish and subscribe them. A type
    that is only ever published as a variable and received under another name escapes it."""
    root = SRC.parent
    texts = [path.read_text() for folder in ("src", "tests", "tools") for path in (root / folder).rglob("*")
             if path.suffix in (".h", ".cpp")]
    bus = r"(?:(?:\bbus_?|\bBus|\))\.|(?<![\w.>]))"  # a bus, or the helpers of controllers and views
    patterns = [r"\b(?:OnEvent|Subscribe|RememberUntilReload)<([\w:, ]+)>", bus + r"Publish\w*<([\w:]+)>",
                bus + r"Publish\w*\(([\w:]+)\{", r"\bOpenViewContextOn<[\w:]+,\s*([\w:]+)>"]
    return {name.strip().split("::")[-1] for text in texts for pattern in patterns
            for match in re.findall(pattern, text) for name in match.split(",")}


def ladder():
    """Each module's rung: one above the highest of those that it uses."""
    rungs = {}
    for name in graphlib.TopologicalSorter(USES).static_order():
        rungs[name] = 1 + max((rungs[used] for used in USES[name] if used in MODULE_NAMES), default=-1)
    return {name: rung for name, rung in rungs.items() if name in MODULE_NAMES}


def documented_ladder():
    page = (SRC.parent / "docs" / "architecture.md").read_text()
    return {name.replace("/", "_"): int(rung) for rung, names in re.findall(r"^\| (\d+) \| (.+) \|$", page, re.MULTILINE)
            for name in re.findall(r"`([\w/]+)`", names)}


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

    def test_no_room_below_the_features_includes_a_feature(self):
        self.assert_none([f"{path} includes {header}: give its room an interface or a registry that the feature fills"
                          for path, header in INCLUDES if below_the_features(path) and header.parts[0] == "features"])

    def test_a_module_declares_what_it_includes(self):
        linked = linked_by_module()
        self.assert_none([f"{path} includes {header}: add {module(header)} to USES or SEES" for path, header in INCLUDES
                          if module(header) not in linked[module(path)] | SEES[module(path)]])

    def test_a_module_includes_what_it_declares(self):
        included = {(module(path), module(header)) for path, header in INCLUDES}
        self.assert_none([f"{name} includes nothing of {other}" for name in USES if name != "app"
                          for other in USES[name] | SEES[name] if (name, other) not in included])

    def test_a_module_sees_only_events_and_interfaces(self):
        linked = linked_by_module()
        self.assert_none([f"{path} includes {header}: a module that is only seen offers its events and interfaces"
                          for path, header in INCLUDES if module(header) not in linked[module(path)]
                          and module(header) in SEES[module(path)] and not header.name.endswith(SEEN_SUFFIXES)])

    def test_events_and_interfaces_bring_no_models_along(self):
        self.assert_none([f"{path} includes {header}" for path, header in INCLUDES
                          if path.name.endswith(SEEN_SUFFIXES) and layer(header) == "feature"
                          and not header.name.endswith(SEEN_SUFFIXES)] +
                         [f"{path} has a class that the container makes" for path, text in SOURCES.items()
                          if path.name.endswith(SEEN_SUFFIXES) and re.search(r"\bLW_INJECT\(", text)])

    def test_the_bus_messages_of_a_feature_stand_in_its_events_header(self):
        messages = bus_messages()
        self.assert_none([f"{path} defines {name}: move it to the feature's *_events.h"
                          for path, text in SOURCES.items() if layer(path) == "feature" and path.suffix == ".h" and not path.name.endswith("_events.h")
                          for name in re.findall(r"^(?:struct|class) (\w+)\b[^;\n]*\{", text, re.MULTILINE)
                          if name in messages])

    def test_a_module_that_is_no_view_module_links_no_views(self):
        self.assert_none([f"{target(folder)} uses {target(used)}: move what needs the view up into a view module"
                          for folder, used in module_uses() if views(used) and not views(folder)])

    def test_a_feature_links_no_other_features_views(self):
        self.assert_none([f"{target(folder)} uses {target(used)}: move what both show into a module of src/ui"
                          for folder, used in feature_uses() if views(used) and used.parts[0] == "features"
                          and used.parts[:2] != folder.parts[:2]])

    def test_a_model_includes_no_view(self):
        self.assert_none([f"{path} includes {header}: let the view depend on the model, not the other way round"
                          for path, header in INCLUDES if path.stem.endswith("_model") and header in VIEW_HEADERS
                          and header.stem != path.stem])

    def test_a_view_module_holds_no_model(self):
        self.assert_none([f"{path} declares a model in {module(path)}: move it beside the feature's other models"
                          for path in sorted(MODEL_HEADERS) if views(FOLDERS[module(path)])])

    def test_the_architecture_page_names_every_module_on_its_rung(self):
        actual, documented = ladder(), documented_ladder()
        self.assert_none([f"{name}: rung {rung} in the module ladder of docs/architecture.md, not {documented.get(name)}"
                          for name, rung in sorted(actual.items()) if documented.get(name) != rung] +
                         [f"{name} is in the module ladder but is no module" for name in sorted(documented.keys() - actual.keys())])

    def test_new_code_asks_for_its_record_and_not_the_whole_savegame(self):
        includers = {path for path, header in INCLUDES if header in WHOLE_SAVEGAME and layer(path) != "savegame"}
        self.assert_none([f"{path} includes the whole savegame: ask for the record (see docs/savegame.md)"
                          for path in sorted(includers - WHOLE_SAVEGAME_INCLUDERS)] +
                         [f"{path} no longer includes the whole savegame: take it off the list"
                          for path in sorted(WHOLE_SAVEGAME_INCLUDERS - includers)])

    def test_the_rooms_below_the_features_name_no_features_kind_of_item(self):
        self.assertTrue({"SuperManager", "Chest", "Gems", "Avatar", "SeasonPass"} <= FEATURE_KINDS, FEATURE_KINDS)
        self.assert_none([f"{path} names the kinds {sorted(kinds)}: ask the kind's registration (ConsumableKinds) or "
                          "the item itself"
                          for path, text in sorted(SOURCES.items()) if below_the_features(path)
                          for kinds in [set(re.findall(r"\bConsumableType::(\w+)", text)) & FEATURE_KINDS] if kinds])

    def test_the_rooms_below_the_features_name_no_features_kind_of_offer(self):
        self.assertTrue({"EventOffer", "SeasonPass", "SuperManagerOffer", "MainlandGemsOffer"}
                        <= FEATURE_OFFER_KINDS["IapType"], FEATURE_OFFER_KINDS)
        self.assertTrue({"ChestOffer", "ResearchPointOffer"} <= FEATURE_OFFER_KINDS["TriggerOfferType"],
                        FEATURE_OFFER_KINDS)
        self.assert_none([f"{path} names the kinds {sorted(kinds)}: ask the kind's registration (OfferKinds, "
                          "OfferTriggerKinds)"
                          for path, text in sorted(SOURCES.items()) if below_the_features(path)
                          for enum, registered in FEATURE_OFFER_KINDS.items()
                          for kinds in [set(re.findall(rf"\b{enum}::(\w+)", text)) & registered] if kinds])

    def test_a_panel_with_a_door_is_opened_only_through_it(self):
        self.assert_none([f"{path} makes {command}: open the panel through its door, {', '.join(map(str, doors))}"
                          for command, doors in DOORS.items() for path, text in SOURCES.items()
                          if path not in doors
                          and re.search(rf"(?<!struct )\b{command}\s*\{{|Publish<{command}>", text)])


if __name__ == "__main__":
    unittest.main()
