#pragma once

#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/json/fields.h"

namespace lw {

// The addresses of this build, beside the two of ConsentConfig. One that is empty gets no button.
struct SettingsConfig {
  std::string EmailAddress;
  std::string EmailSubject;
  std::string ImprintUrl;
  std::string TwitterUrl;

  LW_FIELDS(EmailAddress, EmailSubject, ImprintUrl, TwitterUrl)
};

LW_ENUM(TipsCategory, Shop = 0, Gameplay = 1, Interface = 2, Community = 3);

struct TipsConfigItem {
  std::string LocaKey;
  std::string Icon;
  TipsCategory Category = TipsCategory::Gameplay;

  LW_FIELDS(LocaKey, Icon, Category)
};

// Within a category, the tip that is listed last is shown first.
struct TipsConfig {
  std::vector<TipsConfigItem> Tips;

  LW_FIELDS(Tips)
};

}  // namespace lw
