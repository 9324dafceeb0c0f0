/*
 * Runs both directions of referrals. For the inviting player, server counts flow through
 * FriendReferralBackend into the collection model, which decides from the savegame record which
 * tiers are open, and the rewards model pays them out. For a newly installed game,
 * AddReferrerService stores what the link's data names in preferences and sends it once a login
 * stands. Both pending ids stay stored until the server answers, so a failed attempt is repeated
 * at a later login.
 */
#include "features/social/referrals.h"

#include <algorithm>

#include "analytics/transactions.h"
#include "backend/connections/login.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "features/social/friends.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/model/social_records.h"
#include "ui/feedback/generic_feedback.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

// The filter has to stay ahead of the Select, which dereferences both the referrals and the given
// amount unchecked. IsBlocked is read as each value arrives, so the switch also acts on existing
// subscriptions.
Observable<int> FriendReferralBackend::ReferredFriends() const {
  return serverState_.FriendReferrals()
      .Where([this](const std::optional<FriendReferralDto>& referrals) {
        return referrals && !IsBlocked &&
               referrals->ReferredFriendsAmount.OrNone("the count of referred friends", logger_);
      })
      .Select(
          [](const std::optional<FriendReferralDto>& referrals) { return *referrals->ReferredFriendsAmount.Given(); });
}

FriendReferralRewardImporter::FriendReferralRewardImporter()
    : tiers_(Table::Load("RewardTiers").Select([](TableRow row) {
        return FriendReferralTier{.TierId = row.Int("TierId"),
                                  .RequiredInvites = row.Int("RequiredInvites"),
                                  .ItemId = row.Int("ItemId"),
                                  .Amount = row.Int("Amount")};
      })) {}

const FriendReferralTier& FriendReferralRewardImporter::Tier(int tierId) const {
  const auto found = std::ranges::find(tiers_, tierId, &FriendReferralTier::TierId);
  if (found == tiers_.end()) throw ContentError("RewardTiers", 0, "there is no tier " + std::to_string(tierId));
  return *found;
}

// Starts from the count in the savegame, so tiers can be collected before the server has answered.
// The first Update fills the collectable count before the subscription can deliver anything.
FriendReferralCollectionModel::FriendReferralCollectionModel(PlayWithFriendsSavegame& record,
                                                             const FriendReferralRewardImporter& tiers,
                                                             const FriendReferralBackend& backend, IDisposer& disposer)
    : record_(record), tiers_(tiers), referred_(std::max(record.LastReferredFriends, 0)) {
  Update();
  // A count below 0 or beyond any table is no count that a server means.
  backend.ReferredFriends().Subscribe(disposer, [this](int count) {
    // A count of -3 becomes 0. The comparison uses the clamped value, so a repeated count neither
    // touches the record nor raises Changed.
    const int referred = std::clamp(count, 0, 1'000'000);
    if (referred == referred_.Value()) return;
    record_.LastReferredFriends = referred;
    referred_.Set(referred);
    Update();
  });
}

bool FriendReferralCollectionModel::HasCollected(int tierId) const {
  return std::ranges::find(record_.ClaimedFriendReferralTiers, tierId) != record_.ClaimedFriendReferralTiers.end();
}

// HasCollected comes first, so a collected tier that the table no longer holds answers false
// without a lookup. An unknown tier that was not collected throws a ContentError from Tier. With 5
// required invites, a count of 4 gives false and 5 gives true.
bool FriendReferralCollectionModel::CanCollect(int tierId) const {
  return !HasCollected(tierId) && referred_.Value() >= tiers_.Tier(tierId).RequiredInvites;
}

// The id is recorded before Update, because Update recounts through CanCollect and would otherwise
// still count this tier as waiting.
bool FriendReferralCollectionModel::MarkCollected(int tierId) {
  if (!CanCollect(tierId)) return false;
  record_.ClaimedFriendReferralTiers.push_back(tierId);
  Update();
  return true;
}

// Changed fires even when the number of collectable tiers stays the same, for instance when the
// count goes from 2 to 3 and no tier opens at 3.
void FriendReferralCollectionModel::Update() {
  const auto collectable =
      std::ranges::count_if(tiers_.Tiers(), [this](const FriendReferralTier& tier) { return CanCollect(tier.TierId); });
  collectable_.Set(static_cast<int>(collectable));
  changed_.OnNext();
}

FriendReferralRewardsModel::FriendReferralRewardsModel(FriendReferralCollectionModel& collection,
                                                       const FriendReferralRewardImporter& tiers,
                                                       IConsumableItemModelPool& items,
                                                       IGenericFeedbackFactory& feedback, ISavegameSaving& saving,
                                                       ITransactionHandlerService& reports, ItemTransactionLines& lines)
    : collection_(collection),
      tiers_(tiers),
      items_(items),
      feedback_(feedback),
      saving_(saving),
      reports_(reports),
      lines_(lines) {}

// Everything that can fail on bad content, the tier and its item, is looked up before the tier is
// marked. Marking comes before paying, so a tier that is not collectable pays nothing and a paid
// one can't be collected again.
bool FriendReferralRewardsModel::CollectReward(int tierId) {
  if (collection_.HasCollected(tierId)) {
    Logger("Social").Warning("Can not collect friend referral reward {0} multiple times.", tierId);
    return false;
  }
  const FriendReferralTier& tier = tiers_.Tier(tierId);
  IConsumableItem* item = items_.GetConsumableItem(tier.ItemId);
  // A tier whose item is not found throws here, with the tier still uncollected.
  if (!item) throw ContentError("RewardTiers", 0, "tier " + std::to_string(tierId) + " names no item");
  if (!collection_.MarkCollected(tierId)) return false;
  IConsumable& consumable = item->Consumable();
  // Received one unit at a time, with one entry each in unreported_: an amount of 3 leaves three
  // entries for the same consumable.
  for (int unit = 0; unit < tier.Amount; ++unit) {
    consumable.Receive(ConsumableContext::FriendReferral);
    unreported_.push_back(&consumable);
  }
  feedback_.ShowFeedbackForConsumable(consumable, ScriptLocalization::Get("Reward"),
                                      ConsumableTexts::GetRewardAmount(consumable, tier.Amount), false);
  // The analytics hear of the grant only once a save holds it.
  if (saving_.SaveNow()) {
    reports_.OnTransactionBatch(TransactionSource::ReceiveFriendReferralReward, {},
                                lines_.ConsumablesToTransactionData(std::exchange(unreported_, {})), std::nullopt);
  }
  return true;
}

Promise<EmptyResponseDto> ReferrerConnection::SetReferrer(IDisposer& owner, const std::string& id) {
  return GetRequest<EmptyResponseDto>(owner, "setReferrer", ReferrerDto{id});
}

// The lambda runs at a later login, so it copies the id but holds the owner by reference; the
// owner has to live until then.
Promise<> ReferrerBackend::SetReferrerId(IDisposer& owner, const std::string& id) {
  return login_.DoOnNextLogin(owner, [this, &owner, id] { return connection_.SetReferrer(owner, id); }).ToUnitPromise();
}

// With a key that appears twice, the first entry wins.
std::optional<std::string> ReferralData::Find(const std::string& key) const {
  for (const auto& [name, value] : CustomData) {
    if (name == key) return value;
  }
  return std::nullopt;
}

namespace {

Preference<std::string> ReferrerIdPreference() {
  return Preference<std::string>("ReferrerId");
}

Preference<bool> CachedReferrerBeforePreference() {
  return Preference<bool>("CachedReferrerBefore");
}

// The friend that the install's link names, until the server has added it.
Preference<std::string> FriendToAddPreference() {
  return Preference<std::string>("FriendIdToAdd");
}

}  // namespace

// Three cases: no preference gives an empty outer optional, a stored empty text gives an outer
// value with no referrer inside, and "A1" gives "A1". SetReferrer reports in the last two cases.
std::optional<std::optional<std::string>> ReferredIdCache::CachedReferrer() const {
  const std::optional<std::string> stored = ReferrerIdPreference().Find();
  if (!stored) return std::nullopt;
  if (stored->empty()) return std::optional<std::string>();
  return std::optional<std::string>(*stored);
}

bool ReferredIdCache::HasNeverCachedReferrerBefore() const {
  return !CachedReferrerBeforePreference().Get();
}

// The flag is set even when there is no referrer, which marks the link's data as already read.
void ReferredIdCache::StoreReferrer(const std::optional<std::string>& referrerId) {
  CachedReferrerBeforePreference().Set(true);
  ReferrerIdPreference().Set(referrerId.value_or(""));
}

// Leaves "CachedReferrerBefore" standing; without it, the next start would read the link's data
// and report the referrer again.
void ReferredIdCache::Clear() {
  ReferrerIdPreference().Delete();
}

// Reading the data and logging in can finish in either order. If the login comes first,
// SetReferrer finds nothing cached, and CacheNextReferralData makes the calls itself when the data
// arrives.
void AddReferrerService::Initialize() {
  if (!cache_.CachedReferrer() && cache_.HasNeverCachedReferrerBefore()) CacheNextReferralData();
  login_.IsConnectedAndLoggedIn().IfTrue().Subscribe(disposer_, [this] {
    SetReferrer();
    AddFriendFromLink();
  });
}

void AddReferrerService::CacheNextReferralData() {
  source_.TryToGetReferralData(disposer_).Then(disposer_, [this](const std::optional<ReferralData>& data) {
    cache_.StoreReferrer(ExtractReferrer(data));
    // The friend is taken from the data whether or not it is a first install, unlike the referrer.
    // An empty id, which a link may carry, is not stored.
    const std::optional<std::string> friendId = data ? data->Find("PlayFabId") : std::nullopt;
    if (friendId && !friendId->empty()) FriendToAddPreference().Set(*friendId);
    if (!login_.IsConnectedAndLoggedIn().Value()) return;
    SetReferrer();
    AddFriendFromLink();
  });
}

std::optional<std::string> AddReferrerService::ExtractReferrer(const std::optional<ReferralData>& data) {
  if (!data || !data->IsFirstInstall) return std::nullopt;
  return data->Find("ReferrerId");
}

// Also reports an install without a referrer, as an empty id. The reporting_ flag keeps a second
// login from starting another report while one is under way; a failure lowers it but keeps the
// cache for the next login.
void AddReferrerService::SetReferrer() {
  const auto cached = cache_.CachedReferrer();
  if (!cached || reporting_) return;
  reporting_ = true;
  backend_.SetReferrerId(disposer_, cached->value_or(""))
      .Then(
          disposer_,
          [this] {
            reporting_ = false;
            cache_.Clear();
            logger_.Info("The referrer of this install is told");
          },
          [this] { reporting_ = false; });
}

void AddReferrerService::CheatSetReferrer(const std::string& referrerId) {
  cache_.StoreReferrer(referrerId);
  SetReferrer();
}

// The stored id is deleted only when a result arrives. A Failure leaves it in place, so a later
// login asks again, and addingFriend_ prevents two requests at once.
void AddReferrerService::AddFriendFromLink() {
  const std::optional<std::string> friendId = FriendToAddPreference().Find();
  if (!friendId || addingFriend_) return;
  addingFriend_ = true;
  // Whatever the server says, the id is asked for once: a refusal is the server's answer, not a failure to retry.
  friends_.AddFriend(*friendId).Subscribe(
      disposer_,
      [this](const AddFriendResultDto&) {
        FriendToAddPreference().Delete();
        logger_.Info("The friend of the install's link is added");
      },
      [this](const Failure&) { addingFriend_ = false; }, [this] { addingFriend_ = false; });
}

}  // namespace lw
