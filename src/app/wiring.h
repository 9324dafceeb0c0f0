#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"

namespace lw {

class Container;

// The moments at which features add to the game. The first two come once per run, on the project level, and `Savegame`
// once per loaded savegame, on its level. The rest are the states of the game build, which run in this order on the
// game level, a frame apart, for every mine that is opened. docs/architecture.md tells what exists in each.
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

class Wiring;

// A feature is the one function of its file in app/wiring/.
using Feature = void (*)(Wiring&);

// What the features do at each phase. A phase runs in two passes: first every feature binds, then every feature
// creates, so whatever is bound in a phase can be used by all that is created in it. Within a pass the features take
// turns, each running its steps of that pass in the order in which it added them. The turns follow `AllFeatures`,
// except where a feature has declared that a step of its own must come after, or before, another feature's turn.
//
// Nothing else of the order is promised: the tests play the game with the turns shuffled (`Shuffle`). A feature that
// needs what another makes in the same phase says so; one that needs it from an earlier phase finds it there.
class Wiring {
 public:
  using Step = Callback<void(Container& level)>;
  enum class Pass { Bind, Create };

  // The turn of one feature in one phase's pass, as a step that it has just added sees it.
  class Turn {
   public:
    // The feature's turn comes after that of the named one, or before it, wherever both have steps in this pass.
    Turn& After(std::string_view feature);
    Turn& Before(std::string_view feature);

   private:
    friend class Wiring;
    Turn(Wiring& wiring, int feature, Phase phase, Pass pass)
        : wiring_(wiring), feature_(feature), phase_(phase), pass_(pass) {}

    Wiring& wiring_;
    int feature_;
    Phase phase_;
    Pass pass_;
  };

  // Lets the feature add its steps, which are known by its name from then on.
  void Add(std::string_view name, Feature feature);

  // Adds bindings. Resolve only what an earlier phase has bound.
  Turn Bind(Phase phase, Step step) { return AddStep(phase, Pass::Bind, std::move(step)); }
  // Resolves and instantiates what must exist from this phase on; it may bind what it makes.
  Turn Create(Phase phase, Step step) { return AddStep(phase, Pass::Create, std::move(step)); }

  // From now on, the turns of every pass are in an order drawn from the seed, one that keeps the declared ones.
  void Shuffle(std::uint64_t seed) { shuffleSeed_ = seed; }

  // The features that have steps in the pass, in the order of their turns. Throws when a declaration names a feature
  // that does not exist, or when the declarations contradict one another.
  std::vector<std::string> TurnOrder(Phase phase, Pass pass) const;

  // The two passes, as the levels run them.
  void RunBindSteps(Phase phase, Container& level) const { Run(phase, Pass::Bind, level); }
  void RunCreateSteps(Phase phase, Container& level) const { Run(phase, Pass::Create, level); }
  void RunBothPasses(Phase phase, Container& level) const {
    RunBindSteps(phase, level);
    RunCreateSteps(phase, level);
  }

 private:
  struct Entry {
    int Feature;
    Phase At;
    Pass In;
    Step Action;
  };
  // In that pass, the turn of `First` comes before that of `Then`.
  struct Precedence {
    Phase At;
    Pass In;
    std::string First;
    std::string Then;
  };

  Turn AddStep(Phase phase, Pass pass, Step step);
  std::vector<int> Turns(Phase phase, Pass pass) const;
  std::vector<bool> HasSteps(Phase phase, Pass pass) const;
  std::vector<int> Ranks(Phase phase, Pass pass) const;
  std::vector<std::vector<int>> DeclaredFirsts(Phase phase, Pass pass, const std::vector<bool>& hasSteps) const;
  int FeatureNamed(std::string_view name) const;
  void Run(Phase phase, Pass pass, Container& level) const;

  std::vector<std::string> features_;
  std::optional<int> adding_;
  std::vector<Entry> steps_;
  std::vector<Precedence> precedences_;
  std::optional<std::uint64_t> shuffleSeed_;
};

struct NamedFeature {
  const char* Name;
  Feature Wire;
};

// The game's features, in the order of their turns where nothing else is declared.
std::vector<NamedFeature> AllFeatures();

}  // namespace lw
