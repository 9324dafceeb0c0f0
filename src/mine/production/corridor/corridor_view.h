#pragma once

#include "engine/ui/view.h"

namespace lw {

class Animator;
class Button;
class Label;
class LevelButtonView;
class ManagerSlotView;
class ParticleEmitter;
class SpriteMesh;
class UpgradeableBase;
struct ContinentResourceEntity;
struct MineResourceEntity;

// One shaft, with its origin at the left end of the floor line. The miners' views are added to it.
class CorridorView final : public View {
 public:
  CorridorView(const ContinentResourceEntity& continent, const MineResourceEntity& ore, const SpriteMesh& lumps);

  LevelButtonView& LevelButton() const { return levelButton_; }
  ManagerSlotView& ManagerSlot() const { return managerSlot_; }
  Button& CorridorWorkerButton() const { return workerButton_; }

  void SetTier(int tier);
  void SetLevel(int level);
  // The rock face recedes with the share of the shaft that has been dug.
  void SetExistingRocksPercentage(double shareDug);
  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }

  // The stock. Its pile grows with the number of miners' loads that it comes to.
  void SetStorageGold(double amount, double loads);
  // Whether ore flies from the crate to the elevator.
  void SetUnloading(bool unloading);
  void SetDrillEffectActive(bool active);

 private:
  void OnEnable() override { SetUnloading(false); }

  LevelButtonView& levelButton_;
  ManagerSlotView& managerSlot_;
  Button& workerButton_;
  UpgradeableBase& lighting_;
  Node& rocks_;
  Animator& storage_;
  Node& pile_;
  ParticleEmitter& pour_;
  Label& storageGold_;
  Node& tutorialArrow_;
  bool unloading_ = false;
};

}  // namespace lw
