/*
 * Fills the description panel for the selected skill node and lets its button buy the next level.
 * A selection event binds the node's level and buy command to the panel, and each level change
 * writes the texts and node look anew. Those bindings live in selection_, which is cleared on a
 * new selection and on closing, so at most one node is bound at a time. Closing by button, back or
 * another panel ends in OnSkillDeselected.
 */
#include "features/skills/ui/tree/skill_description.h"

#include <cmath>

#include <fmt/core.h>

#include "domain/mine_identifier.h"
#include "engine/ui/command_binding.h"
#include "features/skills/skill_node_config.h"
#include "features/skills/ui/tree/skill_tree_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr std::string_view NextLevelColor = "#58c720";

std::string PercentOf(double factor) {
  return NumberFormatter::Decimal(NumberFormatter::ConvertToDifferenceInPercent(factor));
}

// Derives the sprite's name from the enum's, so renaming a type also changes the icon it asks for.
// The cast to unsigned char is needed because std::tolower is undefined for negative values.
std::string SkillPointIcon(SkillType type) {
  std::string name = EnumName(type);
  for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return fmt::format("<sprite=icons/skill_point_{}>", name);
}

// Teaser and root texts are shown without a value filled in, and so is a node without a config.
bool DescribesValue(const SkillNodeConfig* config) {
  return config && config->Type != SkillNodeType::Teaser && config->Type != SkillNodeType::Root;
}

}  // namespace

std::string SkillDescriptionText(std::string description, bool describesValue, const ISkillNodeModel& model) {
  if (describesValue) {
    // At level 0 there is no current effect to show, so the value of the first level stands in;
    // from level 1 on it is the current one.
    const double value = model.SkillLevel().Value() < 1 ? model.NextParamX() : model.ParamX();
    // The texts leave the sign to the value, as the languages place it alike.
    description = FormatTexts(description, {PercentOf(value) + "%"});
  }
  std::string next;
  // Left out at level 0, where the description already uses the next level's value.
  if (model.CanBeUpgraded().Value() && model.SkillLevel().Value() > 0) {
    next = fmt::format("\n<color={}>{} {}%</color>", NextLevelColor, ScriptLocalization::NextLevel(),
                       PercentOf(model.NextParamX()));
  }
  // With a next level the two line breaks leave an empty line between the parts; without one the
  // text ends in a single break.
  return fmt::format("{}\n{}", description, next);
}

SkillDescriptionController::SkillDescriptionController(SkillTreeView& tree, ISkillTutorialModel& tutorial,
                                                       IMineIdentifierData& mines, const GeneralSkillConfig& general,
                                                       IEventBus& bus, IDisposer& disposer)
    : Implements(tree.SkillDescription, disposer),
      view_(tree.SkillDescription),
      tutorial_(tutorial),
      mines_(mines),
      general_(general),
      bus_(bus),
      disposer_(disposer) {}

void SkillDescriptionController::Initialize() {
  view_.UnlockSkillButton.Events().Subscribe(disposer_, [this](const ButtonEvent& event) {
    if (event.What == ButtonEvent::Kind::Up) OnButtonPressed();
  });
  view_.CloseDescriptionButton.OnClick().Subscribe(disposer_, [this] { bus_.Publish(HideSkillDescriptionEvent{}); });
  bus_.OnEvent<SkillSelectedEvent>().Subscribe(disposer_,
                                               [this](const SkillSelectedEvent& event) { OnSkillSelected(event); });
  bus_.OnEvent<HideSkillDescriptionEvent>().Subscribe(disposer_, [this] { OnSkillDeselected(); });
  tutorial_.ShouldShowSkillUnlockTutorial().Subscribe(disposer_, [this](bool show) { OnShowTutorial(show); });
}

void SkillDescriptionController::OnSkillSelected(const SkillSelectedEvent& event) {
  // Drops the previous node's bindings first, or the button would still buy that node's level as
  // well.
  selection_.Clear();
  selected_ = event.SkillModel;
  if (!selected_) return;
  ISkillNodeModel& model = *selected_;
  const SkillNodeConfig* config = event.SkillConfig;
  // The callback keeps the config pointer and a reference to the model, so both must live until
  // selection_ is cleared.
  model.SkillLevel().Subscribe(selection_, [this, config, &model] {
    ShowSkillInfo(config, model);
    OpenPanel();
  });
  BindTo(selection_, model.BuySkillCommand(), view_.UnlockSkillButton);
  model.BuySkillCommand().Subscribe(selection_, [this] { tutorial_.BuySkill(); });
  // The tutorial flag need not change when another node is selected, so the arrow is worked out
  // again here.
  OnShowTutorial(tutorial_.ShouldShowSkillUnlockTutorial().Value());
  view_.SkillNode.SetSkillGlow(model.IsMajorSkill() && model.IsActive().Value());
}

void SkillDescriptionController::OnSkillDeselected() {
  // The hide event also comes when a tree reveal starts, whether or not this panel is open, hence
  // the test before the closing animation.
  if (IsVisible()) view_.ClosePanelWithAnimation();
  selection_.Clear();
  selected_ = nullptr;
}

// Only explains by banner why nothing is bought; the purchase itself runs through the command
// bound in OnSkillSelected. An upgradable node whose parent is unlocked gets no banner.
void SkillDescriptionController::OnButtonPressed() {
  if (!selected_) return;
  if (selected_->CanBeUpgraded().Value()) {
    if (!selected_->IsParentUnlocked().Value()) {
      bus_.Publish(OpenTextBannerEvent{ScriptLocalization::UnlockPreviousSkillFirst()});
    }
    return;
  }
  bus_.Publish(OpenTextBannerEvent{ScriptLocalization::AlreadyActive()});
}

void SkillDescriptionController::OnShowTutorial(bool show) {
  // The flag's subscription can call this with nothing selected, so the null test has to stand
  // before the dereference.
  view_.TutorialArrow.SetActive(selected_ && IsFirstNodeInRegularPath(*selected_) && show);
}

void SkillDescriptionController::ShowSkillInfo(const SkillNodeConfig* config, const ISkillNodeModel& model) {
  // Without a config the node counts as an ordinary one here, while the later checks ask the model
  // through IsRootNode.
  const bool isRoot = config && config->Type == SkillNodeType::Root;
  view_.SkillRootNode.SetActive(isRoot);
  view_.SkillNode.GetNode().SetActive(!isRoot);

  const bool canBeUpgraded = model.CanBeUpgraded().Value();
  view_.UnlockSkillButton.GetNode().SetActive(canBeUpgraded);
  view_.UnlockSkillButtonUpperText.GetNode().SetActive(canBeUpgraded);
  // An active skill that cannot rise has reached its top: say so where the button was.
  const bool atTop = !canBeUpgraded && model.IsActive().Value() && !IsRootNode(model);
  view_.MaxLevelText.GetNode().SetActive(atTop);
  if (atTop) view_.MaxLevelText.SetText(ScriptLocalization::Get("SkillMaxLevel"));
  // The cost and caption are written only while the button shows; otherwise they keep their old
  // text, hidden.
  if (canBeUpgraded) {
    view_.UnlockSkillButtonUpperText.SetText(model.IsActive().Value() ? ScriptLocalization::LevelUp()
                                                                      : ScriptLocalization::Unlock());
    view_.UnlockSkillButtonText.SetText(
        fmt::format("{} {}", model.NextSkillPointCost(), SkillPointIcon(model.SkillType())));
  }
  // A missing config gives an empty description, yet the line for the next level can still follow.
  view_.SkillDescriptionText.SetText(
      SkillDescriptionText(config ? config->GetDescription(mines_) : std::string(), DescribesValue(config), model));

  SkillNodeView& node = view_.SkillNode;
  node.SetColorScheme(SkillNodeColors::From(general_.GetColorScheme(model.SkillType())));
  if (config) node.SetSkillIconSprite(config->Icon);
  node.SetIsMajorSkill(model.IsMajorSkill());
  node.SetLevel(model.SkillLevel().Value());
  // The root is spared the grey icon and the locked text even while it is not active.
  node.SetIconGrayScale(!model.IsActive().Value() && !IsRootNode(model));
  if (!model.IsActive().Value() && !IsRootNode(model)) node.SetLockedText();
  node.HideExtraIcons();
}

}  // namespace lw
