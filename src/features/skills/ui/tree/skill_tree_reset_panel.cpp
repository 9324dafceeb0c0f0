/*
 * Fills a panel that sells resets of skill trees and carries a click through to the reset itself.
 * Initialize writes the texts and prices and binds the amounts and buttons; a click leads through
 * AskForConfirmation to SkillTreeResetQuestion::Ask, which checks the balance and opens the popup.
 * A confirmed answer comes back as Reset, which starts the particles through SkillPointsFlightHome
 * and then resets the tree. SkillTreeResetType and SkillType are cast into one another, so their
 * values must agree, with All handled before a cast to SkillType.
 */
#include "features/skills/ui/tree/skill_tree_reset_panel.h"

#include <algorithm>

#include <fmt/core.h>

#include "currency/super_cash.h"
#include "features/skills/skill_node_config.h"
#include "features/skills/skill_tree_reset.h"
#include "features/skills/ui/tree/skill_tree_view.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "mine/economy/skill_points.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/confirm_popup.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

constexpr std::string_view ResetAllColor = "#00abff";

// The row's node is named after the skill type, so All, which has no SkillType, gets its name here
// before the cast.
std::string RowName(SkillTreeResetType type) {
  return type == SkillTreeResetType::All ? "All" : EnumName(static_cast<SkillType>(type));
}

}  // namespace

// Scales 15 particles by the share spent / possessed and clamps the result. 40 of 100 gives 600 /
// 100 = 6; 20 of 100 gives 3, raised to 5; a spent amount above the possessed one stops at 15. The
// first line keeps a possessed amount of zero out of the division.
int ResetParticleCount(std::int64_t spent, std::int64_t possessed) {
  if (possessed <= 0) return 5;
  return std::clamp(static_cast<int>(15 * spent / possessed), 5, 15);
}

// Looks the widgets up anew at each call and returns references to them, not copies. The results
// of Find are dereferenced as they come, so a row has to contain these four paths.
SkillTreeResetRow SkillTreeResetPanelView::Row(SkillTreeResetType type) const {
  Node& row = Child(RowName(type));
  const auto find = [&row](std::string_view path) -> Node& { return *row.Find(path); };
  return {row, *find("ResetButton").Get<VtlButton>(), *find("ResetButton/Price").Get<Label>(),
          *find("HeaderTitleText").Get<Label>(), *find("DescriptionText").Get<Label>()};
}

Label& SkillTreeResetPanelView::Amount(SkillType type, bool inResetAll) const {
  const std::string path = inResetAll ? "All/Amounts/" + EnumName(type) : EnumName(type) + "/Amount";
  return Child<Label>(path + "/SkillResetAmount");
}

std::vector<std::type_index> SkillTreeResetPanelView::ParentViewTypes() const {
  return {typeid(SkillTreeView)};
}

SkillTreeResetPanelController::SkillTreeResetPanelController(
    SkillTreeResetPanelView& view, ISkillTreeResetModel& model, IPremiumCurrencyProvider& superCash,
    const ContinentConfig& continents, const SkillTreeResetQuestion& question, const SkillPointsFlightHome& flights,
    Factory<SkillTreeResetConfirmModel(SkillTreeResetType)> resets, IEventBus& bus, IDisposer& disposer)
    : view_(view),
      model_(model),
      superCash_(superCash),
      continents_(continents),
      question_(question),
      flights_(flights),
      resets_(std::move(resets)),
      bus_(bus),
      disposer_(disposer) {}

void SkillTreeResetPanelController::Initialize() {
  superCash_.SuperCash().Subscribe(disposer_, [this](double amount) {
    view_.SuperCashAvailable.SetText(NumberFormatter::MinifySuperCash(amount, false));
  });
  for (const SkillType type : EnumValues<SkillType>()) {
    const auto reset = static_cast<SkillTreeResetType>(type);
    const std::string name = GetShortName(reset);
    SkillTreeResetRow row = view_.Row(reset);
    row.HeaderTitleText.SetText(ScriptLocalization::Get("ResetContinentResearchHeader", name));
    row.DescriptionText.SetText(ScriptLocalization::Get("ResetContinentResearchBody", name));
    SetUpRow(reset, model_.AnySkillPointsSpentOfType(type), model_.SingleResetPrice(type));
    // One subscription writes both labels, which keeps the tree's own row and the row of all on
    // the same number.
    model_.TotalSkillPointsSpentOfType(type).Subscribe(disposer_, [this, type](std::int64_t spent) {
      view_.Amount(type, false).SetText(std::to_string(spent));
      view_.Amount(type, true).SetText(std::to_string(spent));
    });
    const bool enabled = continents_.IsContinentEnabled(ToContinentType(type));
    row.MainPanel.SetActive(enabled);
    // The label's parent is the tree's entry under All/Amounts, so a disabled continent loses its
    // whole entry there and not just the number.
    view_.Amount(type, true).GetNode().Parent()->SetActive(enabled);
  }
  SkillTreeResetRow all = view_.Row(SkillTreeResetType::All);
  all.HeaderTitleText.SetText(ScriptLocalization::ResetAllResearch());
  all.DescriptionText.SetText(ScriptLocalization::ResetAllResearchPanelBody());
  SetUpRow(SkillTreeResetType::All, model_.AnySkillPointsSpent(), model_.AllResetPrice());
}

void SkillTreeResetPanelController::SetUpRow(SkillTreeResetType type, ReadOnlyProperty<bool> interactable, int price) {
  SkillTreeResetRow row = view_.Row(type);
  row.ResetPrice.SetText(NumberFormatter::MinifySuperCash(price));
  // The row is a local, but the capture binds to the button it refers to, so the handler does not
  // depend on the row after this method returns.
  interactable.Subscribe(disposer_, [&button = row.ResetButton](bool can) { button.SetInteractable(can); });
  row.ResetButton.OnClick().Subscribe(disposer_, [this, type] { AskForConfirmation(type); });
  row.ResetButton.OnPointerUpNonInteractableAsObservable().Subscribe(
      disposer_, [this] { bus_.Publish(OpenTextBannerEvent{ScriptLocalization::NoSpentResearchPoints()}); });
}

bool SkillTreeResetQuestion::Ask(SkillTreeResetType type, double price, IDisposer& owner, Action confirmed,
                                 Action declined) const {
  // A balance equal to the price is enough: with a price of 50, a balance of 50 opens the popup,
  // while 49 publishes the top-up event and leaves both actions uncalled.
  if (superCash_.SuperCash().Value() < price) {
    bus_.Publish(OpenNotEnoughSuperCashPanelEvent{price, std::nullopt});
    return false;
  }
  std::string description;
  if (type == SkillTreeResetType::All) {
    description =
        ScriptLocalization::ResetResearchPanelConfirmAll(fmt::format("<color={}>", ResetAllColor), "</color>");
  } else {
    const SkillNodeColorScheme& colors = general_.GetColorScheme(static_cast<SkillType>(type));
    description = ScriptLocalization::ResetResearchPanelConfirm(
        fmt::format("<color={}>{}</color>", colors.SecondaryColor, GetShortName(type)));
  }
  const PromiseFacade<ConfirmationPopupResult> answer;
  confirmations_.Create(answer, ConfirmPopupVto{.ConfirmBuyText = fmt::format("{} {}", description,
                                                                              NumberFormatter::MinifySuperCash(price)),
                                                .ButtonConfirmText = ScriptLocalization::Yes(),
                                                .HeadlineText = ScriptLocalization::Reset(),
                                                .DisplayCurrentSuperCash = true});
  // The actions are captured by value because the answer can come after Ask has returned. A result
  // other than Confirmed counts as declined.
  answer.Then(owner, [confirmed, declined](ConfirmationPopupResult result) {
    if (result == ConfirmationPopupResult::Confirmed) {
      confirmed();
    } else {
      declined();
    }
  });
  return true;
}

void SkillTreeResetPanelController::AskForConfirmation(SkillTreeResetType type) {
  // The price is read from the model at the click, so the question does not rely on the text
  // written on the button at set-up.
  const double price =
      type == SkillTreeResetType::All ? model_.AllResetPrice() : model_.SingleResetPrice(static_cast<SkillType>(type));
  const bool asked = question_.Ask(
      type, price, disposer_, [this, type] { Reset(type); }, [this, type] { resets_.Create(type).Dismiss(); });
  // Reported only when the popup opened; when the super cash is short, the reset model hears
  // nothing of the click from here.
  if (asked) resets_.Create(type).ConfirmationOpened();
}

void SkillTreeResetPanelController::Reset(SkillTreeResetType type) {
  SkillTreeResetConfirmModel& reset = resets_.Create(type);
  // The flight goes first because it reads the spent points from the reset model, and the reset
  // gives those points back.
  flights_.Fly(reset, view_.Row(type).ResetButton.GetNode(), view_.GetNode());
  if (reset.ResetSkillTree()) SoundService::PlaySfx("skill_tree_reset_points");
}

void SkillPointsFlightHome::Fly(const ISkillTreeResetConfirmModel& reset, Node& source, Node& fallback) const {
  for (const SkillType type : EnumValues<SkillType>()) {
    // The two enums are compared by number. A reset of one tree lets just its own type through the
    // loop; a reset of All lets them all through.
    if (reset.ResetType() != SkillTreeResetType::All && static_cast<int>(reset.ResetType()) != static_cast<int>(type)) {
      continue;
    }
    const std::int64_t spent = reset.GetSpentSkillPoints(type);
    // Without this a tree with nothing spent would still send off particles, since
    // ResetParticleCount returns at least 5.
    if (spent <= 0) continue;
    // Amount carries the full number of points, and Particles just how many pictures fly: 40
    // points of 100 travel as 6 particles.
    PlayBufferedParticleAttractorAnimation flight{.Amount = static_cast<double>(spent)};
    flight.Flight.ParticleType = ParticleType::Skillpoint;
    flight.Flight.Particles = ResetParticleCount(spent, reset.GetPossessedSkillPoints(type));
    flight.Flight.Sprite = continents_.GetSkillpointIcon(type);
    flight.Flight.Source = Handle<Node>(source);
    if (Image* target = targets_.GetTarget(ToResourceHudType(type))) {
      flight.Flight.Destination = Handle<Node>(target->GetNode());
    } else {
      flight.Flight.Destination = Handle<Node>(fallback);
    }
    bus_.Publish(flight);
  }
}

void SkillTreeResetPanelInstaller::Install(Container& context) {
  context.BindSingle<SkillTreeResetModel>();
  context.BindSingle<SkillPointsFlightHome>();
  context.BindSingle<SkillTreeResetQuestion>();
  context.BindSingle<SkillTreeResetPanelController>();
  context.Create<ClosePanelWithBackButtonController<SkillTreeResetPanelView>>();
}

}  // namespace lw
