/*
 * Checks the table of super manager rarity looks, first as shipped and then with small configs
 * built in place. The content test asks for the colours and pictures of four rarities through the
 * getters, so a missing entry or an unreadable colour fails there. The other tests show which
 * error a missing rarity, a doubled one or a bad colour gives, and how the in-mine colour is
 * written. They share no state, since the config is loaded or built inside the test that uses it.
 */
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/json/config.h"

namespace lw {
namespace {

// Every view of a super manager asks the file for its rarity's look: each rarity must stand there once, with colours
// that are colours and a frame.
TEST(SuperManagerRarityConfig, TheContentHoldsEachRarityOnceWithColoursAndPictures) {
  const auto config = LoadConfig<SuperManagerRarityConfig>("super_manager_rarities");
  for (const SuperManagerRarity rarity : {SuperManagerRarity::Common, SuperManagerRarity::Rare,
                                          SuperManagerRarity::Epic, SuperManagerRarity::Legendary}) {
    // Pointers to members let one loop hand the field itself to GetColor; a new colour field is
    // checked here once it is added to this list.
    for (std::string SuperManagerRarityLook::*colour :
         {&SuperManagerRarityLook::CollectionEntryTextColor,
          &SuperManagerRarityLook::CollectionEntryTextBackgroundColor, &SuperManagerRarityLook::UpgradePanelTextColor,
          &SuperManagerRarityLook::UpgradePanelPassivesTextColor,
          &SuperManagerRarityLook::UpgradePanelBackgroundDarkColor,
          &SuperManagerRarityLook::UpgradePanelBackgroundBrightColor,
          &SuperManagerRarityLook::UpgradePanelLevelBackground, &SuperManagerRarityLook::OfferTextColor,
          &SuperManagerRarityLook::OfferHeaderColor, &SuperManagerRarityLook::OfferBadgeColor,
          &SuperManagerRarityLook::HireTextColor, &SuperManagerRarityLook::HireBackgroundColor}) {
      EXPECT_NO_THROW(config.GetColor(rarity, colour)) << EnumName(rarity) << " " << config.GetEntry(rarity).*colour;
    }
    for (const std::string& sprite : {config.GetFrameSprite(rarity), config.GetProgressBarFullSprite(rarity),
                                      config.GetProgressBarEmptySprite(rarity), config.GetBackgroundPattern(rarity)})
      EXPECT_FALSE(sprite.empty()) << EnumName(rarity);
  }
  // This colour belongs to the config as a whole and not to a rarity, so it is read once, after
  // the loop.
  EXPECT_NO_THROW(config.GetRarityTextColorHexCode());
}

TEST(SuperManagerRarityConfig, AMissingOrTwiceGivenRarityOrAColourThatIsNoneIsAContentError) {
  SuperManagerRarityConfig config;
  config.Rarities = {{.Rarity = SuperManagerRarity::Rare, .HireTextColor = "#00ff00"},
                     {.Rarity = SuperManagerRarity::Epic, .HireTextColor = "green-ish"},
                     {.Rarity = SuperManagerRarity::Epic}};
  EXPECT_EQ(config.GetColor(SuperManagerRarity::Rare, &SuperManagerRarityLook::HireTextColor),
            Color::FromBytes(0, 255, 0));
  EXPECT_THROW(config.GetEntry(SuperManagerRarity::Common), ContentError);
  EXPECT_THROW(config.GetEntry(SuperManagerRarity::Epic), ContentError);
  // Without the second Epic entry the lookup succeeds, so the next error comes from the text
  // green-ish and no longer from the duplicate.
  config.Rarities.pop_back();
  EXPECT_THROW(config.GetColor(SuperManagerRarity::Epic, &SuperManagerRarityLook::HireTextColor), ContentError);
}

// The in-mine colour goes into a colour tag: its channels are truncated, its alpha is left out.
TEST(SuperManagerRarityConfig, TheInMineColourIsWrittenAsSixHexDigits) {
  SuperManagerRarityConfig config;
  // The last two digits, 80, are the alpha and are dropped; ff, 7f and 00 remain and are written
  // in capitals.
  config.InMineRarityTextColor = "#ff7f0080";
  EXPECT_EQ(config.GetRarityTextColorHexCode(), "#FF7F00");
}

}  // namespace
}  // namespace lw
