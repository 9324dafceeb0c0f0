/*
 * Turns taps on catalogue avatars into the avatar in use and, once confirmed, into the location
 * sent to the server. AvatarModelList builds one model per catalogue entry, each over an unlock
 * state from AvatarUnlockStateFactory, and the models call the shared selection model when tapped.
 * That selection holds the active and highlighted names and the last chosen location, which goes
 * out only through ConfirmChoice. Names tie the parts together, so the list insists that they are
 * unique.
 */
#include "features/social/avatars/avatar_models.h"

#include <algorithm>
#include <set>

#include "backend/backend_events.h"
#include "backend/connections/connectivity.h"
#include "engine/core/errors.h"
#include "features/social/player_data.h"
#include "framework/events/event_bus.h"
#include "items/decorations/decoration_models.h"
#include "localization/script_localization.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr auto K_catalogue = "config/social_hub.json";

}  // namespace

// Active and selected start from the profile's location as it stands now; a later change of it
// arrives only through GetCurrentAvatar.
PlayerAvatarSelectionModel::PlayerAvatarSelectionModel(PlayerDataService& player, const ISocialHubConfig& config,
                                                       IPurchaseConfirmPopupService& confirmations,
                                                       IGenericFeedbackFactory& feedback, IDisposer& disposer)
    : player_(player), config_(config), confirmations_(confirmations), feedback_(feedback), disposer_(disposer) {
  disposer.Add(Disposable::Of(selection_));
  GetCurrentAvatar(player.PlayerImageUrl().Value());
}

// The first entry in catalogue order wins. A catalogue without that type gives an empty name
// rather than an error.
std::string PlayerAvatarSelectionModel::FirstOfType(AvatarType type) const {
  const std::vector<AvatarData>& avatars = config_.GetAvatarData();
  const auto found = std::ranges::find(avatars, type, &AvatarData::Type);
  return found == avatars.end() ? std::string() : found->Name;
}

// An empty string and an absent value differ here: "" gives the initials' entry, while nullopt
// skips both checks and ends at the FacebookProfile entry. So does a web address, since FindByGuid
// returns null for text that is no id.
std::string PlayerAvatarSelectionModel::NameOfLocation(const std::optional<std::string>& url) const {
  if (url && url->empty()) return FirstOfType(AvatarType::Initials);
  if (url) {
    if (const AvatarData* avatar = config_.FindByGuid(*url)) return avatar->Name;
  }
  return FirstOfType(AvatarType::FacebookProfile);
}

// Leaves selectedUrl_ alone, so showing a location does not by itself give ConfirmChoice something
// to send.
void PlayerAvatarSelectionModel::GetCurrentAvatar(const std::optional<std::string>& url) {
  active_.Set(NameOfLocation(url));
  selected_.Set(active_.Value());
}

// Every change of avatar that has a location passes through here. Whatever followed the previously
// highlighted avatar is ended before the names change, and the location only waits in
// selectedUrl_.
void PlayerAvatarSelectionModel::SetAvatar(const std::string& name, const std::string& location) {
  selection_.Clear();
  selected_.Set(name);
  active_.Set(name);
  selectedUrl_ = location;
}

void PlayerAvatarSelectionModel::SetInitialsAsAvatar() {
  SetAvatar(FirstOfType(AvatarType::Initials), "");
}

// The id is stored in its normal form, so an id in capitals or braces reaches the server in
// lowercase with hyphens. Text that does not parse is kept as it is.
void PlayerAvatarSelectionModel::SetClientAvatar(const std::string& name, const std::string& guid) {
  SetAvatar(name, ParseAvatarGuid(guid).value_or(guid));
}

// Moves the highlight back from an avatar that was only looked at, such as a locked one. An unset
// selectedUrl_ means that nothing was chosen and sends nothing, whereas "" is a real choice, the
// initials, and is sent.
void PlayerAvatarSelectionModel::ConfirmChoice() {
  selected_.Set(active_.Value());
  if (selectedUrl_) player_.UpdateImageUrl(*selectedUrl_).Handle(disposer_, [] {});
}

// The item is captured by reference and used when the answer comes, so it must live until then.
// Nothing here puts the avatar in use; ConsumableAvatarModel does that when its unlock state
// changes.
void PlayerAvatarSelectionModel::ConfirmPurchase(IConsumableItem& item) {
  confirmations_.ConfirmConsumablePurchaseWithSuperCash(item, std::nullopt)
      .Then(disposer_, [this, &item](ConfirmationPopupResult answer) {
        if (answer != ConfirmationPopupResult::Confirmed) return;
        item.Buy("");
        feedback_.ShowFeedbackForConsumable(item.Consumable(), ScriptLocalization::Get("You bought:"), 1, false);
      });
}

ReadOnlyProperty<bool> AbstractAvatarModel::IsUnlocked() const {
  return unlock_.IsUnlocked();
}

ReadOnlyProperty<bool> AbstractAvatarModel::IsNew() const {
  return unlock_.ShowIsNewNotification();
}

void AbstractAvatarModel::UseIt() {
  selection_.SetClientAvatar(data_.Name, data_.Id);
  unlock_.DismissNewNotification();
}

FacebookAvatarModel::FacebookAvatarModel(IPlayerAvatarSelectionModel& selection, const AvatarData& data,
                                         ICosmeticUnlockState& unlock, const ISocialHubConfig& config,
                                         const IConnectionProvider& connection, IEventBus& bus)
    : AbstractAvatarModel(selection, data, unlock, config.DefaultFacebookAvatar()),
      config_(config),
      connection_(connection),
      bus_(bus) {}

// The connection is read at the moment of the tap. Without one, neither the highlight nor the
// avatar in use changes.
void FacebookAvatarModel::OnSelected() {
  if (connection_.IsConnected().Value()) {
    selection_.SetFacebookAsAvatar();
  } else {
    bus_.Publish(ConnectivityIssuesBannerEvent{});
  }
}

ConsumableAvatarModel::ConsumableAvatarModel(IPlayerAvatarSelectionModel& selection, const AvatarData& data,
                                             ICosmeticUnlockState& unlock, IDisposer& disposer)
    : AbstractAvatarModel(selection, data, unlock, data.Image) {
  // An avatar owned from the start needs no watching, because OnSelected puts it in use directly.
  if (unlock.IsUnlocked().Value()) return;
  // Bought while highlighted: it goes in use at once, and whenever it is highlighted again.
  unlock.IsUnlocked().Subscribe(disposer, [this, &disposer, watching = false](bool unlocked) mutable {
    // The flag lets only the first unlock add a subscription to the selection; without it, each
    // further true value would add another.
    if (!unlocked || std::exchange(watching, true)) return;
    selection_.Selected().Subscribe(disposer, [this](const std::string& name) {
      // Highlighting the avatar already in use does not choose it again.
      if (name == data_.Name && data_.Name != selection_.Active().Value()) selection_.SetClientAvatar(name, data_.Id);
    });
  });
}

// The highlight moves first, whatever the unlock state. A locked avatar stops there, with Active
// still naming the previous one.
void ConsumableAvatarModel::OnSelected() {
  selection_.Select(data_.Name);
  if (unlock_.IsUnlocked().Value()) UseIt();
}

// Lookup goes through FindByGuid, so the id may be in any form that ParseAvatarGuid accepts.
std::unique_ptr<ICosmeticUnlockState> AvatarUnlockStateFactory::Create(const std::string& guid) const {
  const AvatarData* avatar = config_.FindByGuid(guid);
  if (!avatar) throw ContentError(K_catalogue, 0, Format("No avatar has the id {0}", guid));
  switch (avatar->Type) {
    case AvatarType::Default:
    case AvatarType::Initials:
    case AvatarType::FacebookProfile:
    case AvatarType::AvatarImage: return cosmetics_.CreateDefault();
    case AvatarType::SuperCashUnlockable:
    case AvatarType::EventSeasonUnlockable:
    case AvatarType::ImpossibleIslandUnlockable:
    case AvatarType::Reward:
      return cosmetics_.CreateForItem(
          avatar->ConsumableId, [] { return false; }, Observable<Unit>::Never());
  }
  // Reached only by a type value outside the cases above, as each of them returns.
  throw ContentError(K_catalogue, 0, Format("Avatar {0}: no factory for this unlock type", avatar->Name));
}

AvatarModelList::AvatarModelList(const ISocialHubConfig& config, AvatarUnlockStateFactory& unlockStates,
                                 Factory<InitialsAvatarModel(const AvatarData&, ICosmeticUnlockState&)> initials,
                                 Factory<FacebookAvatarModel(const AvatarData&, ICosmeticUnlockState&)> network,
                                 Factory<ClientAvatarModel(const AvatarData&, ICosmeticUnlockState&)> pictures,
                                 Factory<ConsumableAvatarModel(const AvatarData&, ICosmeticUnlockState&)> items) {
  std::set<std::string> names;
  for (const AvatarData& avatar : config.GetAvatarData()) {
    // Checked before the unlock state is made, since Create would report such an id merely as one
    // that no avatar has.
    if (!ParseAvatarGuid(avatar.Id))
      throw ContentError(K_catalogue, 0, Format("Avatar {0}: its id {1} is no id", avatar.Name, avatar.Id));
    // Find and the selection tell avatars apart by name alone, so a second entry with the same
    // name could not be reached.
    if (!names.insert(avatar.Name).second)
      throw ContentError(K_catalogue, 0, Format("Two avatars are named {0}", avatar.Name));
    // The list owns the state and the model keeps a reference to it. The reference survives growth
    // of the vector, because only the unique_ptr moves, not the state it points to.
    ICosmeticUnlockState& unlock = *unlockStates_.emplace_back(unlockStates.Create(avatar.Id));
    switch (avatar.Type) {
      case AvatarType::Initials: models_.push_back(&initials.Create(avatar, unlock)); break;
      case AvatarType::FacebookProfile: models_.push_back(&network.Create(avatar, unlock)); break;
      case AvatarType::AvatarImage: models_.push_back(&pictures.Create(avatar, unlock)); break;
      case AvatarType::SuperCashUnlockable:
      case AvatarType::EventSeasonUnlockable:
      case AvatarType::ImpossibleIslandUnlockable:
      case AvatarType::Reward: models_.push_back(&items.Create(avatar, unlock)); break;
      // AvatarType::Default ends here: it has an unlock state but no model.
      default:
        throw ContentError(K_catalogue, 0,
                           Format("Avatar {0}: no model for the kind {1}", avatar.Name, EnumName(avatar.Type)));
    }
  }
}

// Defined here rather than in the header, where ICosmeticUnlockState is only declared and
// unique_ptr could not delete it.
AvatarModelList::~AvatarModelList() = default;

IAvatarModel* AvatarModelList::Find(const std::string& name) const {
  const auto found = std::ranges::find_if(models_, [&](IAvatarModel* model) { return model->Name() == name; });
  return found == models_.end() ? nullptr : *found;
}

}  // namespace lw
