/*
 * Looks up a rarity's entry in the loaded config and turns its colour texts into colours. The
 * getters by rarity all go through GetEntry, so a missing or doubled entry fails on the first
 * request for that rarity, not on loading. Colours are parsed anew on each call, and a bad one
 * throws ContentError as well.
 */
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/mainland/super_managers/ui/super_manager_texts.h"
#include "utility/text/colors.h"

namespace lw {

namespace {

constexpr const char* ConfigFile = "config/super_manager_rarities.json";

// The rarity serves only the error message, to point at the entry with the bad text.
Color ColorOf(const std::string& text, SuperManagerRarity rarity) {
  const std::optional<Color> color = Color::Parse(text);
  if (!color) throw ContentError(ConfigFile, 0, EnumName(rarity) + " has a colour that is none: '" + text + "'");
  return *color;
}

}  // namespace

const SuperManagerRarityLook& SuperManagerRarityConfig::GetEntry(SuperManagerRarity rarity) const {
  const auto matches = [rarity](const SuperManagerRarityLook& look) { return look.Rarity == rarity; };
  const auto found = std::ranges::find_if(Rarities, matches);
  if (found == Rarities.end()) throw ContentError(ConfigFile, 0, "no look for the rarity " + EnumName(rarity));
  // Without this count the first of two entries for the same rarity would win silently and the
  // second would have no effect.
  if (std::ranges::count_if(Rarities, matches) > 1)
    throw ContentError(ConfigFile, 0, "more than one look for the rarity " + EnumName(rarity));
  return *found;
}

std::string SuperManagerRarityConfig::GetRarityTextColorHexCode() const {
  // Parsing the text before writing it out again makes a bad value fail here, not as a broken tag
  // inside a label.
  const std::optional<Color> color = Color::Parse(InMineRarityTextColor);
  if (!color) throw ContentError(ConfigFile, 0, "InMineRarityTextColor is no colour");
  return ToHexString(*color);
}

Color SuperManagerRarityConfig::GetColor(SuperManagerRarity rarity, std::string SuperManagerRarityLook::*field) const {
  // GetEntry runs first, so a missing look is reported as such before any colour is parsed. The
  // member pointer then picks the text out of that entry.
  return ColorOf(GetEntry(rarity).*field, rarity);
}

// The reference points into the config's own entry, as with the three getters below, so it is
// valid only while Rarities stays unchanged.
const std::string& SuperManagerRarityConfig::GetFrameSprite(SuperManagerRarity rarity) const {
  return GetEntry(rarity).UpgradePanelFrame;
}

const std::string& SuperManagerRarityConfig::GetProgressBarFullSprite(SuperManagerRarity rarity) const {
  return GetEntry(rarity).UpgradePanelProgressBarFull;
}

const std::string& SuperManagerRarityConfig::GetProgressBarEmptySprite(SuperManagerRarity rarity) const {
  return GetEntry(rarity).UpgradePanelProgressBarEmpty;
}

const std::string& SuperManagerRarityConfig::GetBackgroundPattern(SuperManagerRarity rarity) const {
  return GetEntry(rarity).UpgradePanelPattern;
}

}  // namespace lw
