#include "engine/assets/sprite.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/bitmap_filters.h"
#include "engine/assets/picture.h"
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

// A partly greyed rendition lies between the coloured and the grey one, and is made once for each step.
TEST(SpriteTest, AGreyscaleAmountMovesEachColourThatShareOfTheWayToItsGrey) {
  const Sprite icon = Sprite::Named("icons/cash_regular");
  const Bitmap coloured = icon.PictureFor(1, 0)->Load();
  const Bitmap grey = icon.PictureFor(1, 1)->Load();
  const Bitmap partly = icon.PictureFor(1, 0.65f)->Load();
  EXPECT_EQ(icon.PictureFor(1, 0.65f), icon.PictureFor(1, 0.66f)) << "both round to the same step";
  EXPECT_EQ(icon.PictureFor(1, true), icon.PictureFor(1, 1));
  EXPECT_NE(icon.PictureFor(1, 0.65f), icon.PictureFor(1, 0.5f));
  ASSERT_EQ(partly.Pixels.size(), coloured.Pixels.size());
  int coloursSeen = 0;
  for (std::size_t i = 0; i < partly.Pixels.size(); ++i) {
    const Pixel from = coloured.Pixels[i];
    const Pixel to = grey.Pixels[i];
    const Pixel mixed = partly.Pixels[i];
    if (from.A == 0 || (from.R == from.G && from.G == from.B)) continue;
    ++coloursSeen;
    for (const auto channel : {&Pixel::R, &Pixel::G, &Pixel::B}) {
      EXPECT_NEAR(mixed.*channel, from.*channel + 0.65 * (to.*channel - from.*channel), 2) << i;
    }
    EXPECT_EQ(mixed.A, from.A);
  }
  EXPECT_GT(coloursSeen, 10);
}

TEST(SpriteTest, ASpriteReadBeforeItIsShownGivesItsFilesPixelsEachTimeAndKeepsNone) {
  // Opaque throughout, so that bleeding its colours changes nothing.
  const Sprite backdrop = Sprite::Named("ui/loading");
  backdrop.ReadBeforeShowing(1);
  const Bitmap file = LoadPng(ContentPath("art/sd/ui/loading.png"));
  const auto& picture = *backdrop.PictureFor(1, false);
  // Its first load takes what was read beside, which no other thread may read meanwhile.
  EXPECT_FALSE(picture.LoadsOnAnyThread());
  for (int showing = 0; showing < 2; ++showing) EXPECT_EQ(picture.Load().Pixels, file.Pixels) << showing;
  EXPECT_TRUE(picture.LoadsOnAnyThread());

  // A screen that goes undrawn lets go of what was read for it.
  backdrop.ReadBeforeShowing(1);
  EXPECT_FALSE(picture.LoadsOnAnyThread());
  backdrop.LetGoOfPixelsNotShown();
  EXPECT_TRUE(picture.LoadsOnAnyThread());
  EXPECT_EQ(picture.Load().Pixels, file.Pixels);
}

// Pictures that come from elsewhere than their files are read where they are drawn.
class DrawnPicture final : public Picture {
 public:
  Bitmap Load() const override { return Bitmap(1, 1); }
  PixelSize ExpectedSize() const override { return {1, 1}; }
  bool LoadsOnAnyThread() const override { return true; }
};

TEST(SpriteTest, SpritesReadAheadGiveEachItsFilesPixelsOnceWithinTheirBoundAndLetGoOfTheRest) {
  const Sprite backdrop = Sprite::Named("ui/loading");
  backdrop.ReadBeforeShowing(1);
  const auto pictureOf = [](std::string_view name) { return Sprite::Named(name).PictureFor(1, false).get(); };
  const Picture* panel = pictureOf("ui/panel");
  const Picture* icon = pictureOf("ui/app_icon");
  const Picture* edge = pictureOf("ui/surround_edge");
  const DrawnPicture drawn;
  const PixelSize panelSize = panel->ExpectedSize();
  const PixelSize edgeSize = edge->ExpectedSize();
  // The icon does not fit beside the panel, and the edge after it does; the backdrop is being read already, and twice
  // named is read once.
  const long bound = long{panelSize.Width} * panelSize.Height + long{edgeSize.Width} * edgeSize.Height;
  ASSERT_GT(long{icon->ExpectedSize().Width} * icon->ExpectedSize().Height, long{edgeSize.Width} * edgeSize.Height);
  const Picture* pictures[] = {&drawn, panel, backdrop.PictureFor(1, false).get(), panel, icon, edge};
  {
    const SpritesReadAhead ahead(pictures, bound);
    EXPECT_EQ(ahead.Count(), 2);
    EXPECT_FALSE(panel->LoadsOnAnyThread());
    EXPECT_FALSE(edge->LoadsOnAnyThread());
    EXPECT_TRUE(icon->LoadsOnAnyThread());
    const Bitmap readAhead = panel->Load();
    EXPECT_EQ(readAhead.Pixels, panel->Load().Pixels);
    EXPECT_TRUE(panel->LoadsOnAnyThread());
  }
  // What no frame took goes with them, and what the loading screen reads for itself stays.
  EXPECT_TRUE(edge->LoadsOnAnyThread());
  EXPECT_FALSE(backdrop.PictureFor(1, false)->LoadsOnAnyThread());
  backdrop.LetGoOfPixelsNotShown();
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

// Bleeding as a pixel at a time, against which the spans that are passed over are checked.
void BleedPixelByPixel(Bitmap& bitmap) {
  const auto bleed = [](Pixel& first, Pixel& second) {
    if (first.A == 0) {
      first = {second.R, second.G, second.B, 0};
    } else {
      second = {first.R, first.G, first.B, 0};
    }
  };
  for (int y = 0; y < bitmap.Height; ++y) {
    for (int x = 0; x < bitmap.Width; ++x) {
      const bool clear = bitmap.At(x, y).A == 0;
      if (x > 0 && clear != (bitmap.At(x - 1, y).A == 0)) bleed(bitmap.At(x, y), bitmap.At(x - 1, y));
      if (y > 0 && clear != (bitmap.At(x, y - 1).A == 0)) bleed(bitmap.At(x, y), bitmap.At(x, y - 1));
    }
  }
}

TEST(BitmapTest, BleedingPassesOverWholeSpansOnlyWhereNothingChanges) {
  // Blocks of clear, opaque and speckled pixels, which start and end inside spans and at their borders,
  // in widths that are and are not a whole number of spans.
  for (const int width : {1, 7, 8, 9, 16, 23, 64}) {
    Bitmap bitmap(width, 12);
    std::uint32_t state = static_cast<std::uint32_t>(width);
    for (int y = 0; y < bitmap.Height; ++y) {
      for (int x = 0; x < width; ++x) {
        state = state * 1664525 + 1013904223;
        const auto colour = static_cast<std::uint8_t>(state >> 8);
        const int blob = (x / 12 + y / 5) % 3;
        const bool speckled = blob == 2 && state >> 31;
        const std::uint8_t alpha = blob == 0 ? 0 : speckled ? 128 : 255;
        bitmap.At(x, y) = {colour, static_cast<std::uint8_t>(colour ^ 0x5a), static_cast<std::uint8_t>(y), alpha};
      }
    }
    Bitmap expected = bitmap;
    BleedPixelByPixel(expected);
    BleedColours(bitmap);
    EXPECT_EQ(bitmap.Pixels, expected.Pixels) << width;
  }
}

// Each row a colour of its own, so that a row out of place shows.
Bitmap Stripes(int width, int height, int firstRow = 0) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    const auto row = static_cast<std::uint8_t>(firstRow + y);
    std::fill_n(&bitmap.At(0, y), width, Pixel{row, static_cast<std::uint8_t>(255 - row), 7, 200});
  }
  return bitmap;
}

TEST(BitmapTest, SurvivesAPngFile) {
  TemporaryFolder folder;
  Bitmap bitmap(3, 2, {1, 2, 3, 4});
  bitmap.At(2, 1) = {250, 0, 9, 255};
  SavePng(bitmap, folder.File("a.png"));
  EXPECT_EQ(LoadPng(folder.File("a.png")).Pixels, bitmap.Pixels);
  EXPECT_THROW(LoadPng(folder.File("absent.png")), IoError);
  EXPECT_THROW(SavePng(bitmap, folder.File("absent/a.png")), IoError);
  // Small enough to fail only as the file is closed, and large enough to fail within libpng.
  EXPECT_THROW(SavePng(bitmap, "/dev/full"), IoError);
  Bitmap noise(300, 300);
  std::uint32_t state = 1;
  for (Pixel& pixel : noise.Pixels) pixel = {static_cast<std::uint8_t>((state = state * 1664525 + 1013904223) >> 24)};
  EXPECT_THROW(SavePng(noise, "/dev/full"), IoError);
}

std::string BytesOf(const std::string& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(BitmapTest, AWrittenPngIsTheSameInBandsAsWhole) {
  TemporaryFolder folder;
  PngWriter png(folder.File("bands.png"), 5, 10);
  for (const auto& [top, rows] : {std::pair{0, 4}, {4, 1}, {5, 5}}) png.Write(Stripes(5, rows, top));
  png.Finish();
  SavePng(Stripes(5, 10), folder.File("whole.png"));
  EXPECT_EQ(LoadPng(folder.File("bands.png")).Pixels, Stripes(5, 10).Pixels);
  EXPECT_EQ(BytesOf(folder.File("bands.png")), BytesOf(folder.File("whole.png")));
}

TEST(BitmapTest, APngIsFinishedOnlyWithAllItsRows) {
  TemporaryFolder folder;
  PngWriter png(folder.File("a.png"), 5, 10);
  EXPECT_THROW(png.Write(Stripes(4, 2)), InvalidOperationError);
  png.Write(Stripes(5, 6));
  EXPECT_THROW(png.Finish(), InvalidOperationError);
  EXPECT_THROW(png.Write(Stripes(5, 5)), InvalidOperationError);
  png.Write(Stripes(5, 4, 6));
  png.Finish();
  EXPECT_EQ(LoadPng(folder.File("a.png")).Pixels, Stripes(5, 10).Pixels);
}

}  // namespace
}  // namespace lw
