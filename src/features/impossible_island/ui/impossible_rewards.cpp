/*
 * Builds the reward cards of a mine's tiers, offers to end a completed run, and shows what an
 * ended run brought as a chain of popups. The cards are laid out once, in a constructor, and then
 * follow the medals earned, the medals still possible and the run's completion through
 * subscriptions bound to a disposer. The completion panel only asks the service to end the run;
 * the popups start from a separate stream of end data. That data fills a queue of item ids and the
 * next mine's name, and closing one popup brings up the next.
 */
#include "features/impossible_island/ui/impossible_rewards.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "domain/mine_identifier.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/ui/impossible_objectives.h"
#include "features/impossible_island/ui/island_view_config.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/scenes/game_state.h"
#include "items/consumables/consumable_texts.h"
#include "localization/script_localization.h"
#include "ui/widgets/reward_package_view.h"

namespace lw {

namespace {

// Tiers 1 and 2 have their own texts; another number falls through to the last one, here and in
// the longer texts below.
std::string RequirementText(int tier) {
  if (tier == 1) return ScriptLocalization::Get("ImpossibleIslandCompleteMine1");
  if (tier == 2) return ScriptLocalization::Get("ImpossibleIslandCompleteMine3");
  return ScriptLocalization::Get("ImpossibleIslandCompleteMine");
}

std::string LongRequirementText(int tier) {
  if (tier == 1) return ScriptLocalization::Get("ImpossibleIslandFloaterRequirement1");
  if (tier == 2) return ScriptLocalization::Get("ImpossibleIslandFloaterRequirement2");
  return ScriptLocalization::Get("ImpossibleIslandFloaterRequirement3");
}

// The provider holds null while no mine is active, so the pointer is tested before its id is read.
bool IsRunning(const IActiveImpossibleMineProvider& active, int mineId) {
  const IActiveImpossibleMineModel* running = active.CurrentActiveMine().Value();
  return running && running->MineId() == mineId;
}

}  // namespace

// The order of the checks decides: a tier won earlier says so even while the mine is being played
// again. With a run that can still give 2 medals, tier 1 is out of reach (1 >= 4 - 2 is false) and
// gets the replay text, while tier 2 keeps its requirement until the run is complete.
std::string ImpossibleRewardBannerText(int tier, bool claimed, bool running, bool reached, bool reachable) {
  if (claimed) return ScriptLocalization::Get("ImpossibleIslandFloaterAlreadyCollected");
  if (running && reached) return ScriptLocalization::Get("ImpossibleIslandFloaterEndMine");
  if (running && !reachable) return ScriptLocalization::Get("ImpossibleIslandFloaterReplay");
  return LongRequirementText(tier);
}

ImpossibleMineRewardsController::ImpossibleMineRewardsController(
    ImpossibleMineObjectivesPanelView& panel, int mineId, IImpossibleMinesContainer& mines,
    IViewFactory<RewardPackageView>& packages, IViewFactory<ImpossibleRewardLineView>& lines,
    IImpossibleMineRewardService& rewards, const IMineIdentifierData& identifiers,
    IActiveImpossibleMineProvider& active, IActiveImpossibleMineCompletionService& completion,
    const ImpossibleIslandConfig& config, IEventBus& bus, IDisposer& disposer)
    : mine_(mines.GetMineForId(mineId)),
      packages_(packages),
      lines_(lines),
      rewards_(rewards),
      identifiers_(identifiers),
      active_(active),
      completion_(completion),
      config_(config),
      bus_(bus),
      disposer_(disposer) {
  // The tiers come last first: tier 3, which one medal reaches, stands on top, and tier 1, which asks for every medal,
  // at the bottom.
  const std::vector<int> tiers = mine_.Rewards().RewardTiers();
  for (int tier : std::views::reverse(tiers)) SetupRewardTier(panel.RewardsParent, tier);
}

void ImpossibleMineRewardsController::SetupRewardTier(Node& parent, int tier) {
  RewardPackageView& package = packages_.Instantiate(parent);
  package.GetNode().DestroyWith(disposer_);
  // Read once for the card's whole setup: the properties below are wired for a running mine or for
  // an idle one and do not switch over later.
  const bool running = IsRunning(active_, mine_.Id());

  // One medal earned meets tier 3 alone (3 >= 4 - 1), two add tier 2, and three add tier 1.
  const ReadOnlyProperty<bool> claimed =
      mine_.MedalsEarned().Select([tier](int medals) { return TierMetBy(tier, medals); }).ToReadOnlyProperty(disposer_);
  // A mine that is not being played has lost no medals yet, so its tiers count as reachable. The
  // active mine is dereferenced only under this check, which has already ruled out null.
  ReadOnlyProperty<bool> reachable = ReadOnlyProperty<bool>::Constant(true);
  if (running) {
    reachable = active_.CurrentActiveMine()
                    .Value()
                    ->AmountOfPossibleMedals()
                    .Select([tier](int medals) { return TierMetBy(tier, medals); })
                    .ToReadOnlyProperty(disposer_);
  }
  // The completion flag carries no mine id and may concern another mine's run, so it counts only
  // when this mine is the running one.
  const ReadOnlyProperty<bool> reached =
      CombineLatest(reachable, completion_.ActiveMineIsComplete(), [running](bool canWin, bool complete) {
        return running && canWin && complete;
      }).ToReadOnlyProperty(disposer_);

  // In a running mine the card stays lit only for a tier that this run can still newly win; one
  // already claimed is greyed like one out of reach. Outside a run the cards are lit.
  CombineLatest(reachable, claimed, [running](bool canWin, bool won) {
    return !running || (canWin && !won);
  }).Subscribe(disposer_, [&package](bool shown) { package.SetReachable(shown); });
  // Medals from earlier runs unlock the card, and so does the current run once it is complete with
  // the tier still in reach, before it has been ended.
  CombineLatest(claimed, reached, [](bool won, bool done) {
    return won || done;
  }).Subscribe(disposer_, [&package](bool unlocked) { package.SetState(unlocked); });
  package.SetRequirement(RequirementText(tier));

  AddRewardLines(package, tier);

  package.InfoButton.OnClick().Subscribe(disposer_, [this, tier, claimed, reached, reachable] {
    // Asked again at the tap, because the run may have ended since the card was set up. The
    // properties are captured by value, so the handler does not refer to locals that are gone by
    // then.
    const bool runningNow = IsRunning(active_, mine_.Id());
    bus_.Publish(OpenTextBannerEvent{
        ImpossibleRewardBannerText(tier, claimed.Value(), runningNow, reached.Value(), reachable.Value())});
  });
}

// The tier's items, the next mine that the top tier opens, and the medal that every tier gives.
void ImpossibleMineRewardsController::AddRewardLines(RewardPackageView& package, int tier) {
  std::vector<std::pair<int, int>> items = mine_.Rewards().GetRewardsForTier(tier).RewardAmountsById;
  for (const auto& [itemId, amount] : items) {
    const std::optional<std::string> sprite = rewards_.GetRewardSprite(itemId);
    AddLine(package, sprite ? Sprite::Named(*sprite) : Sprite{}, RewardText(itemId, amount));
  }
  // Tier 3 needs a single medal, so the next mine is listed with the tier that finishing at all
  // reaches. The last mine of a continent has no such line.
  if (tier == 3 && !identifiers_.IsLastMineOnContinent(mine_.Id())) {
    if (const std::optional<int> next = NextMineId())
      AddLine(package, config_.MineUnlock(), identifiers_.GetMineName(*next));
  }
  AddLine(package, config_.Medal(), ScriptLocalization::Get("ImpossibleIslandMedalReward"));
}

void ImpossibleMineRewardsController::AddLine(RewardPackageView& package, const Sprite& sprite, std::string text) {
  ImpossibleRewardLineView& line = lines_.Instantiate(package.GetNode());
  line.GetNode().DestroyWith(disposer_);
  line.Icon.SetSprite(sprite);
  // An empty text leaves the label as the view has it.
  if (!text.empty()) line.Text.SetText(std::move(text));
  package.AddReward(line.GetNode());
}

// A named item says its name; any other says what it is and how many, so that a chest or a sum of super cash is more
// than a picture.
std::string ImpossibleMineRewardsController::RewardText(int itemId, int amount) const {
  // The amount is used only without a name of its own. If there is no consumable for the id
  // either, the empty result makes AddLine leave the label alone.
  if (std::optional<std::string> name = rewards_.GetRewardDescriptionText(itemId)) return *std::move(name);
  const IConsumable* item = rewards_.GetConsumableForRewardId(itemId);
  return item ? ConsumableTexts::GetCountedDescription(*item, amount) : std::string{};
}

// The smallest id above this mine's, or none for the highest. The list is sorted first because
// upper_bound needs order: with ids 12, 5 and 9, mine 5 gives 9 and mine 12 gives nothing.
std::optional<int> ImpossibleMineRewardsController::NextMineId() const {
  std::vector<int> ids = identifiers_.ImpossibleMineIds();
  std::ranges::sort(ids);
  const auto found = std::ranges::upper_bound(ids, mine_.Id());
  if (found == ids.end()) return std::nullopt;
  return *found;
}

ImpossibleMineCompletionPanelController::ImpossibleMineCompletionPanelController(
    ViewMaker<MineObjectivesCompletedPanelView> createView, IActiveImpossibleMineCompletionModel& completed,
    IActiveImpossibleMineCompletionService& completion, IGameStateProvider& game)
    : LegacyLazyPanelController(std::move(createView)), completion_(completion) {
  // Completion may come before the scene is ready, so opening waits for the first true value.
  // First allows one opening per completion, and SwitchMap drops a wait still pending when another
  // completion arrives.
  completed.CompletedForMineIdStream()
      .SwitchMap([&game](int) { return game.Initialized().Where([](bool ready) { return ready; }).First(); })
      .Subscribe(Disposer(), [this] { SetupAndOpenPanel(); });
}

void ImpossibleMineCompletionPanelController::InitializeView() {
  MineObjectivesCompletedPanelView& view = Panel();
  view.EndMineTutorialArrow.SetActive(false);
  view.EndMineButton.OnClick().Subscribe(ViewDisposer(), [this] {
    Panel().ClosePanelWithAnimation();
    completion_.EndCurrentActiveMine();
  });
  view.ContinueButton.OnClick().Subscribe(ViewDisposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

void ImpossibleMineCompletionPanelController::SetupAndOpenPanel() {
  MineObjectivesCompletedPanelView& view = Panel();
  view.Message.SetText(ScriptLocalization::Get("ImpossibleIslandEndMineToClaim"));
  view.EndMineButtonText.SetText(ScriptLocalization::Get("EndMine"));
  view.ContinueButtonText.SetText(ScriptLocalization::Get("ClaimRewardsLater"));
  OpenPanel();
}

ImpossibleMineRewardPopupPanelController::ImpossibleMineRewardPopupPanelController(
    ViewMaker<MainlandMineRewardPopupView> createView, const ImpossibleIslandConfig& config,
    IImpossibleMineRewardService& rewards, IImpossibleMineRewardPopupPanelModel& popups)
    : LegacyLazyPanelController(std::move(createView)), config_(config), rewards_(rewards) {
  popups.ShowRewardPopup().Subscribe(Disposer(),
                                     [this](const ActiveImpossibleMineEndData& end) { InitializeValues(end); });
}

// Counts other than 2 and 3 share the text of the single medal, which is also the medal line on
// the cards.
std::string ImpossibleMineRewardPopupPanelController::GetMedalText(int medals) {
  if (medals == 2) return ScriptLocalization::Get("ImpossibleIslandTwoMedals");
  if (medals == 3) return ScriptLocalization::Get("ImpossibleIslandThreeMedals");
  return ScriptLocalization::Get("ImpossibleIslandMedalReward");
}

// This subscription drives the chain: a popup's closing is what asks for the next one.
void ImpossibleMineRewardPopupPanelController::InitializeView() {
  Panel().OnPopupClosed.Subscribe(ViewDisposer(), [this] { ShowNextReward(); });
}

// The ids are queued, in the order of the tiers earned, before the medal popup opens, since
// closing that popup starts taking from the queue.
void ImpossibleMineRewardPopupPanelController::InitializeValues(const ActiveImpossibleMineEndData& end) {
  for (int tier : end.RewardTiersEarned) {
    for (int id : rewards_.GetRewardIds(end.MineId, tier)) rewardIds_.push_back(id);
  }
  unlockNextMineName_ = end.NextMineUnlockedName;
  if (end.MedalsEarned > 0) ShowMedalsEarned(end.MedalsEarned);
}

void ImpossibleMineRewardPopupPanelController::ShowMedalsEarned(int medals) {
  Show(config_.Medal(), GetMedalText(medals));
}

// Items go before the next mine. The id leaves the queue before it is shown, so skipping an item
// moves on to the following one; with nothing left, no popup opens and the chain ends.
void ImpossibleMineRewardPopupPanelController::ShowNextReward() {
  if (!rewardIds_.empty()) {
    const int id = rewardIds_.front();
    rewardIds_.pop_front();
    return ShowReward(id);
  }
  if (unlockNextMineName_) ShowUnlockReward();
}

// An item without a picture or a name of its own has no popup: the next one follows at once.
void ImpossibleMineRewardPopupPanelController::ShowReward(int rewardId) {
  const std::optional<std::string> sprite = rewards_.GetRewardSprite(rewardId);
  const std::optional<std::string> text = sprite ? rewards_.GetRewardDescriptionText(rewardId) : std::nullopt;
  if (!sprite || !text) return ShowNextReward();
  Show(Sprite::Named(*sprite), *text);
}

void ImpossibleMineRewardPopupPanelController::ShowUnlockReward() {
  std::string name = *unlockNextMineName_;
  // Cleared before showing, so that closing this popup does not bring it up again. The name is
  // copied out first. Without a configured sprite the name is dropped and no popup opens.
  unlockNextMineName_.reset();
  if (!config_.MineUnlockSprite.empty()) Show(config_.MineUnlock(), std::move(name));
}

void ImpossibleMineRewardPopupPanelController::Show(const Sprite& sprite, std::string description) {
  MainlandMineRewardPopupView& view = Panel();
  view.RewardImage.SetSprite(sprite);
  view.Description.SetText(std::move(description));
  OpenPanel();
}

}  // namespace lw
