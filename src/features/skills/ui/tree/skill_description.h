#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "features/skills/ui/tree/skill_tree_view.h"
#include "framework/panels/panel_controller.h"

namespace lw {

class IEventBus;
class IMineIdentifierData;
class ISkillNodeModel;
class ISkillTutorialModel;
struct GeneralSkillConfig;
struct SkillNodeConfig;
struct SkillSelectedEvent;

// The description text of a node from its config's text: what it gives at its level, or at level 1 while it is locked,
// when the text describes a value; and below it what the next level gives, in green.
std::string SkillDescriptionText(std::string description, bool describesValue, const ISkillNodeModel& model);

// Shows the tapped node's description over the tree and buys its next level; refreshes at every level bought while it
// is open.
class SkillDescriptionController final : public Implements<PanelController<SkillDescriptionView>, IInitializable> {
 public:
  LW_INJECT(SkillDescriptionController(SkillTreeView& tree, ISkillTutorialModel& tutorial, IMineIdentifierData& mines,
                                       const GeneralSkillConfig& general, IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

 private:
  void OnSkillSelected(const SkillSelectedEvent& event);
  void OnSkillDeselected();
  void OnButtonPressed();
  void OnShowTutorial(bool show);
  void ShowSkillInfo(const SkillNodeConfig* config, const ISkillNodeModel& model);
  void OnShouldCloseWhenOtherPanelOpens() override { OnSkillDeselected(); }
  void OnBackButtonPressed() override { OnSkillDeselected(); }

  SkillDescriptionView& view_;
  ISkillTutorialModel& tutorial_;
  IMineIdentifierData& mines_;
  const GeneralSkillConfig& general_;
  IEventBus& bus_;
  IDisposer& disposer_;
  CompositeDisposable selection_;
  ISkillNodeModel* selected_ = nullptr;
};

}  // namespace lw
