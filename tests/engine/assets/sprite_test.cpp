#include "engine/assets/sprite.h"

#include <algorithm>

#include "engine/assets/bitmap_filters.h"
#include "engine/core/content_files.h"
#include "engine/core/errors.h"
#include "engine/core/strings.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(SpriteTest, AMissingSpriteIsEmptyAndLogsOnce) {
  EngineErrors errors;
  EXPECT_FALSE(Sprite::Named(""));
  EXPECT_FALSE(Sprite::Exists("ui/absent"));
  EXPECT_TRUE(errors.Messages.empty());
  EXPECT_FALSE(Sprite::Named("ui/absent"));
  EXPECT_EQ(Sprite::Named("ui/absent").Size(), Vec2{});
  EXPECT_EQ(errors.Messages, std::vector<std::string>{"There is no sprite \"ui/absent\""});
}

TEST(SpriteTest, PicksTheRenditionForItsSizeInTheWindow) {
  const Sprite panel = Sprite::Named("ui/panel");
  const auto magnification = [&](float scale) { return panel.PictureFor(scale, false)->Load().Width / panel.Size().X; };
  EXPECT_EQ(magnification(1.5f), 2);
  EXPECT_EQ(magnification(0.7f), 1);
  EXPECT_NEAR(magnification(0.4f), 0.5, 0.02);
  Sprite::AllowHighDefinition(false);
  EXPECT_EQ(magnification(1.5f), 1);

  const Bitmap grey = panel.PictureFor(1, true)->Load();
  EXPECT_TRUE(std::ranges::all_of(grey.Pixels, [](Pixel pixel) { return pixel.R == pixel.G && pixel.G == pixel.B; }));
}

TEST(SpriteTest, EveryInlineKeyNamesASprite) {
  const std::string list = ReadContent("art/inline.tsv");
  for (const std::string_view row : Split(Trim(list), '\n')) EXPECT_TRUE(Sprite::Inline(Split(row, '\t')[0])) << row;
}

TEST(BitmapTest, TransparentPixelsNeverDarkenTheirNeighbours) {
  Bitmap bitmap(2, 2);
  bitmap.At(0, 0) = {200, 100, 0, 255};
  EXPECT_EQ(Halved(bitmap).At(0, 0), (Pixel{200, 100, 0, 64}));
  BleedColours(bitmap);
  EXPECT_EQ(bitmap.At(1, 0), (Pixel{200, 100, 0, 0}));
  EXPECT_EQ(bitmap.At(0, 1), (Pixel{200, 100, 0, 0}));
}

TEST(BitmapTest, SurvivesAPngFile) {
  TemporaryFolder folder;
  Bitmap bitmap(3, 2, {1, 2, 3, 4});
  bitmap.At(2, 1) = {250, 0, 9, 255};
  SavePng(bitmap, folder.File("a.png"));
  EXPECT_EQ(LoadPng(folder.File("a.png")).Pixels, bitmap.Pixels);
  EXPECT_THROW(LoadPng(folder.File("absent.png")), IoError);
  EXPECT_THROW(SavePng(bitmap, folder.File("absent/a.png")), IoError);
}

}  // namespace
}  // namespace lw
