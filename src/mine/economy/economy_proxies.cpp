/*
 * Builds the sprite names of instant cash from the icon type and the open mine's continent, and
 * leaves the HUD's coin to GetCashSprite.
 */
#include "mine/economy/economy_proxies.h"

#include <cctype>

#include "mine/economy/mine_resources.h"
#include "utility/text/format.h"

namespace lw {

Sprite ContinentIconProxy::GetContinentSpecificConsumableIconSprite(InstantCashIconsType type) const {
  // Compares positions in the enum, so a continent placed before Ancient counts as having its own
  // pictures.
  const bool ownIcons = static_cast<int>(continent_) <= static_cast<int>(ContinentType::Ancient);
  std::string continent = EnumName(ownIcons ? continent_ : ContinentType::Regular);
  for (char& letter : continent) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  // The type counts from 0 and the names from 1: X5, which is 3, becomes
  // "items/instant_cash_4_regular" for Regular.
  return Sprite::Named(Format("items/instant_cash_{0}_{1}", static_cast<int>(type) + 1, continent));
}

Sprite ContinentIconProxy::GetContinentSpecificHudIconSprite(CashType type) const {
  return GetCashSprite(type);
}

}  // namespace lw
