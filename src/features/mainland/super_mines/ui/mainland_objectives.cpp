/*
 * Turns the reward tiers of a super mine into cards and drives the panels, the notification and
 * the HUD button that show them. The panel over the mainland, the panel inside the mine and the
 * notification share the cards that MainlandRewardPackages fills, and both objectives panels end
 * the mine through MainlandMineEnding. Bus events lead the flow: an opening event refreshes a
 * panel and opens it, SuperMineRewardUnlockedEvent brings a card with flying gems, and
 * MainlandMineEndedEvent closes the objectives panels. InitializeView wires buttons and tutorial
 * arrows, while the opening handlers set what may differ from one opening to the next.
 */
#include "features/mainland/super_mines/ui/mainland_objectives.h"

#include <limits>

#include "domain/mine_identifier.h"
#include "engine/reactive/timers.h"
#include "features/events/rewards/event_rewards_events.h"
#include "features/mainland/super_mines/mainland_texts.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/mainland/super_mines/ui/mainland_look.h"
#include "features/mainland/super_mines/ui/mainland_panel.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "savegame/model/mine_records.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"
#include "ui/hud/hud_events.h"
#include "ui/hud/resource_hud_model.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

namespace {

// The order of the totals in GemDescription. The cards take their order from each tier's map
// instead.
constexpr GemType GemOrder[] = {GemType::RegularGem, GemType::IceGem, GemType::FireGem};

// Maps by offset, so the gem counters in HudResourceType must follow RegularGem in the same order
// as GemType, which must start at 0. A gem with value 2 becomes the second entry after
// HudResourceType::RegularGem.
HudResourceType GemCounter(GemType gem) {
  return static_cast<HudResourceType>(static_cast<int>(HudResourceType::RegularGem) + static_cast<int>(gem));
}

// The End button turns green once every tier is reached.
void ShowEndButtonFace(const SuperMineEntryConfig& entries, VtlButton& end, bool allReached) {
  // A button without an Image on its node is left as it is.
  if (auto* face = end.GetNode().Get<Image>()) face->SetSprite(entries.GetEndButtonSpriteBasedOnCompletion(allReached));
}

// `term` is a localization key, not the text itself. Without a height the banner takes its usual
// place.
void Banner(IEventBus& bus, std::string_view term, std::optional<float> height = std::nullopt) {
  bus.Publish(OpenTextBannerEvent{ScriptLocalization::Get(term), height});
}

// Over the End button, below the objectives that the banner asks for, which its usual place would cover.
constexpr float BelowTheObjectives = 0.15f;

}  // namespace

// The icon is enlarged to 150% and lowered by a quarter em; both settings are undone before the
// count, so the text after it keeps its normal size.
std::string MainlandRewardLineText(GemType gem, double amount) {
  return Format("{0}{1}{2}{3}", "<size=150%><voffset=-0.25em>", InLineStringSpriteService::GetGemsIcon(gem),
                "</voffset><size=100%>",
                ScriptLocalization::Get("NumberOfGems", NumberFormatter::MinifyFormat(amount)));
}

// The order of the checks matters: a reached tier tells the player to end the mine even if it is
// the last one, and an unreached last tier asks to max everything out instead of naming a shaft.
std::string MainlandRewardInfoText(const IMineRewardModel& tier) {
  if (tier.IsRewardUnlocked().Value()) return ScriptLocalization::Get("EndMineToClaimRewards");
  if (tier.IsMaxEventReward()) return ScriptLocalization::Get("Max everything out to unlock Event Reward");
  // The level is named only above 1: shaft 5 at level 1 reads "5", at level 10 it reads "5", the
  // localized word for level, then "10".
  const std::string shaft =
      tier.RequiredShaftLevel() > 1
          ? Format("{0} {1} {2}", tier.RequiredShaft(), ScriptLocalization::Get("Level"), tier.RequiredShaftLevel())
          : std::to_string(tier.RequiredShaft());
  return ScriptLocalization::Get("Reach Shaft to unlock Event Reward", shaft);
}

// Returns the cards in the order of the tiers. The pointers are good only until `owner` ends, and
// the tiers must outlive `owner` because the cards' callbacks keep references to them.
std::vector<Node*> MainlandRewardPackages::Create(Node& layout, IMainlandRewardModelContainer& tiers,
                                                  IDisposer& owner) {
  std::vector<Node*> cards;
  for (IMainlandMineRewardModel* tier : tiers.RewardModels()) {
    RewardPackageView& package = packages_.Instantiate(layout);
    package.GetNode().DestroyWith(owner);
    Fill(package, *tier, owner);
    // Bound to the same owner as the card, since the callback holds a reference to the package.
    tier->IsRewardUnlocked().Subscribe(owner, [&package](bool reached) { package.SetState(reached); });
    cards.push_back(&package.GetNode());
  }
  return cards;
}

std::string CreateOfferRewardString(const std::string& blockName) {
  return Format("{0} {1}", InLineStringSpriteService::GetGemsChest(),
                ScriptLocalization::Get("GemOfferTitle", blockName));
}

std::string GetFormattedMineUnlockString(const std::string& text) {
  return Format("{0}{1}{2}{3}", "<size=150%><voffset=-0.25em>", InLineStringSpriteService::GetUnlockIcon(),
                "</voffset><size=100%>", text);
}

// The answer depends on the mine alone, so it is the same for each of its tiers. AddUnlockLines
// narrows it to the tier that awards a star.
bool MainlandRewardPackages::ShouldAddRewardOffer(const IMainlandMineRewardModel& tier) const {
  const int mine = tier.MineId();
  const int block = data_.GetBlockId(mine);
  if (data_.GetLastMineOfDifficulty(data_.GetDifficultyType(mine), block) != mine) return false;
  return factory_.BlockConfig(data_.GetBlockName(block)).ShowRewardOffer;
}

void MainlandRewardPackages::AddLine(RewardPackageView& package, std::string text, IDisposer& owner) {
  EventRewardTextLineView& line = lines_.Instantiate(package.GetNode());
  line.GetNode().DestroyWith(owner);
  line.SetRewardText(std::move(text));
  package.AddReward(line.GetNode());
}

// Adds at most two lines: the gem offer, and then either the next level or the next difficulty.
void MainlandRewardPackages::AddUnlockLines(RewardPackageView& package, const IMainlandMineRewardModel& tier,
                                            IDisposer& owner) {
  const int mine = tier.MineId();
  // Comes before the check for the last super mine, so that mine can name its offer too. As later
  // lines are put above earlier ones, the offer ends up at the bottom of the card.
  if (tier.ShouldAwardAStar() && ShouldAddRewardOffer(tier))
    AddLine(package,
            CreateOfferRewardString(SuperMineBlockExtensions::GetLocalizedString(data_.GetBlockNameByMineId(mine))),
            owner);
  // The last super mine has nothing after it, so the next id must not be asked for.
  if (mine == data_.GetLastSuperMineId()) return;
  const int next = data_.GetNextSuperMineId(mine);
  // The level wins over the star: a tier that awards both gets the level's line and no line for a
  // difficulty.
  if (tier.ShouldAwardNextSuperMineUnlock()) {
    AddLine(package, GetFormattedMineUnlockString(mainland_.Level(next).LevelName()), owner);
  } else if (tier.ShouldAwardAStar()) {
    // A difficulty's last mine opens the next difficulty: of its own block, or after the hard mines of the next block.
    const int named = data_.GetDifficultyType(mine) == MainlandDifficulty::Hard ? next : mine;
    // The difficulty is the next mine's in both cases; only the block's name depends on `named`.
    AddLine(package,
            Format("{0} {1}",
                   GetFormattedMineUnlockString(
                       SuperMineBlockExtensions::GetLocalizedString(data_.GetBlockNameByMineId(named))),
                   MainlandDifficultiesExtensions::GetLocalizedColorizedString(data_.GetDifficultyType(next))),
            owner);
  }
}

// Adds to the card without emptying it, so a card that is used again has to be cleared first, as
// SuperMineRewardNotifications does. `tier` must outlive `owner`, because the info button and the
// refresh below refer to it.
void MainlandRewardPackages::Fill(RewardPackageView& package, IMainlandMineRewardModel& tier, IDisposer& owner) {
  package.SetTitles(tier.RequiredShaft(), tier.RequiredShaftLevel(), tier.RequiredTotalLevel());
  package.InfoButton.OnClick().Subscribe(
      owner, [this, &tier] { bus_.Publish(OpenTextBannerEvent{MainlandRewardInfoText(tier)}); });
  // The package puts each line it is given first: the gems, added last in the order of the tier's map, head the list
  // from the fire gems down, above what the tier opens. Their amounts follow the gem bonus at every opening.
  AddUnlockLines(package, tier, owner);
  // Remembers which line shows which gem, so that a later refresh rewrites the texts without
  // building the card again.
  std::vector<std::pair<GemType, EventRewardTextLineView*>> lines;
  for (const auto& [gem, amount] : tier.GemsRewards()) {
    // A gem that pays nothing gets no line. With 10 regular gems, 0 ice gems and 2 fire gems the
    // card has two gem lines.
    if (amount <= 0) continue;
    EventRewardTextLineView& line = lines_.Instantiate(package.GetNode());
    line.GetNode().DestroyWith(owner);
    package.AddReward(line.GetNode());
    lines.emplace_back(gem, &line);
  }
  // `lines` is copied because the subscription below outlives this call. The amounts are read from
  // the tier afresh each time, and the tier's map must still hold every gem that got a line.
  const auto refresh = [&tier, lines] {
    for (const auto& [gem, line] : lines) line->SetRewardText(MainlandRewardLineText(gem, tier.GemsRewards().at(gem)));
  };
  // Gives the new lines their first text; until here they were only placed on the card.
  refresh();
  // Listens to the opening events of both objectives panels, as the same method fills the cards of
  // either.
  MergeAsUnit(bus_.OnEvent<OpenSuperMineObjectivesPanelEvent>(), bus_.OnEvent<OpenMineObjectivesInMinePanelCommand>())
      .Subscribe(owner, [refresh] { refresh(); });
}

std::vector<std::type_index> MainlandObjectivePanelView::ParentViewTypes() const {
  return {typeid(MainlandPanelView)};
}

// Start stays visible while another mine is being played and only stops being interactable, so
// that a press on it can still be answered with a banner.
void MainlandObjectivePanelView::SwitchToMineStartLayout(bool anotherMineActive) {
  StartMineButton.GetNode().SetActive(true);
  EnterMineButton.GetNode().SetActive(false);
  EndMineButton.GetNode().SetActive(false);
  StartMineButton.SetInteractable(!anotherMineActive);
  Child("EndOtherMineFirst").SetActive(anotherMineActive);
}

// The hint to end the other mine has to be switched off here too, as an earlier selection may have
// left it on.
void MainlandObjectivePanelView::SwitchToMineEnterLayout() {
  StartMineButton.GetNode().SetActive(false);
  EnterMineButton.GetNode().SetActive(true);
  EndMineButton.GetNode().SetActive(true);
  Child("EndOtherMineFirst").SetActive(false);
}

// With all tiers reached the mine ends at once. Otherwise the player is asked first, and the mine
// ends from the question's callback, after this call has returned.
void MainlandMineEnding::End(IMainlandRewardModelContainer& tiers) {
  if (tiers.AllRewardsUnlocked()) {
    completion_.EndMainlandMine();
    return;
  }
  // A question that is still open swallows further presses, so no second one is stacked on it. A
  // question_ that was never created must count as disposed, or the first question could not
  // appear.
  if (!question_.IsDisposed()) return;
  // Tied to the injected disposer, so an open question goes away with the scope that this object
  // belongs to, whose completion model the callback uses.
  question_ = confirmation_
                  .Create(PrematureEndConfirmationVto{ScriptLocalization::Get("EndMineAreYouSure"),
                                                      ScriptLocalization::Get("EndMine"),
                                                      [this] { completion_.EndMainlandMine(); }})
                  .AddTo(disposer_);
}

SuperMineObjectiveLooks::SuperMineObjectiveLooks(IMainlandData& data, IMainlandSystemStateModel& mainland,
                                                 const MainlandFactoryConfig& factory)
    : data_(data), mainland_(mainland), entries_(factory.SuperMineEntryConfig) {}

Sprite SuperMineObjectiveLooks::MineSprite(IMainlandMineSelectModel& mine) const {
  return entries_.MinesSprite(mine.GetBlockName(), mine.SuperMineOrder(), data_.GetDifficultyType(mine.SuperMineId()));
}

void SuperMineObjectiveLooks::ShowEndButton(VtlButton& end, bool allReached) const {
  ShowEndButtonFace(entries_, end, allReached);
}

// The star and the next super mine may come from different tiers: if the second tier awards the
// star and the third the unlock, the text is shown.
std::string SuperMineObjectiveLooks::NextLevelText(IMainlandMineSelectModel& mine) const {
  const int id = mine.SuperMineId();
  const auto& tiers = mine.RewardModelContainer().RewardModels();
  const bool star = std::ranges::any_of(tiers, &IMainlandMineRewardModel::ShouldAwardAStar);
  const bool next = std::ranges::any_of(tiers, &IMainlandMineRewardModel::ShouldAwardNextSuperMineUnlock);
  // The check for the last mine protects the call below, which needs a mine that has a next one.
  if (!star || !next || id == data_.GetLastSuperMineId()) return {};
  return Format("{0} {1}", InLineStringSpriteService::GetUnlockIcon(),
                mainland_.Level(data_.GetNextSuperMineId(id)).LevelName());
}

MainlandObjectivePanelController::MainlandObjectivePanelController(
    ViewMaker<MainlandObjectivePanelView> createView, IMainlandSystemStateModel& mainland,
    const SuperMineObjectiveLooks& looks, IMainlandMineSelectModels& selects, IMainlandMineEntryModel& entry,
    MainlandMineEnding& ending, MainlandRewardPackages& packages, IMainlandTutorialModel& tutorial, IEventBus& bus)
    : LegacyLazyPanelController(std::move(createView)),
      mainland_(mainland),
      looks_(looks),
      selects_(selects),
      entry_(entry),
      ending_(ending),
      packages_(packages),
      tutorial_(tutorial),
      bus_(bus),
      cards_(Make<SerialDisposable>(Disposer())) {
  Subscribe<OpenSuperMineObjectivesPanelEvent>([this](const OpenSuperMineObjectivesPanelEvent& open) {
    // Opening the same mine again keeps its cards, which refresh their gem lines on this same
    // event. Only the totals in the description have to be set again here.
    if (selected_ && selected_->SuperMineId() == open.MineId) {
      Panel().ObjectivesDescriptionText.SetText(GemDescription());
    } else {
      Select(open.MineId);
    }
    // Runs at each opening, even for the same mine, because another mine may have been started or
    // ended since.
    UpdateButtons();
    OpenPanel();
  });
  // Selects the same mine afresh, which rebuilds its cards, and then lets the buttons follow the
  // changed active mine. Before the first selection there is nothing to rebuild.
  Subscribe<MainlandMineEndedEvent>([this] {
    if (!selected_) return;
    Select(selected_->SuperMineId());
    UpdateButtons();
  });
}

void MainlandObjectivePanelController::InitializeView() {
  MainlandObjectivePanelView& view = Panel();
  IDisposer& owner = ViewDisposer();
  // The Start arrow shows until the tutorial's mine has been started.
  tutorial_.IsTutorialMainlandMineStarted().Subscribe(
      owner, [&view](bool started) { view.StartMineTutorialArrow.SetActive(!started); });
  // The End arrow needs all three: started and completed show it, and it hides once the mine has
  // ended.
  CombineLatest(tutorial_.IsTutorialMainlandMineStarted(), tutorial_.IsTutorialMainlandMineCompleted(),
                tutorial_.IsTutorialMainlandMineEnded(),
                [](bool started, bool completed, bool ended) { return started && completed && !ended; })
      .Subscribe(owner, [&view](bool shown) { view.EndMineTutorialArrow.SetActive(shown); });
  bus_.OnEvent<MainlandMineEndedEvent>().Subscribe(owner, [&view] { view.ClosePanelWithAnimation(); });

  view.EnterMineButton.OnClick().Subscribe(owner, [this, &view] {
    SoundService::PlaySfxButtonGeneral();
    view.OnCloseButtonPressed();
    entry_.EnterActiveMainlandMine();
  });
  // A press is reported even while the button is not interactable, and `interactable` tells which
  // it was. The player then gets a banner that names the objectives.
  view.EndMineButton.OnClickInteractable().Subscribe(owner, [this](bool interactable) {
    if (!interactable) {
      Banner(bus_, "CompleteObjectives", BelowTheObjectives);
    } else if (selected_) {
      ending_.End(selected_->RewardModelContainer());
    }
  });
  // Checks the active mine again at the moment of the press, since the button's state dates from
  // the last UpdateButtons. An id above 0 means that a super mine is being played.
  view.StartMineButton.OnClickInteractable().Subscribe(owner, [this, &view](bool interactable) {
    if (!interactable || mainland_.ActiveSuperMineId().Value() > 0 || !selected_) {
      Banner(bus_, "AnotherMineIsAlreadyActive");
      return;
    }
    view.OnCloseButtonPressed();
    entry_.StartMainlandMine(selected_->SuperMineId());
  });
}

// An id that Find does not know leaves selected_ null and the view's contents untouched.
// UpdateButtons and the End and Start presses therefore test selected_ before they use it.
void MainlandObjectivePanelController::Select(int mineId) {
  selected_ = selects_.Find(mineId);
  if (!selected_) return;
  MainlandObjectivePanelView& view = Panel();
  if (Label* headline = view.Headline()) headline->SetText(mainland_.Level(mineId).LevelName());
  view.ObjectivesDescriptionText.SetText(GemDescription());
  // For a mine that opens no next level the text is empty, which also wipes the one left by the
  // mine selected before.
  view.ObjectivesDescription2Text.SetText(looks_.NextLevelText(*selected_));
  // The old cards go before the new ones enter the layout. The new owner hangs on cards_, so the
  // next selection removes these in turn.
  cards_.Clear();
  packages_.Create(view.RewardsLayout, selected_->RewardModelContainer(), Make<CompositeDisposable>(cards_));
  view.MineImage.SetSprite(looks_.MineSprite(*selected_));
}

// False while nothing is selected.
bool MainlandObjectivePanelController::IsSelectedActive() const {
  return selected_ && selected_->SuperMineId() == mainland_.ActiveSuperMineId().Value();
}

// Chooses between the layouts: Enter and End for the mine being played, Start for any other. Does
// nothing without a selection.
void MainlandObjectivePanelController::UpdateButtons() {
  if (!selected_) return;
  MainlandObjectivePanelView& view = Panel();
  if (IsSelectedActive()) {
    view.SwitchToMineEnterLayout();
    const bool allReached = selected_->RewardModelContainer().AllRewardsUnlocked();
    looks_.ShowEndButton(view.EndMineButton, allReached);
    view.ShowShineEffect(allReached);
    // The tutorial decides whether End can be pressed, not the tiers: with tiers still open the
    // press goes through, and MainlandMineEnding asks for confirmation.
    view.EndMineButton.SetInteractable(tutorial_.IsTutorialMainlandMineCompleted().Value());
  } else {
    // The selected mine is not the active one here, so any active id above 0 belongs to another
    // mine.
    view.SwitchToMineStartLayout(mainland_.ActiveSuperMineId().Value() > 0);
  }
}

// Needs a selection, as selected_ is used without a test; the callers make sure of it. Gems whose
// total is 0 are left out.
std::string MainlandObjectivePanelController::GemDescription() const {
  std::string text;
  for (const GemType gem : GemOrder) {
    const double total = selected_->RewardModelContainer().GetTotalGemsForAllObjectives(gem);
    if (total <= 0) continue;
    // The line break goes before each entry but the first one written, so skipped gems leave no
    // blank line: totals of 20, 0 and 5 give two lines.
    text += Format("{0}{1} {2}", text.empty() ? "" : "\n", NumberFormatter::GemsMinifyFormat(total, gem),
                   ScriptLocalization::GetCounted("Gems", NumberFormatter::CountAsShown(total)));
  }
  return text;
}

MainlandObjectivesInMinePanelController::MainlandObjectivesInMinePanelController(
    ViewMaker<MineObjectivesInMinePanelView> createView, IMainlandMineSelectModel& mine,
    IMainlandSystemStateModel& mainland, MainlandMineEnding& ending, MainlandRewardPackages& packages,
    IMainlandTutorialModel& tutorial, const MainlandFactoryConfig& factory, IEventBus& bus)
    : LegacyLazyPanelController(std::move(createView)),
      mine_(mine),
      mainland_(mainland),
      ending_(ending),
      packages_(packages),
      tutorial_(tutorial),
      entries_(factory.SuperMineEntryConfig),
      bus_(bus) {
  // The mine is fixed for this controller, so an opening sets only the texts and the End button.
  // The cards made in InitializeView stay and refresh their gem lines by themselves.
  Subscribe<OpenMineObjectivesInMinePanelCommand>([this] {
    MineObjectivesInMinePanelView& view = Panel();
    if (Label* headline = view.Headline()) headline->SetText(mainland_.Level(mine_.SuperMineId()).LevelName());
    view.ObjectivesDescriptionText.SetText(Format("{0}\n{1}", ScriptLocalization::Get("CompleteObjectives"),
                                                  ScriptLocalization::Get("EndMineToClaimRewards")));
    view.EndMineButton.SetInteractable(tutorial_.IsTutorialMainlandMineCompleted().Value());
    const bool allReached = mine_.RewardModelContainer().AllRewardsUnlocked();
    ShowEndButtonFace(entries_, view.EndMineButton, allReached);
    OpenPanel();
  });
}

void MainlandObjectivesInMinePanelController::InitializeView() {
  MineObjectivesInMinePanelView& view = Panel();
  IDisposer& owner = ViewDisposer();
  // These cards live as long as the view; with no other mine to select, they need no disposable of
  // their own as on the mainland's panel.
  packages_.Create(view.RewardsLayout, mine_.RewardModelContainer(), owner);
  view.EndMineButton.OnClickInteractable().Subscribe(owner, [this](bool interactable) {
    if (interactable) {
      ending_.End(mine_.RewardModelContainer());
    } else {
      Banner(bus_, "CompleteObjectives", BelowTheObjectives);
    }
  });
  // The arrow points at End from the completion of the tutorial's mine until that mine has ended.
  CombineLatest(tutorial_.IsTutorialMainlandMineCompleted(), tutorial_.IsTutorialMainlandMineEnded(),
                [](bool completed, bool ended) { return completed && !ended; })
      .Subscribe(owner, [&view](bool shown) { view.TutorialArrow.SetActive(shown); });
  bus_.OnEvent<MainlandMineEndedEvent>().Subscribe(owner, [&view] { view.ClosePanelWithAnimation(); });
}

MainlandObjectivesCompletedPanelController::MainlandObjectivesCompletedPanelController(
    ViewMaker<MineObjectivesCompletedPanelView> createView, RewardNotificationController& notification,
    IMainlandMineCompletionModel& completion, IMainlandTutorialModel& tutorial)
    : LegacyLazyPanelController(std::move(createView)), completion_(completion), tutorial_(tutorial) {
  Subscribe<SuperMineRewardUnlockedEvent>([this, &notification](const SuperMineRewardUnlockedEvent& reached) {
    // Only the last tier opens this panel; an event without a model is ignored.
    if (!reached.MainlandMineRewardModel || !reached.MainlandMineRewardModel->IsMaxEventReward()) return;
    // The last tier's card drops in first, while its gems fly; the panel would hide both.
    notification.AfterNotification(Disposer(), [this] { Open(); });
  });
}

void MainlandObjectivesCompletedPanelController::Open() {
  Panel().Message.SetText(Format("{0}\n\n{1}", ScriptLocalization::Get("AllObjectivesCompleted"),
                                 ScriptLocalization::Get("EndMineToClaimRewards")));
  OpenPanel();
}

void MainlandObjectivesCompletedPanelController::InitializeView() {
  MineObjectivesCompletedPanelView& view = Panel();
  IDisposer& owner = ViewDisposer();
  tutorial_.IsTutorialMainlandMineEnded().Subscribe(
      owner, [&view](bool ended) { view.EndMineTutorialArrow.SetActive(!ended); });
  // Ends the mine without a question, unlike the other two panels, because this one opens only
  // after the last tier has been reached.
  view.EndMineButton.OnClick().Subscribe(owner, [this, &view] {
    view.OnCloseButtonPressed();
    completion_.EndMainlandMine();
  });
  view.ContinueButton.OnClick().Subscribe(owner, [&view] { view.ClosePanelWithAnimation(); });
}

SuperMineRewardNotifications::SuperMineRewardNotifications(RewardNotificationController& notification,
                                                           MainlandRewardPackages& packages,
                                                           IParticleTargetService& targets,
                                                           const ResourceHudConfig& hud)
    : targets_(targets), hud_(hud) {
  Subscribe<SuperMineRewardUnlockedEvent>(
      [this, &notification, &packages](const SuperMineRewardUnlockedEvent& reached) {
        IMainlandMineRewardModel* tier = reached.MainlandMineRewardModel;
        if (!tier) return;
        // The card has to be shown before the gems fly, because its view is where they start from.
        EventRewardNotificationView& view =
            notification.ShowNow([&packages, tier](EventRewardNotificationView& card, IDisposer& lines) {
              // The notification's card is used again for each tier, so the former tier's lines
              // must go before Fill adds new ones.
              card.Package.Clear();
              packages.Fill(card.Package, *tier, lines);
              // Set once instead of following the tier, which is already reached when this event
              // comes.
              card.Package.SetState(true);
            });
        // One flight for each kind of gem; FlyGems drops those with no amount.
        for (const auto& [gem, amount] : tier->GemsRewards()) FlyGems(view, amount, gem);
      });
}

void SuperMineRewardNotifications::FlyGems(EventRewardNotificationView& view, double amount, GemType gem) {
  if (amount <= 0) return;
  PlayParticleAttractorAnimationEvent flight;
  flight.ParticleType = ParticleType::Gems;
  // Caps the count before the cast, since converting a double beyond the range of int is
  // undefined. With a 32-bit int, 3,000,000,000 gives 2,147,483,647 particles, and 12.7 gives 12.
  flight.Particles =
      amount >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(amount);
  flight.Source = view.PanelCenter;
  flight.SourceScreenPosition = view.PanelCenter.ScreenPosition();
  flight.Sprite = Sprite::Named(hud_.GetCashViewConfig(GemCounter(gem)).HudIcon);
  // In a mine the gem counters show only while gems fly to them.
  if (!targets_.GetTarget(GemCounter(gem))) GlobalBus().Publish<RevealGemCountersCommand>();
  // Asks for the counter again, as the command above may have revealed it. If there is still none,
  // the flight's destination stays unset.
  if (Image* counter = targets_.GetTarget(GemCounter(gem))) flight.Destination = counter->GetNode();
  // Amount carries the full value, neither capped nor cut to a whole number like the particle
  // count.
  GlobalBus().Publish(PlayBufferedParticleAttractorAnimation{.Amount = amount, .Flight = flight});
}

MineObjectivesHudController::MineObjectivesHudController(MineObjectivesHudView& view, const MineSavegame& mine,
                                                         const IMineIdentifierData& mines,
                                                         IMainlandSystemStateModel& mainland,
                                                         IMainlandTutorialModel& tutorial) {
  const int id = mine.MineNumber;
  // A mine that the data does not know counts as regular, so its continent is never asked for and
  // the button stays hidden.
  const ContinentType continent = mines.Find(id) ? mines.GetContinentType(id) : ContinentType::Regular;
  const bool super = continent == ContinentType::Super;
  const bool event = continent == ContinentType::Event;
  // The impossible mines show theirs once they are played.
  view.SetVisible(super || event);
  view.SetMineNameVisible(super);
  // Each kind of mine gets one click handler: an event mine stops here, so the button never opens
  // the super mine's panel as well.
  if (event) {
    // The event's tiers, as an overview without the panel's buttons; the countdown names the mine.
    view.ObjectivesButton.OnClick().Subscribe(Disposer(), [] { Publish(OpenEventRewardPanelCommand{true}); });
    return;
  }
  // A regular mine has its button hidden above and needs no subscriptions.
  if (!super) return;
  view.SetMineName(mainland.Level(id).LevelName());
  view.ObjectivesButton.OnClick().Subscribe(Disposer(), [] { Publish<OpenMineObjectivesInMinePanelCommand>(); });
  // The same condition as for the arrow in the in-mine panel, so the HUD's arrow leads to the
  // button that the panel's arrow then points at.
  CombineLatest(tutorial.IsTutorialMainlandMineCompleted(), tutorial.IsTutorialMainlandMineEnded(),
                [](bool completed, bool ended) { return completed && !ended; })
      .Subscribe(Disposer(), [&view](bool shown) { view.SetTutorialArrowVisible(shown); });
}

}  // namespace lw
