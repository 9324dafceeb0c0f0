#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "features/social/avatars/avatars_interfaces.h"

namespace lw {

// content/config/social_hub.json: the avatar catalogue and the pictures that stand in for a missing one.
struct SocialHubConfig final : Implements<ISocialHubConfig> {
  std::string DefaultAvatarSprite;
  std::string DefaultFacebookAvatarSprite;
  std::vector<AvatarData> Avatars;
  LW_FIELDS(DefaultAvatarSprite, DefaultFacebookAvatarSprite, Avatars)

  const std::string& DefaultAvatar() const override { return DefaultAvatarSprite; }
  const std::string& DefaultFacebookAvatar() const override { return DefaultFacebookAvatarSprite; }
  const std::vector<AvatarData>& GetAvatarData() const override { return Avatars; }
  const AvatarData* FindByGuid(const std::string& guid) const override;
  const AvatarData* FindByConsumableId(int itemId) const override;
  const AvatarData* FindByName(const std::string& name) const override;
};

// The highest season that names an avatar of its own ("EventSeason12Avatar" names 12); 1 when none does.
int HighestSeasonOfAvatars(const ISocialHubConfig& config);

}  // namespace lw
