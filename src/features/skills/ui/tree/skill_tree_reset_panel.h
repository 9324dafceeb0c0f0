#pragma once

#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/label.h"
#include "features/skills/skills_interfaces.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class GenericConfirmPopupInstaller;
class IDisposer;
class IEventBus;
class IParticleTargetService;
class IPremiumCurrencyProvider;
class SkillTreeResetConfirmModel;
struct ContinentConfig;
struct GeneralSkillConfig;

// One reset of the panel: for a tree, or for all.
struct SkillTreeResetRow {
  Node& MainPanel;
  VtlButton& ResetButton;
  Label& ResetPrice;
  Label& HeaderTitleText;
  Label& DescriptionText;
};

// The resets of the trees and of all of them, over the tree panel, which stays open below.
class SkillTreeResetPanelView final : public PanelView {
 public:
  Label& SuperCashAvailable = Child<Label>("SuperCashAvailable");

  SkillTreeResetRow Row(SkillTreeResetType type) const;
  // The amount that a tree's reset gives back, in its row or in the row of all.
  Label& Amount(lw::SkillType type, bool inResetAll) const;

  std::vector<std::type_index> ParentViewTypes() const override;
};

// How many skill points fly back to their counter when `spent` of `possessed` return: 5 to 15.
int ResetParticleCount(std::int64_t spent, std::int64_t possessed);

// Asks whether to pay a reset's price, naming the tree in its colour; a player short of super cash is sent to get some.
class SkillTreeResetQuestion {
 public:
  LW_INJECT(SkillTreeResetQuestion(IPremiumCurrencyProvider& superCash, const GeneralSkillConfig& general,
                                   IViewContextFactory<GenericConfirmPopupInstaller>& confirmations, IEventBus& bus))
      : superCash_(superCash), general_(general), confirmations_(confirmations), bus_(bus) {}

  // Either action comes with the answer, none while the popup stays unanswered or the super cash is short.
  // Whether the popup opened: without the super cash, the top-up opens instead.
  bool Ask(SkillTreeResetType type, double price, IDisposer& owner, Action confirmed, Action declined) const;

 private:
  IPremiumCurrencyProvider& superCash_;
  const GeneralSkillConfig& general_;
  IViewContextFactory<GenericConfirmPopupInstaller>& confirmations_;
  IEventBus& bus_;
};

// The points that a reset gives back fly from its button to their trees' counters, which hold them back until their
// particles land; a tree without a counter on screen takes them at the panel.
class SkillPointsFlightHome {
 public:
  LW_INJECT(SkillPointsFlightHome(const ContinentConfig& continents, IParticleTargetService& targets, IEventBus& bus))
      : continents_(continents), targets_(targets), bus_(bus) {}

  void Fly(const ISkillTreeResetConfirmModel& reset, Node& source, Node& fallback) const;

 private:
  const ContinentConfig& continents_;
  IParticleTargetService& targets_;
  IEventBus& bus_;
};

// Fills the reset panel and asks before a reset: the confirmation when the super cash covers the price, the top-up
// otherwise. The confirmation's Yes carries out the reset.
class SkillTreeResetPanelController final : public Implements<IInitializable> {
 public:
  LW_INJECT(SkillTreeResetPanelController(SkillTreeResetPanelView& view, ISkillTreeResetModel& model,
                                          IPremiumCurrencyProvider& superCash, const ContinentConfig& continents,
                                          const SkillTreeResetQuestion& question, const SkillPointsFlightHome& flights,
                                          Factory<SkillTreeResetConfirmModel(SkillTreeResetType)> resets,
                                          IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

 private:
  void SetUpRow(SkillTreeResetType type, ReadOnlyProperty<bool> interactable, int price);
  void AskForConfirmation(SkillTreeResetType type);
  void Reset(SkillTreeResetType type);

  SkillTreeResetPanelView& view_;
  ISkillTreeResetModel& model_;
  IPremiumCurrencyProvider& superCash_;
  const ContinentConfig& continents_;
  const SkillTreeResetQuestion& question_;
  const SkillPointsFlightHome& flights_;
  Factory<SkillTreeResetConfirmModel(SkillTreeResetType)> resets_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

class SkillTreeResetPanelInstaller final : public UiViewInstaller<SkillTreeResetPanelView> {
 private:
  void Install(Container& context) override;
};

}  // namespace lw
