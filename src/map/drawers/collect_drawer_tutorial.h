#pragma once

#include "domain/tutorial_progress.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"

namespace lw {

class IAdBoostTutorialModel;
struct GeneralTutorialSavegame;

// The stored sequence of popups and hints that introduces the collect drawer's videos: for each of the first three
// continents once all its mines are owned, and then for all continents.
class ICollectDrawerTutorialModel {
 public:
  virtual ~ICollectDrawerTutorialModel() = default;

  virtual ReadOnlyProperty<CollectDrawerTutorialProgress> Progress() const = 0;
  // Whether the present step is due. It changes before the progress does.
  virtual ReadOnlyProperty<bool> Active() const = 0;
  virtual void AdvanceTutorial() = 0;

  bool IsActiveAt(CollectDrawerTutorialProgress step) const { return Active().Value() && Progress().Value() == step; }
};

// It starts at the latest popup that is due, and skips those before it.
class CollectDrawerTutorialModel final : public Implements<ICollectDrawerTutorialModel> {
 public:
  LW_INJECT(CollectDrawerTutorialModel(GeneralTutorialSavegame& record, IAdBoostTutorialModel& reach,
                                       IDisposer& disposer));

  ReadOnlyProperty<CollectDrawerTutorialProgress> Progress() const override { return progress_; }
  ReadOnlyProperty<bool> Active() const override { return active_; }
  void AdvanceTutorial() override;

 private:
  bool IsActiveFor(CollectDrawerTutorialProgress step) const;
  void MoveTo(CollectDrawerTutorialProgress step);

  const IAdBoostTutorialModel& reach_;
  ReactiveProperty<CollectDrawerTutorialProgress> progress_;
  ReactiveProperty<bool> active_;
};

}  // namespace lw
