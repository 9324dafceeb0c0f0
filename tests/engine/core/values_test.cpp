#include <cmath>

#include "engine/core/enum.h"
#include "engine/core/geometry.h"
#include "engine/core/numeric.h"
#include "engine/core/strings.h"
#include "support/test_support.h"

namespace lw {
namespace {

LW_ENUM(Rock, None = -1, Slate, Granite = 1000, Basalt);

TEST(Enum, NamesFollowTheDeclaration) {
  EXPECT_EQ(EnumName(Rock::Slate), "Slate");
  EXPECT_EQ(EnumName(Rock::Basalt), "Basalt");
  EXPECT_EQ(EnumName(Rock{7}), "7");
  EXPECT_EQ(ParseEnum<Rock>("None"), Rock::None);
  EXPECT_EQ(ParseEnum<Rock>("Chalk"), std::nullopt);
}

TEST(Numeric, NarrowingSaturatesAndRoundingIsHalfToEven) {
  EXPECT_EQ(Saturate<int>(1e300), INT32_MAX);
  EXPECT_EQ(Saturate<std::int64_t>(-INFINITY), INT64_MIN);
  EXPECT_EQ(Saturate<int>(NAN), 0);
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
}

TEST(Strings, TextsAreCutAtCharacters) {
  std::string text;
  for (const char32_t character : {U'a', U'ö', U'鉱', U'💎'}) AppendCharacter(text, character);
  EXPECT_EQ(text, "aö鉱💎");
  EXPECT_EQ(FirstCharacters(text, 3), "aö鉱");
  EXPECT_EQ(CharacterCount("\xE9\x89z"), 2);
}

TEST(Color, ParsesShortAndLongForms) {
  EXPECT_EQ(Color::Parse("#f80"), (Color{1, 0x88 / 255.0f, 0, 1}));
  EXPECT_EQ(Color::Parse("00ff0033"), (Color{0, 1, 0, 0x33 / 255.0f}));
  EXPECT_FALSE(Color::Parse("#12345g"));
}

}  // namespace
}  // namespace lw
