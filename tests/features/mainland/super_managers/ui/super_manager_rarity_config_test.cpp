#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/json/config.h"

namespace lw {
namespace {

// Every view of a super manager asks the file for its rarity's look: each rarity must stand there once, with colours
// that are colours and a frame.
TEST(SuperManagerRarityConfig, TheContentHoldsEachRarityOnceWithColoursAndAFrame) {
  const auto config = LoadConfig<SuperManagerRarityConfig>("super_manager_rarities");
  for (const SuperManagerRarity rarity : {SuperManagerRarity::Common, SuperManagerRarity::Rare,
                                          SuperManagerRarity::Epic, SuperManagerRarity::Legendary}) {
    EXPECT_NO_THROW({
      config.GetCollectionEntryTextColor(rarity);
      config.GetCollectionEntryTextBackgroundColor(rarity);
      config.GetUpgradePanelTextColor(rarity);
      config.GetPassivesTextColor(rarity);
      config.GetDarkBackgroundColor(rarity);
      config.GetBrightBackgroundColor(rarity);
      config.GetLevelBackgroundColor(rarity);
      config.GetOfferTextColor(rarity);
      config.GetOfferHeaderColor(rarity);
      config.GetBadgeColor(rarity);
      config.GetHireTextColor(rarity);
      config.GetHireBackgroundColor(rarity);
    }) << EnumName(rarity);
    EXPECT_FALSE(config.GetFrameSprite(rarity).empty());
  }
  EXPECT_NO_THROW(config.GetRarityTextColorHexCode());
}

TEST(SuperManagerRarityConfig, AMissingOrTwiceGivenRarityOrAColourThatIsNoneIsAContentError) {
  SuperManagerRarityConfig config;
  config.Rarities = {{.Rarity = SuperManagerRarity::Rare, .HireTextColor = "#00ff00"},
                     {.Rarity = SuperManagerRarity::Epic, .HireTextColor = "green-ish"},
                     {.Rarity = SuperManagerRarity::Epic}};
  EXPECT_EQ(config.GetHireTextColor(SuperManagerRarity::Rare), Color::FromBytes(0, 255, 0));
  EXPECT_THROW(config.GetEntry(SuperManagerRarity::Common), ContentError);
  EXPECT_THROW(config.GetEntry(SuperManagerRarity::Epic), ContentError);
  config.Rarities.pop_back();
  EXPECT_THROW(config.GetHireTextColor(SuperManagerRarity::Epic), ContentError);
}

// The in-mine colour goes into a colour tag: its channels are truncated, its alpha is left out.
TEST(SuperManagerRarityConfig, TheInMineColourIsWrittenAsSixHexDigits) {
  SuperManagerRarityConfig config;
  config.InMineRarityTextColor = "#ff7f0080";
  EXPECT_EQ(config.GetRarityTextColorHexCode(), "#FF7F00");
}

}  // namespace
}  // namespace lw
