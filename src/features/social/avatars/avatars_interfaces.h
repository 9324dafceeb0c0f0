#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

// The avatars: the catalogue of the social hub, and the pictures of the player and of the friends.
namespace lw {

// How an avatar comes to the player. Stored in the catalogue as its name.
LW_ENUM(AvatarType, Default = 0, Initials = 1, FacebookProfile = 2, AvatarImage = 3, SuperCashUnlockable = 4,
        EventSeasonUnlockable = 5, ImpossibleIslandUnlockable = 6, Reward = 7);

// One entry of the avatar catalogue (content/config/social_hub.json).
struct AvatarData {
  // The entry's identity, and the term of its name.
  std::string Name;
  // The catalogue's own id, as the server keeps it for the player: 8-4-4-4-12 lowercase hexadecimal digits.
  std::string Id;
  AvatarType Type = AvatarType::Default;
  // A sprite; empty for the initials.
  std::string Image;
  std::string UnlockRequirementsTerm;
  // The item that unlocks it, for the kinds owned through an item; 0 for the others.
  int ConsumableId = 0;
  LW_FIELDS(Name, Id, Type, Image, UnlockRequirementsTerm, ConsumableId)
};

// The social hub's avatars and their pictures.
class ISocialHubConfig {
 public:
  virtual ~ISocialHubConfig() = default;

  // The picture of an avatar that cannot be loaded.
  virtual const std::string& DefaultAvatar() const = 0;
  // The picture of the social network's avatar.
  virtual const std::string& DefaultFacebookAvatar() const = 0;
  // In the order of the selection's grid before it sorts them.
  virtual const std::vector<AvatarData>& GetAvatarData() const = 0;
  // The first entry with that id, item or name; null when none has it.
  virtual const AvatarData* FindByGuid(const std::string& guid) const = 0;
  virtual const AvatarData* FindByConsumableId(int itemId) const = 0;
  virtual const AvatarData* FindByName(const std::string& name) const = 0;
};

// An avatar's location: "" for the initials, a catalogue id, or the address of a picture. Answers the normal form of an
// id (lowercase, with its hyphens), or nothing for text that is no id.
std::optional<std::string> ParseAvatarGuid(const std::string& location);

// A picture of an avatar: a sprite, or nothing for the initials.
using AvatarPicture = std::optional<std::string>;

// The picture behind an avatar's location, with one cache entry per location.
class IAvatarLoadingBackend {
 public:
  virtual ~IAvatarLoadingBackend() = default;
  // Rejected when the picture cannot be had; the next request then tries again.
  virtual Promise<AvatarPicture> RequestAvatarPicture(const std::string& avatarLocation) = 0;
};

// For the developer tools: every avatar drawn as initials.
class ICheatAvatarLoadingBackend {
 public:
  virtual ~ICheatAvatarLoadingBackend() = default;
  virtual bool ForceUserNameInitials() const = 0;
  virtual void SetForceUserNameInitials(bool force) = 0;
};

// The player's picture, as the avatar location of the profile says.
class IPlayerAvatarProvider {
 public:
  virtual ~IPlayerAvatarProvider() = default;
  // None while the picture loads.
  virtual ReadOnlyProperty<std::optional<AvatarPicture>> PlayerAvatar() const = 0;
};

// A friend's picture, from the avatar location that the server sends with the friend.
class IFriendAvatarProvider {
 public:
  virtual ~IFriendAvatarProvider() = default;
  // The player's own for the player's id. None while it loads; where the picture cannot be had, the initials.
  virtual ReadOnlyProperty<std::optional<AvatarPicture>> GetFriendAvatar(const std::string& id,
                                                                         const std::string& avatarUrl) = 0;
};

}  // namespace lw
