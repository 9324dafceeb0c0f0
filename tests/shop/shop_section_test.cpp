/*
 * Builds a shop section from one category's settings and checks which of its parts are active and
 * what they show. The tests all go through Section(), which instantiates the view under the
 * fixture's canvas, sets it up and runs frames. After that they read the result either from the
 * returned view or by looking up objects by name on the canvas.
 */
#include "../ui/toolkit_fixture.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "shop/shop_panel.h"
#include "support/log_lines.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// A section of the shop, built from one category's settings alone.
class ShopSection : public ToolkitFixture {
 protected:
  ShopSectionView& Section(const ShopConfig::CategoryConfig& config) {
    auto& section = Instantiate<ShopSectionView>("shop/section", canvas_);
    section.SetUp(config, owner_);
    // Frames run before the view is returned, so a test reads it after the set-up has had time to
    // take effect.
    RunFrames();
    return section;
  }
  bool Shown(std::string_view name) const { return canvas_.Find(name)->IsActiveSelf(); }
  // The top padding shows whether room is kept for the header picture: 35 with one, 10 without.
  float OffersTop() const { return canvas_.Find("Offers")->Get<LayoutGroup>()->Settings().Padding.Top; }
};

TEST_F(ShopSection, ShowsTheBannerPictureAndDescriptionThatItsSettingsName) {
  Section({.LocalizationTerm = "ShopCategorySuperCash",
           .HeaderColor = "#5cc43d",
           .HeaderImage = "shop/header_gifts",
           .CategoryDescriptionTextLocaKey = "ShopCategorySuperCashDescription"});
  EXPECT_EQ(The<Label>("Title").Text(), "Super Cash");
  EXPECT_EQ(The<Image>("Banner").GetColor(), Color::FromBytes(0x5c, 0xc4, 0x3d));
  EXPECT_TRUE(Shown("HeaderImage"));
  EXPECT_EQ(OffersTop(), 35) << "room for the picture";
  EXPECT_TRUE(Shown("Description"));
  EXPECT_EQ(The<Label>("Description").Text(), "Super Cash buys boosts, chests and much more.");
  EXPECT_FALSE(Shown("HeaderTimer"));
}

TEST_F(ShopSection, LeavesOutWhatItsSettingsDoNotName) {
  Section({.LocalizationTerm = "NoSuchTerm", .HiddenTittle = true});
  // A term without a translation is shown as it stands, and the label gets its text even with
  // HiddenTittle set.
  EXPECT_EQ(The<Label>("Title").Text(), "NoSuchTerm");
  EXPECT_FALSE(Shown("Banner"));
  EXPECT_FALSE(Shown("HeaderImage"));
  EXPECT_EQ(OffersTop(), 10);
  EXPECT_FALSE(Shown("Description"));
}

TEST_F(ShopSection, HasAGridForEachLayoutAndFallsBackToTheFirst) {
  auto& section = Section({.ItemLayouts = {{.ItemsOnGrid = 2, .ItemGridSize = {200, 120}, .TopBottomPadding = {6, 12}},
                                           {.ItemsOnGrid = 4, .ItemGridSize = {100, 100}}}});
  ASSERT_EQ(section.AllItemsParents().size(), 2u);
  const auto& first = *section.GetItemsTransform(0).Get<GridLayout>();
  EXPECT_EQ(first.Columns(), 2);
  EXPECT_EQ(first.CellSize(), (Vec2{200, 120}));
  EXPECT_EQ(first.Settings().Padding.Top, 6);
  EXPECT_EQ(first.Settings().Padding.Bottom, 12);
  EXPECT_EQ(section.GetItemsTransform(1).Get<GridLayout>()->Columns(), 4);

  // The logger is added only now, so the list holds nothing from the set-up.
  auto log = std::make_shared<LogLines>();
  QORLogger::Factory().AddLogger(log);
  // Two layouts give the indices 0 and 1. Index 2 logs one line and returns the very object that
  // Items() returns, hence the comparison of addresses.
  EXPECT_EQ(&section.GetItemsTransform(2), &section.Items());
  EXPECT_EQ(log->Lines, std::vector<std::string>{"Cannot find Item Category index"});
  EXPECT_FALSE(section.HasItems());
}

TEST_F(ShopSection, APlaceholderStandsAmongTheOffersAndShowsWhenAsked) {
  auto& section = Section({.PlaceHolderImage = "shop/header_gifts"});
  EXPECT_TRUE(section.HasOffers()) << "the placeholder counts as one";
  // The placeholder is the first child of the offers and starts hidden, although HasOffers()
  // already counts it.
  EXPECT_FALSE(canvas_.Find("Offers")->Children().front()->IsActiveSelf());
  section.SetPlaceholderVisible(true);
  EXPECT_TRUE(canvas_.Find("Offers")->Children().front()->IsActiveSelf());
  EXPECT_FALSE(Section({}).HasOffers());
}

TEST_F(ShopSection, TheTimerShowsOnlyWithATimeLeft) {
  auto& section = Section({.HasHeaderTimer = true});
  section.SetTimeLeft(3725);
  EXPECT_TRUE(Shown("HeaderTimer"));
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The wording is left to the formatter.
  EXPECT_EQ(The<Label>("HeaderTimer/Text").Text(), NumberFormatter::ConvertTimeToLongString(3725));
  section.SetTimeLeft(std::nullopt);
  EXPECT_FALSE(Shown("HeaderTimer"));
}

}  // namespace
}  // namespace lw
