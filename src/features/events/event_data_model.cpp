/*
 * Reads and writes one event's stored record and tells subscribers when it changed. Getters hand
 * out record fields, a few of them derived, such as the theme and the extended end time. Setters
 * that signal write first and signal afterwards, so a subscriber that reads back sees the new
 * value; some flags and the reward total change without a signal. Server data enters through
 * UpdateFromDto, which NewRecord also uses to fill a fresh record.
 */
#include "features/events/event_data_model.h"

#include "engine/clock/clock.h"
#include "savegame/model/event_records.h"

namespace lw {

int64_t EventDataModel::ExtraSecondsPurchased() const {
  return record_->ExtraSecondsPurchased;
}
bool EventDataModel::ExtraTimeOfferDismissedByUser() const {
  return record_->ExtraEventTimeOfferDismissed;
}
void EventDataModel::SetExtraTimeOfferDismissedByUser(bool dismissed) {
  record_->ExtraEventTimeOfferDismissed = dismissed;
  Signal();
}
int EventDataModel::NumberOfContinuesPurchased() const {
  return record_->NumberOfContinuesPurchased;
}
void EventDataModel::AddExtraSecondsPurchased(int64_t extraSeconds) {
  record_->ExtraSecondsPurchased += extraSeconds;
  // Only a positive amount counts as a continue: adding 3600 and then -3600 leaves 0 extra seconds
  // and one continue.
  if (extraSeconds > 0) ++record_->NumberOfContinuesPurchased;
  Signal();
}

// Records written before themes were stored hold 0 or 1; their id was their theme.
EventMineResource EventDataModel::EventMineResource() const {
  // With EventID 7, a stored 0 or 1 gives theme 7, and a stored 5 gives theme 5.
  const int stored = static_cast<int>(record_->EventMineResource);
  return stored == 0 || stored == 1 ? static_cast<lw::EventMineResource>(record_->EventID) : record_->EventMineResource;
}
DateTime EventDataModel::OriginalEndTime() const {
  return record_->EndTimestamp.Time;
}
DateTime EventDataModel::EndTime() const {
  // Derived at each read, so the stored end stays the server's: an end of 12:00 with 1800 extra
  // seconds gives 12:30, and a new end from UpdateFromDto keeps the extension.
  return record_->EndTimestamp.Time + TimeSpan::FromSeconds(static_cast<double>(record_->ExtraSecondsPurchased));
}
DateTime EventDataModel::StartTime() const {
  return record_->StartTimestamp.Time;
}

int EventDataModel::EventID() const {
  return record_->EventID;
}
const std::string& EventDataModel::AssetBundleKey() const {
  return record_->AssetBundleKey;
}
bool EventDataModel::ActiveOnServer() const {
  return record_->ActiveOnServer;
}

bool EventDataModel::TutorialCompletedAfterEventStarted() const {
  return record_->TutorialCompletedAfterEventStarted;
}
bool EventDataModel::TutorialCompletedBeforeEventStarted() const {
  return record_->TutorialCompletedBeforeEventStarted;
}
// The argument picks which of the two flags is set; neither can be cleared here, and no signal
// goes out.
void EventDataModel::CompleteTutorial(bool eventStarted) {
  (eventStarted ? record_->TutorialCompletedAfterEventStarted : record_->TutorialCompletedBeforeEventStarted) = true;
}

bool EventDataModel::EventMineEntered() const {
  return record_->EventMineEntered;
}
void EventDataModel::SetEventMineEntered(bool entered) {
  record_->EventMineEntered = entered;
}
int EventDataModel::TotalRewards() const {
  return record_->TotalRewards;
}
void EventDataModel::SetTotalRewards(int total) {
  record_->TotalRewards = total;
}
int EventDataModel::UnlockedRewards() const {
  return record_->UnlockedRewards;
}
int EventDataModel::HighestUnlockedRewardTier() const {
  return record_->HighestUnlockedRewardTier;
}

void EventDataModel::UpdateUnlockedRewards(int unlockedRewards, int highestUnlockedRewardTier,
                                           std::optional<EventBadgeType> badge) {
  record_->UnlockedRewards = unlockedRewards;
  record_->HighestUnlockedRewardTier = highestUnlockedRewardTier;
  // An empty badge equals neither value, so both times stay as they are. Gold and Participation
  // each stamp only their own time, and other badges update just the counts.
  if (badge == EventBadgeType::Gold) record_->SetCompletionTime(Clock::UtcNow());
  if (badge == EventBadgeType::Participation) record_->SetParticipationTime(Clock::UtcNow());
  Signal();
}

DateTime EventDataModel::ParticipationTime() const {
  return record_->ParticipationTimestamp.Time;
}
DateTime EventDataModel::CompletionTime() const {
  return record_->CompletionTimestamp.Time;
}
ProgressTimestampState EventDataModel::ProgressTimestampState() const {
  return record_->ProgressTimestampState;
}
bool EventDataModel::RewardsCollected() const {
  return record_->RewardsCollected;
}
void EventDataModel::CollectRewards(bool collected) {
  // Setting the same value again sends no signal, so subscribers do not run for nothing.
  if (record_->RewardsCollected == collected) return;
  record_->RewardsCollected = collected;
  Signal();
}

int EventDataModel::RotationId() const {
  return record_->RewardRotation;
}
int EventDataModel::EliteBadgeTime() const {
  return record_->EliteBadgeTime;
}
double EventDataModel::EventDifficulty() const {
  return record_->Difficulty;
}

// The order is small, big, huge. The decoration offer is left out and has its own getter.
std::vector<int> EventDataModel::EventOfferIds() const {
  return {record_->SmallOfferId, record_->BigOfferId, record_->HugeOfferId};
}
int EventDataModel::SmallOfferId() const {
  return record_->SmallOfferId;
}
int EventDataModel::BigOfferId() const {
  return record_->BigOfferId;
}
int EventDataModel::HugeOfferId() const {
  return record_->HugeOfferId;
}
int EventDataModel::DecorationOfferId() const {
  return record_->DecorationOfferId;
}
EventOfferType EventDataModel::InterstitialOfferType() const {
  return record_->InterstitialOfferType;
}
const std::vector<int>& EventDataModel::PurchasedSpecialOfferIds() const {
  return record_->PurchasedSpecialOfferIds;
}
// Appends without looking for the id; EventMineService::OnOfferBought checks the list before it
// calls this.
void EventDataModel::AddPurchasedOfferId(int offerId) {
  record_->PurchasedSpecialOfferIds.push_back(offerId);
  Signal();
}
bool EventDataModel::OffersVisualized() const {
  return record_->OffersVisualized;
}
void EventDataModel::SetOfferVisualized() {
  record_->OffersVisualized = true;
}

// Overwrites what the server decides and leaves EventID, progress, purchases, extra time and
// tutorial flags alone. The one signal comes after the last field, so it never announces a mix of
// old and new values.
void EventDataModel::UpdateFromDto(const EventMineDataDto& data) {
  EventSavegame& record = *record_;
  record.ActiveOnServer = data.Active;
  record.EventMineResource = data.Resource;
  record.AssetBundleKey = data.AssetBundleKey;
  record.StartTimestamp.Time = data.StartTime;
  record.EndTimestamp.Time = data.EndTime;
  record.Difficulty = data.Difficulty;
  record.RewardRotation = data.RewardRotation;
  record.EliteBadgeTime = data.EliteBadgeTime;
  record.InterstitialOfferType = data.InterstitialOfferType;
  record.SmallOfferId = data.SmallOfferId;
  record.BigOfferId = data.BigOfferId;
  record.HugeOfferId = data.HugeOfferId;
  record.DecorationOfferId = data.DecorationOfferId;
  Signal();
}

std::shared_ptr<EventSavegame> EventDataModel::NewRecord(const EventMineDataDto& data) {
  auto record = std::make_shared<EventSavegame>();
  record->EventID = data.EventID;
  // The temporary model shares the record, so its writes stay after it is gone, and its signal
  // reaches nobody. EventID is set before, as UpdateFromDto does not copy it.
  EventDataModel(record).UpdateFromDto(data);
  // Taking part and completing count from the event's own times until they happen.
  record->SetSchedule(data.StartTime, data.EndTime);
  return record;
}

}  // namespace lw
