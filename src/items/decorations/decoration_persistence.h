#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "items/decorations/decorations_interfaces.h"

namespace lw {

class ILogger;
class ITransactionHandlerService;
struct CosmeticSavegame;

// The cosmetics' new-item markers, in the savegame's cosmetic record. Bound with the savegame level; the avatars share
// it.
class CosmeticPersistence final : public Implements<ICosmeticPersistence> {
 public:
  LW_INJECT(CosmeticPersistence(CosmeticSavegame& record));

  ReadOnlyProperty<std::vector<int>> UnDismissedAvatarNotifications() const override { return ids_; }
  void AddAvatarNotificationForId(int id) override;
  // The first marker of the id.
  void DismissAvatarNotificationForId(int id) override;

 private:
  std::vector<int>& stored_;
  ReactiveProperty<std::vector<int>> ids_;
};

// Ownership and the decoration in use, in the savegame's cosmetic record; every change is written at once. When the
// savegame level is built, unlocked ids that the table does not know are dropped, and a stored decoration in use that
// is unknown, locked or without looks gives way to the default one, each with a warning.
class DecorationPersistence final : public Implements<IDecorationPersistence, ICheatDecoration> {
 public:
  LW_INJECT(DecorationPersistence(CosmeticSavegame& record, IDecorationData& data, IDecorationsConfig& config,
                                  ITransactionHandlerService& reports, ILogger& logger, IDisposer& disposer));

  ReactiveProperty<bool> FeatureUnlocked() const override { return featureUnlocked_; }
  ReactiveProperty<bool> TutorialFinished() const override { return tutorialFinished_; }
  Observable<int> DecorationUnlocked() const override { return unlocked_; }
  bool IsUnlocked(int id) const override;
  void UnlockItem(int itemId) override;
  void UnlockFlag(int id, bool isFromMineUnlock) override;
  int ActiveDecoration() const override;
  void SetActiveDecoration(int id) override;

  // Every decoration of the table, through its item. Locked ones then also show as available in the panel.
  void UnlockAllDecorations() override;
  static bool CheatAllFlagsUnlocked();

 private:
  void Sanitize(const IDecorationsConfig& config, ILogger& logger);

  CosmeticSavegame& record_;
  const IDecorationData& data_;
  ITransactionHandlerService& reports_;
  ReactiveProperty<bool> featureUnlocked_;
  ReactiveProperty<bool> tutorialFinished_;
  Subject<int> unlocked_;
};

// The decoration highlighted in the panel (selected) and the one in use (active), which is stored.
class IDecorationSelectionModel {
 public:
  virtual ~IDecorationSelectionModel() = default;

  virtual ReadOnlyProperty<int> Active() const = 0;
  virtual ReadOnlyProperty<int> Selected() const = 0;
  virtual void Select(int id) = 0;
  // Puts the selected decoration in use.
  virtual void ConfirmChoice() = 0;
  virtual void SetDecoration(int id) = 0;
  // Drops a selection that was not put in use.
  virtual void ResetSelection() = 0;
};

class DecorationSelectionModel final : public Implements<IDecorationSelectionModel> {
 public:
  // Each value of Active, the first included, is stored.
  LW_INJECT(DecorationSelectionModel(IDecorationPersistence& persistence, IDisposer& disposer));

  ReadOnlyProperty<int> Active() const override { return active_; }
  ReadOnlyProperty<int> Selected() const override { return selected_; }
  void Select(int id) override { selected_.Set(id); }
  void ConfirmChoice() override { active_.Set(selected_.Value()); }
  void SetDecoration(int id) override;
  void ResetSelection() override { selected_.Set(active_.Value()); }

 private:
  ReactiveProperty<int> active_;
  ReactiveProperty<int> selected_;
};

}  // namespace lw
