/*
 * Fills the "Super Managers" page of the debug console with options that act on the running game.
 * The constructor only registers them; their lambdas fetch the game's services when an option is
 * used, so building the page needs no game scene. SuperManagerId, SuperManagerName and Level share
 * three members, and Unlock and SetLevel act on the id that was set last. Hiring goes through
 * GetOrUnlock, which leaves an owned super manager as it is. Levels and the bonus factor are
 * changed through cheat interfaces found by dynamic_cast, and an object without one is passed
 * over.
 */
#include "devtools/options/super_manager_options.h"

#include <algorithm>
#include <vector>

#include <fmt/core.h>

#include "engine/platform/desktop.h"
#include "features/mainland/super_managers/super_manager_unlock.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "managers/model/manager_model.h"
#include "managers/model/manager_pool.h"
#include "mine/bonus/bonus_tree.h"
#include "utility/logging/logger.h"
#include "utility/text/text_helpers.h"

namespace lw {

DebugOptionsSuperManagerContainer::DebugOptionsSuperManagerContainer()
    : AbstractDebugOptionsContainer("Super Managers") {
  AddAction("UnassignAllSuperManagers", [] {
    GetRegisteredInstance<ISuperManagerPoolModel>().UnassignAllSuperManagers();
    // Published after the pool has changed, so that whoever reacts to the event reads the new
    // assignments.
    Publish(SuperManagerReassignedEvent{});
  });
  AddAction("UnassignAllSuperManagersAndReplaceByNormalManagers", [] { UnassignAllAndReplaceByNormalManagers(); });
  // Missing super managers start at level 1. Those already owned come back from GetOrUnlock
  // untouched and keep their level.
  AddAction("UnlockAllSuperManagers", [] {
    for (const int id : GetRegisteredInstance<ISuperManagerData>().GetSuperManagerIds()) GetOrUnlock(id, 1);
  }).Sorted(0);
  AddAction("MaxAllSuperManagerLevels", [] {
    const ISuperManagerData& data = GetRegisteredInstance<ISuperManagerData>();
    // The maximum is asked for by id, since it may differ between super managers. The promotion
    // argument is true here, while ResetAllSuperManagerLevels and SetLevel pass false.
    for (ISuperManagerModel* model : GetRegisteredInstance<ISuperManagerProvider>().GetAllManagers(true)) {
      if (auto* cheat = dynamic_cast<ICheatSuperManagerModel*>(model))
        cheat->SetLevelAndPromotion(data.GetMaxLevel(model->Id()), true);
    }
  }).Sorted(0);
  AddAction("ResetAllSuperManagerLevels", [] {
    for (ISuperManagerModel* model : GetRegisteredInstance<ISuperManagerProvider>().GetAllManagers(true)) {
      if (auto* cheat = dynamic_cast<ICheatSuperManagerModel*>(model)) cheat->SetLevelAndPromotion(1, false);
    }
  }).Sorted(0);
  // Writing goes through SetSuperManagerId instead of a plain field, so that the id stays in its
  // range and SuperManagerName follows it.
  AddValue<int>(
      "SuperManagerId", [this] { return superManagerId_; }, [this](int id) { SetSuperManagerId(id); })
      .Sorted(1);
  AddValue<std::string>("SuperManagerName", [this] { return superManagerName_; }).Sorted(2);
  AddAction("Unlock", [this] { GetOrUnlock(superManagerId_, 1); }).Sorted(3);
  AddField("Level", level_).Sorted(4);
  // Hires the super manager first if it is not owned, then bounds the typed level by 1 and the
  // maximum of that id. Level starts at 0, so pressing this without typing one gives level 1; with
  // a maximum of 50, a typed 80 gives 50.
  AddAction("SetLevel", [this] {
    ISuperManagerModel& model = GetOrUnlock(superManagerId_, 1);
    const int maxLevel = GetRegisteredInstance<ISuperManagerData>().GetMaxLevel(superManagerId_);
    if (auto* cheat = dynamic_cast<ICheatSuperManagerModel*>(&model))
      cheat->SetLevelAndPromotion(std::clamp(level_, 1, maxLevel), false);
  }).Sorted(5);
  AddValue<bool>(
      "NextSuperManagerHireIsRigged",
      [] { return GetRegisteredInstance<SuperManagerRandomGenerator>().AlwaysSeedCheatEnabled; },
      [](bool rigged) {
        auto& random = GetRegisteredInstance<SuperManagerRandomGenerator>();
        // Switching the rigging off also forgets the chosen manager and rarity, so that switching
        // it on later does not bring back an old choice. Switching it on keeps whatever was chosen
        // before.
        if (!rigged) {
          random.CheatSeedManagerId = 0;
          random.CheatRarityId = 0;
        }
        random.AlwaysSeedCheatEnabled = rigged;
      })
      .Sorted(106);
  // As numbers: 0 is none, which neither enumeration names.
  AddValue<int>(
      "NextSuperManager", [] { return GetRegisteredInstance<SuperManagerRandomGenerator>().CheatSeedManagerId; },
      [](int id) { GetRegisteredInstance<SuperManagerRandomGenerator>().CheatSeedManagerId = id; })
      .Sorted(107);
  AddValue<int>(
      "NextRarity", [] { return GetRegisteredInstance<SuperManagerRandomGenerator>().CheatRarityId; },
      [](int rarity) { GetRegisteredInstance<SuperManagerRandomGenerator>().CheatRarityId = rarity; })
      .Sorted(108);
  AddValue<bool>(
      "AlwaysRollBestRarityIfNotRigged",
      [] { return GetRegisteredInstance<SuperManagerRandomGenerator>().HighRollCheatEnabled; },
      [](bool on) { GetRegisteredInstance<SuperManagerRandomGenerator>().HighRollCheatEnabled = on; })
      .Sorted(109);
  AddAction("PrintHiddenPassiveStrength", [] { Clipboard::SetText(HiddenPassiveTable()); }).Sorted(200);
  // Reads the complete factor of this bonus type but writes only the node's own factor, so the
  // number read back need not be the one typed. A null node makes the cast null too, and the write
  // then does nothing.
  AddValue<double>(
      "SuperManagerCostReductionBonus",
      [] { return GetRegisteredInstance<IBonusTree>().CompleteFactor(BonusNodeType::HiringSuperManagerCostReduction); },
      [](double factor) {
        IBonusNode* node = GetRegisteredInstance<IBonusTree>().GetNode(BonusNodeType::HiringSuperManagerCostReduction);
        if (auto* cheat = dynamic_cast<ICheatBonusNode*>(node)) cheat->SetOwnBonusFactor(factor);
      })
      .Sorted(200);
  AddAction("RentSuperManager", [] { RentSuperManager(); }).Sorted(300);
  AddAction("ExpireRentableInFiveSeconds", [] { ExpireRentalInFiveSeconds(); }).Sorted(301);
}

void DebugOptionsSuperManagerContainer::SetSuperManagerId(int id) {
  // Ids are held within 10001 to 10999: typing 5 selects 10001, and 20000 selects 10999. The
  // initial 0 lies outside this range and stays only until the first write.
  superManagerId_ = std::clamp(id, 10001, 10999);
  const auto type = static_cast<SuperManagerType>(superManagerId_);
  const auto values = EnumValues<SuperManagerType>();
  // Not every number in the range has to be a named type. For one that is not, the name is left
  // empty while the id is still kept.
  superManagerName_ = std::ranges::find(values, type) != values.end() ? EnumName(type) : std::string();
}

// The starting level counts only for a new model; an owned one is returned with the level it has.
// Callers that need a certain level must set it afterwards, as SetLevel does. The event is
// published only when a model was created.
ISuperManagerModel& DebugOptionsSuperManagerContainer::GetOrUnlock(int superManagerId, int startingLevel) {
  if (ISuperManagerModel* owned = GetRegisteredInstance<ISuperManagerProvider>().GetSuperManager(superManagerId))
    return *owned;
  const bool gems = GetRegisteredInstance<ISuperManagerData>().CanBeBoughtWithGems(superManagerId);
  ISuperManagerModel& model =
      GetRegisteredInstance<ISuperManagerPoolModel>().CreateNewSuperManagerModel(superManagerId, gems, startingLevel);
  Publish(SuperManagerUnlockConfirmedEvent{&model});
  return model;
}

// Those in other mines first, by the closed mine's own managers; then those in the open mine.
void DebugOptionsSuperManagerContainer::UnassignAllAndReplaceByNormalManagers() {
  auto& provider = GetRegisteredInstance<ISuperManagerProvider>();
  auto& managers = GetRegisteredInstance<IManagerPoolModel>();
  // Both lists are complete before the first replacement, because replacing changes the very
  // assignments they are read from. A super manager of the open mine is in both sources, so it is
  // left out of the second list and handled once.
  const std::vector<ISuperManagerModel*> here = provider.GetAssignedManagers();
  std::vector<ISuperManagerModel*> elsewhere;
  for (ISuperManagerModel* model : provider.GetAssignedSuperManagersInAnyMine()) {
    if (std::ranges::find(here, model) == here.end()) elsewhere.push_back(model);
  }
  const auto replace = [&managers](ISuperManagerModel& model, bool inCurrentMine) {
    // The mine is copied out before the call that ends the assignment. A model without a mine is
    // skipped, and one without a tier counts as tier 1.
    const std::optional<int> mine = model.CurrentAssignedMine();
    if (!mine) return;
    managers.UnassignSuperManagerAndReplaceByNormalManager(model.Id(), inCurrentMine, model.Area(),
                                                           model.AssignedTier().value_or(1), *mine);
  };
  for (ISuperManagerModel* model : elsewhere) replace(*model, false);
  for (ISuperManagerModel* model : here) replace(*model, true);
  Publish(SuperManagerReassignedEvent{});
}

// Each owned super manager's promotion and idle factor, as columns.
std::string DebugOptionsSuperManagerContainer::HiddenPassiveTable() {
  const auto& pool = GetRegisteredInstance<ISuperManagerPoolPersistence>();
  // The headings are the first row, so they are padded together with the data.
  std::vector<std::vector<std::string>> rows{{"[Name]:", "[Promotion]:", "[HiddenPassiveFactor]:"}};
  for (const ISuperManagerPersistence* manager : pool.OwnedManagerData()) {
    rows.push_back({EnumName(static_cast<SuperManagerType>(manager->Id())) + ": ",
                    std::to_string(manager->Promotion().Value()),
                    fmt::format("{}", pool.SuperManagerPassiveEffectFactor(manager->Id()))});
  }
  return TextFormatting::PadElementsInLines(rows, 1);
}

void DebugOptionsSuperManagerContainer::RentSuperManager() {
  const ISuperManagerData& data = GetRegisteredInstance<ISuperManagerData>();
  const std::vector<int> ids = data.GetSuperManagerIds();
  // Takes the first rentable id in the order of the data and hires it at its maximum level. If it
  // is already owned, GetOrUnlock changes nothing.
  const auto rentable = std::ranges::find_if(ids, [&data](int id) { return data.IsRentable(id); });
  if (rentable == ids.end()) {
    QORLogger::Error("No rentable Super Managers in Data");
    return;
  }
  GetOrUnlock(*rentable, data.GetMaxLevel(*rentable));
}

void DebugOptionsSuperManagerContainer::ExpireRentalInFiveSeconds() {
  const ISuperManagerData& data = GetRegisteredInstance<ISuperManagerData>();
  // Stops at the first rentable super manager in the pool, so one press shortens one rental at
  // most. The model and the availability service get the same five seconds, so that both run out
  // together. The error is logged only when the pool holds no rentable one.
  for (ISuperManagerModel* model : GetRegisteredInstance<ISuperManagerPoolModel>().Managers()) {
    if (!data.IsRentable(model->Id())) continue;
    if (auto* cheat = dynamic_cast<ICheatSuperManagerModel*>(model)) cheat->ExpireRentalInSeconds(5);
    GetRegisteredInstance<ICheatRentableSuperManagerAvailability>().ExpireRentalInSeconds(5);
    return;
  }
  QORLogger::Error("No current rental super managers to expire");
}

}  // namespace lw
