/*
 * Turns one list of names into both the declarations of the wiring functions and the table that
 * AllFeatures returns. A name added to LW_FEATURES therefore reaches both, and the table keeps the
 * order of the list.
 */
#include "app/wiring.h"

// The name X stands for the function WireX of a file in app/wiring/.
#define LW_FEATURES(FEATURE) \
  FEATURE(Framework)         \
  FEATURE(Analytics)         \
  FEATURE(Backend)           \
  FEATURE(Account)           \
  FEATURE(Bundles)           \
  FEATURE(EventMines)        \
  FEATURE(EventSeasons)      \
  FEATURE(LuckyGames)        \
  FEATURE(LuckyDraw)         \
  FEATURE(KeyForge)          \
  FEATURE(ImpossibleIsland)  \
  FEATURE(Savegame)          \
  FEATURE(Localization)      \
  FEATURE(Cameras)           \
  FEATURE(Ui)                \
  FEATURE(Items)             \
  FEATURE(Cosmetics)         \
  FEATURE(Decorations)       \
  FEATURE(ItemTickets)       \
  FEATURE(Tutorials)         \
  FEATURE(Economy)           \
  FEATURE(Production)        \
  FEATURE(Surface)           \
  FEATURE(Managers)          \
  FEATURE(SuperManagers)     \
  FEATURE(SuperMines)        \
  FEATURE(Ads)               \
  FEATURE(Map)               \
  FEATURE(Shop)              \
  FEATURE(SuperManagerViews) \
  FEATURE(SuperMineViews)    \
  FEATURE(ImpossibleViews)   \
  FEATURE(OfferViews)        \
  FEATURE(ShopSpecials)      \
  FEATURE(SuperManagerShop)  \
  FEATURE(MainlandShop)      \
  FEATURE(ImpossibleShop)    \
  FEATURE(Skills)            \
  FEATURE(SkillTree)         \
  FEATURE(SkillShop)         \
  FEATURE(CollectionShop)    \
  FEATURE(CollectionBubble)  \
  FEATURE(CollectionLooks)   \
  FEATURE(DailyRewards)      \
  FEATURE(ConversionAd)      \
  FEATURE(RewardChances)     \
  FEATURE(Coupons)           \
  FEATURE(Hud)               \
  FEATURE(EconomyScreens)    \
  FEATURE(PlayerServices)    \
  FEATURE(EventIsland)       \
  FEATURE(EventRewards)      \
  FEATURE(EventSeasonViews)  \
  FEATURE(Collection)        \
  FEATURE(CollectionViews)   \
  FEATURE(ServerState)       \
  FEATURE(Expeditions)       \
  FEATURE(Platform)          \
  FEATURE(Social)            \
  FEATURE(Avatars)

namespace lw {

// Pastes the name into a declaration: Ads becomes "void WireAds(Wiring&);". It is expanded inside
// namespace lw, so the function must be defined there too, or the program does not link.
#define LW_DECLARE_FEATURE(Name) void Wire##Name(Wiring&);
LW_FEATURES(LW_DECLARE_FEATURE)

std::vector<NamedFeature> AllFeatures() {
// Gives each entry its name as text and the function's address: Ads becomes {"Ads", &WireAds}. The
// comma after the last entry is allowed in a braced list.
#define LW_LIST_FEATURE(Name) {#Name, &Wire##Name},
  return {LW_FEATURES(LW_LIST_FEATURE)};
}

}  // namespace lw
