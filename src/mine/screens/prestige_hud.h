#pragma once

#include "engine/reactive/property.h"
#include "engine/ui/view.h"
#include "framework/lifetime/base_classes.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class HudBubble;
class IPrestigeModelsWrapper;
struct MineSavegame;
struct Savegame;

// What the HUD says of the open mine's prestige.
class PrestigeHudModel final : public AbstractModel {
 public:
  LW_INJECT(PrestigeHudModel(Savegame& savegame, MineSavegame& mine, IPrestigeModelsWrapper& models));

  int PrestigeCount() const { return count_; }
  ReadOnlyProperty<bool> PrestigePossible() const { return isPossible_; }
  // The bubble announces each prestige once: until the player has seen its panel while it was possible.
  Observable<bool> ShouldShowBubble() const;

  void OpenPanel() const;

 private:
  int mineId_;
  int count_ = 0;
  ReactiveProperty<bool> isPossible_;
  ReactiveProperty<bool> isSeen_;
};

// Drives the HUD's bubble "PerformPrestige".
class PrestigeBubbleController final : public AbstractController {
 public:
  LW_INJECT(PrestigeBubbleController(HudBubble& bubble, PrestigeHudModel& model));
};

// The mine's prestige count under the counters, from the first prestige on.
class PrestigeIndicatorHudView final : public View {
 public:
  void SetPrestigeCount(int count);
  void SetPrestigePossible(bool isPossible) { Child("Possible").SetActive(isPossible); }

  VtlButton& Button = Child<VtlButton>("");
};

class PrestigeIndicatorHudController final : public AbstractController {
 public:
  LW_INJECT(PrestigeIndicatorHudController(PrestigeIndicatorHudView& view, PrestigeHudModel& model));
};

}  // namespace lw
