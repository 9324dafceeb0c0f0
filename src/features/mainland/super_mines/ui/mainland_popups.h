/*
 * Declares the popup for a bought super mine and the controller that fills it on the purchase
 * event and acts again when it closes.
 */
#pragma once

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_controller.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IMainlandData;
struct MainlandFactoryConfig;

// Says that a super mine has been bought, with its picture; closing it leads to the mine's objectives.
class SuperMineUnlockedFeedbackView final : public PanelView {
 public:
  // Defined in the source file, so that this header need not include the mainland panel's.
  std::vector<std::type_index> ParentViewTypes() const override;

  Image& Icon = Child<Image>("Icon");
  VtlButton& ContinueButton = Child<VtlButton>("ContinueButton");
};

class SuperMineBoughtPopupController final : public LegacyLazyPanelController<SuperMineUnlockedFeedbackView> {
 public:
  LW_INJECT(SuperMineBoughtPopupController(ViewMaker<SuperMineUnlockedFeedbackView> createView, IMainlandData& data,
                                           const MainlandFactoryConfig& factory));

 private:
  void InitializeView() override;
  void OnPanelClosed() override;

  IMainlandData& data_;
  const MainlandFactoryConfig& factory_;
  // The mine whose objectives are still to be opened, or 0 for none; set on purchase and taken
  // back to 0 on closing.
  int boughtMine_ = 0;
};

}  // namespace lw
