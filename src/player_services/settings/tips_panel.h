#pragma once

#include "player_services/settings/settings_config.h"
#include "player_services/settings/settings_events.h"
#include "player_services/settings/settings_panel.h"

namespace lw {

class TipsEntryView final : public View {
 public:
  void Show(const TipsConfigItem& tip, bool withBackground);
};

class TipsPanelView final : public SettingsSubPanelView {
 public:
  // The entry comes to stand directly below the category's header, which is hidden until it has one.
  TipsEntryView& AddEntry(TipsCategory category);
};

class TipsPanelController final : public LegacyLazyPanelController<TipsPanelView> {
 public:
  LW_INJECT(TipsPanelController(ViewMaker<TipsPanelView> createView, const TipsConfig& config));

 private:
  void InitializeView() override;

  const TipsConfig& config_;
};

}  // namespace lw
