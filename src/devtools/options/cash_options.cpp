/*
 * Hands out money and progress by writing to the running game's live models. Single balances
 * follow a type field on the page, while the bulk actions share SetAllCurrencies, SetAllGems and
 * BuildMissingShafts. MaxOutMine chains these in a fixed order: money, then shafts, then levels.
 * The actions that unlock mines or shafts end by reloading the game.
 */
#include "devtools/options/game_options.h"

#include <fmt/core.h>

#include "currency/super_cash.h"
#include "engine/core/numeric.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/tutorials/tutorial_model.h"
#include "map/model/mine_unlock.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/gems.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/elevator/elevator_level.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/tier/tier_model.h"

namespace lw {
namespace {

// Far below the largest double, about 1.8e308, so that income added to such a balance still gives
// a finite number.
constexpr double Fortune = 1e200;

}  // namespace

DebugOptionsCashContainer::DebugOptionsCashContainer() : AbstractDebugOptionsContainer("Cash") {
  AddAction("UnlockAllMinesInNormalContinents", [] {
    GetRegisteredInstance<ICheatUnlockMineService>().UnlockAllMinesInNormalContinents();
    SafeReloadGame();
  });
  AddBalances();
  AddAction("UnlockAllShafts", [] {
    BuildMissingShafts();
    SafeReloadGame();
  });
  AddAction("MaxOutMine", [] { MaxOutMine(true); });
  AddAction("MaxOutMineExceptLastShaft", [] { MaxOutMine(false); });
  AddGems();
  AddKeys();
  AddSuperCash();
}

void DebugOptionsCashContainer::AddBalances() {
  // Captures the page rather than a balance, so cashType_ is read at each call: after a change of
  // CashType, CashAmount shows and writes the other balance.
  const auto balance = [this] { return GetRegisteredInstance<ICashModel>().GetCash(cashType_); };
  AddField("CashType", cashType_);
  // The text is rounded for display: 1,234,567 reads as 1.2e+06, while the model keeps the exact
  // amount until a new text is set.
  AddValue<std::string>(
      "CashAmount", [balance] { return fmt::format("{:.1e}", balance().Value()); },
      [balance](const std::string& text) { balance().Set(ParseOptionValue<double>(text)); });
  AddAction("GiveMeAllCurrencies", [] { SetAllCurrencies(Fortune); });
  AddAction("GiveMeZeroOfAllCurrencies", [] { SetAllCurrencies(0); });
}

void DebugOptionsCashContainer::AddGems() {
  // Looked up at each call like the cash balance, so that Gems follows GemType.
  const auto balance = [this] { return GetRegisteredInstance<IGemCurrencyModel>().GetGems(gemType_); };
  AddField("GemType", gemType_);
  AddValue<double>(
      "Gems", [balance] { return balance().Value(); }, [balance](double amount) { balance().Set(amount); });
  AddAction("GiveMeLotsOfGems", [] { SetAllGems(Fortune); });
  AddAction("GiveMeZeroGems", [] { SetAllGems(0); });
}

// The stored keys of one kind; the forge's next state from the server sets them anew.
void DebugOptionsCashContainer::AddKeys() {
  AddField("KeyType", keyType_);
  AddValue<int>(
      "Keys",
      [this] { return Saturate<int>(GetRegisteredInstance<IKeyCurrencyPersistence>().GetKeys(keyType_).Value()); },
      [this](int keys) { GetRegisteredInstance<ICheatKeyCurrency>().SetKeys(keyType_, keys); });
}

void DebugOptionsCashContainer::AddSuperCash() {
  const auto set = [](double amount) { GetRegisteredInstance<ICheatPremiumCurrencySetter>().SetSuperCash(amount); };
  AddValue<double>(
      "SuperCash", [] { return GetRegisteredInstance<IPremiumCurrencyProvider>().SuperCash().Value(); }, set);
  // Replaces the balance instead of adding to it: 250,000 super cash would drop to 100,000.
  AddAction("GiveMeLotsOfSuperCash", [set] { set(100'000); });
  AddAction("GiveMeZeroSuperCash", [set] { set(0); });
  // These two try out the refusal of negative amounts.
  AddAction("SpendNegative1000SuperCashForSkillTreeReset",
            [] { GetRegisteredInstance<IPremiumCurrencyUpdater>().SubtractSuperCash(-1000); });
  AddAction("GainNegative1000SuperCash", [] { GetRegisteredInstance<IPremiumCurrencyUpdater>().AddSuperCash(-1000); });
}

// Also covers super cash and gems, which have setters of their own outside the cash model.
// Balances are replaced, so repeated calls don't pile up and 0 empties them.
void DebugOptionsCashContainer::SetAllCurrencies(double amount) {
  for (const CashType type : EnumValues<CashType>()) GetRegisteredInstance<ICashModel>().GetCash(type).Set(amount);
  GetRegisteredInstance<ICheatPremiumCurrencySetter>().SetSuperCash(amount);
  SetAllGems(amount);
}

void DebugOptionsCashContainer::SetAllGems(double amount) {
  for (const GemType type : EnumValues<GemType>()) GetRegisteredInstance<IGemCurrencyModel>().GetGems(type).Set(amount);
}

// The shafts count as bought with super cash, so that no cash is taken.
void DebugOptionsCashContainer::BuildMissingShafts() {
  const auto& tiers = GetRegisteredInstance<TierModel>();
  // The number of requests is fixed before the first one, so it doesn't depend on how soon an
  // unlock shows in the current count. With room for 30 shafts and 12 built, 18 are requested; a
  // full mine requests none.
  for (int missing = tiers.MaxNumberOfCorridors() - tiers.CurrentNumberOfCorridors(); missing > 0; --missing) {
    tiers.RequestUnlock(true);
  }
}

// Balances are filled first, so that the upgrades further down don't run short of money. With
// includingLastShaft false the last shaft is still built but keeps its level, which leaves one
// shaft to upgrade by hand.
void DebugOptionsCashContainer::MaxOutMine(bool includingLastShaft) {
  SetAllCurrencies(Fortune);
  BuildMissingShafts();

  // Fetched after the missing shafts are requested, so that the loop can reach the new ones too.
  const std::vector<CorridorModel*>& shafts = GetRegisteredInstance<TierModel>().CorridorModels();
  for (CorridorModel* shaft : shafts) {
    // The last shaft is told by its address. An empty list is never asked for its last element,
    // since this line runs only inside the loop.
    if (shaft == shafts.back() && !includingLastShaft) continue;
    // The factor is set before the upgrade runs, so that one call goes as far as Max allows; the
    // warehouse below keeps the same order.
    shaft->UpgradeableModel().UpgradeFactorRx().Set(UpgradeFactor::Max);
    shaft->CheatUpgrade();
  }
  AbstractUpgradeableModel& warehouse = GetRegisteredInstance<GroundModel>().UpgradeableModel();
  warehouse.UpgradeFactorRx().Set(UpgradeFactor::Max);
  warehouse.UpgradeCommand().Execute();
  GetRegisteredInstance<ICheatElevatorLevelingModel>().UpgradeToMaxLevel();

  // Both tutorial flags are raised by hand before the reload, instead of relying on gold having
  // moved in the mine.
  const auto& tutorial = GetRegisteredInstance<ITutorialModel>();
  tutorial.CorridorGoldChangedAtLeastOnce().Set(true);
  tutorial.GroundGoldChangedAtLeastOnce().Set(true);
  SafeReloadGame();
}

}  // namespace lw
