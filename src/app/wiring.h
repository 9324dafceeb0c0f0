#pragma once

#include <vector>

#include "engine/core/callback.h"

namespace lw {

class Container;

// The moments at which features add to the game. The first two come once per run, on the project level, and `Savegame`
// once per loaded savegame, on its level. The rest are the states of the game build, which run in this order on the
// game level, a frame apart, for every mine that is opened.
enum class Phase {
  Project = -3,     // its bindings are initialized, and so the tables read, before its Create steps
  Init = -2,        // the project level is complete; the savegame is loaded
  Savegame = -1,    // `Savegame` and its records; the level is initialized after the Create steps
  Persistence = 0,  // persistences over the savegame's records, fonts
  Cameras,          // the `GameRoots` Mine, Map and Shared exist
  SelectedMine,     // `MineSavegame`, `CashType`, `ContinentType` and all roots are bound; HUD view, bonus tree, music
  MineData,         // data providers, tutorial models, the mine's region, boosts
  Corridors,        // prestige, tiers, shafts
  Surface,          // ad boost, warehouse, ground, elevator, mine camera
  Managers,         // managers, idle cash
  MineOverview,     // activate-all, the mine overview
  MineModels,       // fallback ad, the models of the open, closed and next mines
  MapMines,         // the map's mine controllers
  Map,              // the map model, prestige panel, collection, item shop
  FeaturePanels,    // feature models and their panels, shop, inventory
  SmallHuds,        // only moves the loading bar
  GeneralViews,     // alert, text banner, quit confirmation, loading overlay, particles
  Settings,         // settings, expeditions, effects
  Collectibles,     // the collection's panels
  Hud,              // managers' panels, the HUDs, statistics, idle cash panels
  Ready,            // after `MineSwitchedEvent`, before the initializables and `GameSceneInitializedEvent`
  FirstFrame,       // the game is playable
  SecondFrame,
  Done,  // the performance test
};

// What the features do at each phase. A phase runs in two passes, each in the order of `AllFeatures`: first every
// feature binds, then every feature creates. So whatever is bound in a phase can be used by all that is created in it.
class Wiring {
 public:
  using Step = Callback<void(Container& level)>;

  // Adds bindings. Resolve only what an earlier phase has bound.
  void Bind(Phase phase, Step step) { bindSteps_.push_back({phase, std::move(step)}); }
  // Resolves and instantiates what must exist from this phase on; it may bind what it makes.
  void Create(Phase phase, Step step) { createSteps_.push_back({phase, std::move(step)}); }

  // The two passes, as the levels run them.
  void RunBindSteps(Phase phase, Container& level) const { Run(bindSteps_, phase, level); }
  void RunCreateSteps(Phase phase, Container& level) const { Run(createSteps_, phase, level); }
  void RunBothPasses(Phase phase, Container& level) const {
    RunBindSteps(phase, level);
    RunCreateSteps(phase, level);
  }

 private:
  struct Entry {
    Phase At;
    Step Action;
  };

  static void Run(const std::vector<Entry>& steps, Phase phase, Container& level) {
    for (const Entry& step : steps) {
      if (step.At == phase) step.Action(level);
    }
  }

  std::vector<Entry> bindSteps_;
  std::vector<Entry> createSteps_;
};

// A feature is the one function of its file in app/wiring/.
using Feature = void (*)(Wiring&);

// The game's features, in the order in which they run within a pass.
std::vector<Feature> AllFeatures();

}  // namespace lw
