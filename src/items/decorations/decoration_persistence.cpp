/*
 * Keeps cosmetic markers, decoration ownership and the decoration in use in the savegame's
 * cosmetic record, and announces changes to subscribers. DecorationPersistence first repairs the
 * loaded record, so that DecorationSelectionModel can start from a usable active id. From then on
 * a choice flows from the selection model's active property into SetActiveDecoration, while
 * unlocks go through UnlockFlag, which writes the record and then notifies.
 */
#include "items/decorations/decoration_persistence.h"

#include <algorithm>

#include "analytics/transactions.h"
#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "savegame/model/player_records.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Held once per process and not in the savegame, so the flag lasts across savegame loads but not
// across a restart.
struct DecorationCheats {
  bool AllFlagsUnlocked = false;
};

}  // namespace

CosmeticPersistence::CosmeticPersistence(CosmeticSavegame& record)
    : stored_(record.UnDismissedAvatarNotifications), ids_(record.UnDismissedAvatarNotifications) {}

// The record's list and the published copy must change together. Duplicates are kept: with 4, 7, 4
// stored, one dismissal of 4 leaves 7, 4, and the marker for 4 still shows.
void CosmeticPersistence::AddAvatarNotificationForId(int id) {
  stored_.push_back(id);
  ids_.Set(stored_);
}

void CosmeticPersistence::DismissAvatarNotificationForId(int id) {
  const auto first = std::ranges::find(stored_, id);
  if (first == stored_.end()) return;
  stored_.erase(first);
  ids_.Set(stored_);
}

DecorationPersistence::DecorationPersistence(CosmeticSavegame& record, IDecorationData& data,
                                             IDecorationsConfig& config, ITransactionHandlerService& reports,
                                             ILogger& logger, IDisposer& disposer)
    : record_(record),
      data_(data),
      reports_(reports),
      featureUnlocked_(record.DecorationFeatureUnlocked),
      tutorialFinished_(record.DecorationTutorialFinished) {
  // Runs in the constructor so that no caller can read the active decoration before it has been
  // checked.
  Sanitize(config, logger);
  featureUnlocked_.Subscribe(disposer, [this](bool value) { record_.DecorationFeatureUnlocked = value; });
  tutorialFinished_.Subscribe(disposer, [this](bool value) { record_.DecorationTutorialFinished = value; });
}

// The unlocked list is cleaned before the active id is checked, because IsUnlocked reads that
// list. Unknown ids are logged and repeats dropped silently: 3, 99, 3 becomes 3 if the table lacks
// 99.
void DecorationPersistence::Sanitize(const IDecorationsConfig& config, ILogger& logger) {
  std::vector<int> kept;
  for (const int id : record_.UnlockedDecorations) {
    if (!data_.Contains(id)) {
      logger.Warning("Dropped the unlocked decoration {0}, which is no decoration", id);
    } else if (std::ranges::count(kept, id) == 0) {
      kept.push_back(id);
    }
  }
  record_.UnlockedDecorations = std::move(kept);

  const int active = record_.ActiveDecoration;
  const char* problem = !data_.Contains(active)                       ? "is no decoration"
                        : !IsUnlocked(active)                         ? "is not unlocked"
                        : config.GetDecorationData(active) == nullptr ? "has no looks"
                                                                      : nullptr;
  if (!problem) return;
  logger.Warning("The decoration in use, {0}, {1}; the default one takes its place", active, problem);
  record_.ActiveDecoration = config.DefaultDecorationId();
}

bool DecorationPersistence::IsUnlocked(int id) const {
  // Contains comes first so that the table is not asked about an id it lacks. Decorations unlocked
  // by default count as owned without being in the record.
  return (data_.Contains(id) && data_.IsUnlockedByDefault(id)) ||
         std::ranges::count(record_.UnlockedDecorations, id) > 0;
}

void DecorationPersistence::UnlockItem(int itemId) {
  UnlockFlag(data_.GetDecorationIdFromItem(itemId), false);
}

void DecorationPersistence::UnlockFlag(int id, bool isFromMineUnlock) {
  if (IsUnlocked(id)) return;
  // The record is written before the event goes out, because subscribers ask IsUnlocked in
  // response and must get true.
  record_.UnlockedDecorations.push_back(id);
  unlocked_.OnNext(id);
  if (!isFromMineUnlock) return;
  const TransactionData line{
      .Amount = 1, .Type = "WarehouseDecoration", .Context = AnalyticsContext{{"DecorationId", std::to_string(id)}}};
  reports_.OnTransactionBatch(TransactionSource::UnlockPostOffice, {}, {line}, std::nullopt);
}

int DecorationPersistence::ActiveDecoration() const {
  return record_.ActiveDecoration;
}

// The selection model's subscription ends here, so ConfirmChoice and SetDecoration must not be
// given a locked id.
void DecorationPersistence::SetActiveDecoration(int id) {
  if (!IsUnlocked(id)) throw ArgumentError("Decoration is not unlocked. (value)");
  record_.ActiveDecoration = id;
}

void DecorationPersistence::UnlockAllDecorations() {
  // Set before the loop, so code that reacts to the unlocks already sees the flag. Passing false
  // below keeps these unlocks out of analytics.
  ProcessWide<DecorationCheats>().AllFlagsUnlocked = true;
  for (const int id : data_.GetIds()) UnlockFlag(id, false);
}

bool DecorationPersistence::CheatAllFlagsUnlocked() {
  return ProcessWide<DecorationCheats>().AllFlagsUnlocked;
}

DecorationSelectionModel::DecorationSelectionModel(IDecorationPersistence& persistence, IDisposer& disposer)
    : active_(persistence.ActiveDecoration()), selected_(persistence.ActiveDecoration()) {
  active_.Subscribe(disposer, [&persistence](int id) { persistence.SetActiveDecoration(id); });
}

void DecorationSelectionModel::SetDecoration(int id) {
  // The highlight moves first, so whoever reacts to the new active id finds the selection already
  // matching it.
  selected_.Set(id);
  active_.Set(id);
}

}  // namespace lw
