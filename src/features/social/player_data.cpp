/*
 * Keeps the player's name and picture in step with the server. Each profile that arrives goes
 * through TakeProfile, while UpdateName and UpdateImageUrl send a change first and set the
 * property from the server's answer. Names are trimmed both before sending and on return, so
 * UpdateName compares like with like.
 */
#include "features/social/player_data.h"

#include <algorithm>

#include "backend/connections/player_data.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "managers/model/manager_data.h"
#include "utility/logging/logger.h"

namespace lw {

// Cuts before it trims, so leading blanks count towards the 25. For "  Ann " the first kept index
// is 2 and the last is 4, which gives 4 - 2 + 1 = 3 characters, "Ann"; a text of blanks alone
// gives an empty name.
std::string TrimmedDisplayName(const std::string& name) {
  std::string cut(FirstCharacters(name, PlayerDataService::K_maxNameLength));
  const std::size_t first = cut.find_first_not_of(" \t\n");
  if (first == std::string::npos) return "";
  return cut.substr(first, cut.find_last_not_of(" \t\n") - first + 1);
}

void PlayerDataService::Initialize() {
  profiles_.Profile().Subscribe(disposer_, [this](const std::optional<PlayerProfile>& profile) {
    if (profile) TakeProfile(profile->DisplayName, profile->AvatarUrl);
  });
}

void PlayerDataService::TakeProfile(const std::string& name, const std::string& avatarUrl) {
  imageUrl_.Set(avatarUrl);
  const std::string trimmed = TrimmedDisplayName(name);
  if (!trimmed.empty()) {
    name_.Set(trimmed);
    return;
  }
  // A drawn name goes through UpdateName so that the server stores it; name_ changes only when
  // that answer comes. Without managers the name stays as it was.
  const std::vector<int> ids = managers_.GetManagerIDs();
  if (ids.empty()) return;
  const int drawn = ids[static_cast<std::size_t>(Random::Range(0, static_cast<int>(ids.size())))];
  UpdateName(managers_.Name(drawn));
}

Promise<std::string> PlayerDataService::UpdateName(const std::string& name) {
  const std::string trimmed = TrimmedDisplayName(name);
  if (name_.Value() == trimmed) return Promise<std::string>::Resolved(trimmed);
  return userData_.UpdateDisplayName(disposer_, trimmed)
      .Then(
          disposer_, [this](const std::string& stored) { name_.Set(TrimmedDisplayName(stored)); },
          [this](const Failure& failure) {
            logger_.Warning("Error when updating user name on the server: {0}", failure.Message());
          });
}

Promise<std::string> PlayerDataService::UpdateImageUrl(const std::string& imageUrl) {
  if (imageUrl_.Value() == imageUrl) return Promise<std::string>::Resolved(imageUrl);
  // Raised only when a request really goes out, and lowered on success and on failure alike.
  updating_.Set(true);
  return userData_.UpdateAvatarUrl(disposer_, imageUrl)
      .Then(
          disposer_,
          [this](const std::string& stored) {
            imageUrl_.Set(stored);
            updating_.Set(false);
          },
          [this](const Failure& failure) {
            logger_.Warning("Error when updating image URL on the server: {0}", failure.Message());
            updating_.Set(false);
          });
}

}  // namespace lw
