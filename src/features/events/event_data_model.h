/*
 * Declares the model through which other code sees a stored event. The model shares ownership of
 * the record, answers from it and reports changes over one subject. EventMineService makes the
 * models from the savegame's records and passes their signals on together with the model's
 * address.
 */
#pragma once

#include <memory>

#include "engine/reactive/subject.h"
#include "features/events/events_interfaces.h"

namespace lw {

// One stored event, over its record. It never copies the record, so every read is the record's current value.
class EventDataModel final : public IEventDataModel {
 public:
  // The record must not be null, since the methods dereference it without a check. Another owner
  // can write to it as well, which shows in the reads but sends no signal.
  explicit EventDataModel(std::shared_ptr<EventSavegame> record) : record_(std::move(record)) {}

  // Extra time.
  int64_t ExtraSecondsPurchased() const override;
  bool ExtraTimeOfferDismissedByUser() const override;
  void SetExtraTimeOfferDismissedByUser(bool dismissed) override;
  int NumberOfContinuesPurchased() const override;
  void AddExtraSecondsPurchased(int64_t extraSeconds) override;

  // Times and theme.
  lw::EventMineResource EventMineResource() const override;
  DateTime OriginalEndTime() const override;
  DateTime EndTime() const override;
  DateTime StartTime() const override;

  // Carries no value: a subscriber learns that something changed and has to read the model to find
  // out what.
  Observable<Unit> Changed() const override { return changed_; }
  int EventID() const override;
  // Refers into the record, so UpdateFromDto changes the text behind a reference kept from before.
  const std::string& AssetBundleKey() const override;
  bool ActiveOnServer() const override;

  bool TutorialCompletedAfterEventStarted() const override;
  bool TutorialCompletedBeforeEventStarted() const override;
  void CompleteTutorial(bool eventStarted) override;

  bool EventMineEntered() const override;
  void SetEventMineEntered(bool entered) override;
  int TotalRewards() const override;
  void SetTotalRewards(int total) override;
  int UnlockedRewards() const override;
  int HighestUnlockedRewardTier() const override;
  void UpdateUnlockedRewards(int unlockedRewards, int highestUnlockedRewardTier,
                             std::optional<EventBadgeType> badge) override;
  DateTime ParticipationTime() const override;
  DateTime CompletionTime() const override;
  lw::ProgressTimestampState ProgressTimestampState() const override;
  bool RewardsCollected() const override;
  void CollectRewards(bool collected) override;

  int RotationId() const override;
  int EliteBadgeTime() const override;
  double EventDifficulty() const override;

  std::vector<int> EventOfferIds() const override;
  int SmallOfferId() const override;
  int BigOfferId() const override;
  int HugeOfferId() const override;
  int DecorationOfferId() const override;
  EventOfferType InterstitialOfferType() const override;
  // Refers to the record's own list; AddPurchasedOfferId may reallocate it, so iterators must not
  // be kept across that call.
  const std::vector<int>& PurchasedSpecialOfferIds() const override;
  void AddPurchasedOfferId(int offerId) override;
  bool OffersVisualized() const override;
  void SetOfferVisualized() override;

  void UpdateFromDto(const EventMineDataDto& data) override;

  // A record for an event just announced: no progress, nothing bought, every flag off.
  static std::shared_ptr<EventSavegame> NewRecord(const EventMineDataDto& data);

 private:
  // Belongs after the write, because the signal has no payload and subscribers take the values
  // from the record.
  void Signal() const { changed_.OnNext(); }

  std::shared_ptr<EventSavegame> record_;
  Subject<Unit> changed_;
};

}  // namespace lw
