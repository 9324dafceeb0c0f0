#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/assets/picture.h"
#include "engine/core/disposable.h"
#include "engine/core/engine_log.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/text/rich_text.h"
#include "engine/text/shaped_text.h"
#include "engine/text/text_layout.h"
#include "support/test_support.h"

namespace lw {
namespace {

constexpr float Any = TextLayout::Unbounded;

float TextWidth(std::string_view text) {
  return TextLayout(text, {}).Size().X;
}

TEST(RichTextTest, KeepsWhatIsNoTag) {
  const std::pair<const char*, const char*> cases[] = {
      {"<color=yellow>a</color><size=+10>b<space=-7><sprite=39>", "ab"},
      {"</color></size>a<u>b<br>c", "ab\nc"},
      {"1 < 2 <b>and</b> 3 > 2", "1 < 2 and 3 > 2"},
      {"<blink>a<size=huge><color=#12><size=nan><size=", "<blink>a<size=huge><color=#12><size=nan><size="}};
  for (const auto& [text, plain] : cases) EXPECT_EQ(PlainText(text), plain);
  EXPECT_EQ(ParseRichText("<b>a", 20, false).size(), 4u);
}

TEST(RichTextTest, EachKindOfTagNestsByItself) {
  const auto text =
      ParseRichText("<size=150%><color=#FF0000><voffset=-0.5em>a</size>b<size=+10></color>c<size=7,5>d", 20);
  ASSERT_EQ(text.size(), 4u);
  EXPECT_FLOAT_EQ(text[0].Format.Size, 30);
  EXPECT_FLOAT_EQ(text[0].Format.Rise, -15);
  EXPECT_EQ(text[1].Format.Size, 20);
  EXPECT_EQ(text[1].Format.Tint, (Color{1, 0, 0}));
  EXPECT_EQ(text[2].Format.Size, 30);
  EXPECT_FALSE(text[2].Format.Tint);
  EXPECT_EQ(text[3].Format.Size, 7.5f);
}

TEST(TextLayoutTest, BreaksWhereItMay) {
  const float room = TextWidth("aaa aaa");
  const struct {
    const char* Text;
    int Lines;
    bool Overflows;
  } cases[] = {{"", 0, false},
               {"aaa aaa   ", 1, false},
               {"aaa aaa aaa aaa", 2, false},
               {"aaa <nobr>aaa aaa</nobr> aaa", 3, false},
               {"a\n\na", 3, false},
               {"aaaaaaaaaa", 1, true},
               {"鉱山を掘る", 2, false}};
  for (const auto& [text, lines, overflows] : cases) {
    const TextLayout layout(text, {}, {room, Any});
    EXPECT_EQ(layout.LineCount(), lines) << text;
    EXPECT_EQ(layout.Overflows(), overflows) << text;
    EXPECT_EQ(TextLayout(text, {}, layout.Size()).Size(), layout.Size()) << text;
  }
}

TEST(TextLayoutTest, ShrinksNoMoreThanItMustRatherThanBreakAWord) {
  const char* word = "Geschwindigkeit";
  const TextLayout fitted(word, {.MinSize = 8}, {TextWidth(word) * 0.7f, Any});
  EXPECT_EQ(fitted.LineCount(), 1);
  EXPECT_NEAR(fitted.FontSize(), 14, 0.2);
  EXPECT_FALSE(fitted.Overflows());

  const TextLayout squeezed(word, {.MinSize = 16, .Wrap = false}, {20, 20});
  EXPECT_FLOAT_EQ(squeezed.FontSize(), 16);
  EXPECT_TRUE(squeezed.Overflows());

  // No text shrinks below the legible size, whatever its own least size; one drawn smaller stays as it is.
  const TextLayout floored(word, {.MinSize = 5}, {20, Any});
  EXPECT_FLOAT_EQ(floored.FontSize(), LegibleTextSize);
  EXPECT_EQ(floored.LineCount(), 1);
  EXPECT_TRUE(floored.Overflows());
  EXPECT_FLOAT_EQ(TextLayout(word, {.Size = 9, .MinSize = 5}, {20, Any}).FontSize(), 9);
}

// The room that a text needs at the least: its longest word at the legible size, or its whole line when it keeps to
// one; a text that never shrinks needs its own size.
TEST(TextLayoutTest, TheLeastWidthHoldsTheLongestWordAtTheLeastSize) {
  const auto atLegibleSize = [](const char* text) { return TextLayout(text, {.Size = LegibleTextSize}).Size().X; };
  EXPECT_NEAR(LeastWidth("ab abcd a", {.MinSize = 5}), atLegibleSize("abcd"), 0.01);
  EXPECT_NEAR(LeastWidth("ab abcd a", {.MinSize = 5, .Wrap = false}), atLegibleSize("ab abcd a"), 0.01);
  EXPECT_NEAR(LeastWidth("ab abcd a", {}), TextWidth("abcd"), 0.01);
}

// A label keeps its word whole and runs out of its box; a Japanese sentence, which has no spaces, breaks inside a
// word that no line holds.
TEST(TextLayoutTest, OnlyAJapaneseSentenceBreaksInsideAWord) {
  SetTextLanguage("ja");
  const float room = TextLayout("スキルポ", {}).Size().X;
  const TextLayout label("スキルポイント", {.MinSize = 20}, {room, Any});
  const TextLayout sentence("スキルポイントを集める", {.MinSize = 20}, {room, Any});
  SetTextLanguage("en");
  EXPECT_EQ(label.LineCount(), 1);
  EXPECT_TRUE(label.Overflows());
  EXPECT_GE(sentence.LineCount(), 3);
  EXPECT_LE(sentence.Size().X, room + 0.01f);
}

TEST(TextLayoutTest, TagsMoveWhatFollows) {
  EXPECT_NEAR(TextWidth("a<space=-7>a"), 2 * TextWidth("a") - 7, 0.01);
  EXPECT_NEAR(TextLayout("<line-height=50%>a\na", {}).Size().Y, 36, 0.01);
  EXPECT_NEAR(TextLayout("a<voffset=10>a", {}).Size().Y, 34, 0.01);
}

TEST(TextLayoutTest, ShowsInlineSpritesByNumberAndByName) {
  for (const std::string& tag : {std::string("<sprite=39>"), "<sprite name=\"" + Sprite::Inline("39").Name() + "\">"}) {
    DrawList list;
    TextLayout(tag, {}).Draw(list, {}, {.Tint = {1, 0, 0}, .OutlineWidth = 2});
    ASSERT_EQ(list.Polygons().size(), 1u) << tag;
    EXPECT_EQ(list.Vertices()[0].Tint, (Pixel{255, 255, 255, 255}));
    EXPECT_GT(TextWidth(tag), 10);
  }
}

// An inline sprite keeps its own colours inside a coloured text, unless its tag asks for the text's colour.
TEST(TextLayoutTest, AnInlineSpriteTakesTheTextsColourOnlyWhenItsTagSaysSo) {
  const std::pair<const char*, Pixel> cases[] = {{"<color=#ff0000><sprite=39></color>", Pixel{255, 255, 255, 255}},
                                                 {"<color=#ff0000><sprite=39 tint=1></color>", Pixel{255, 0, 0, 255}},
                                                 {"<color=#808080><sprite=\"39\" tint=1>", Pixel{128, 128, 128, 255}}};
  for (const auto& [text, tint] : cases) {
    DrawList list;
    TextLayout(text, {}).Draw(list, {}, {.Tint = {1, 1, 1}});
    ASSERT_EQ(list.Polygons().size(), 1u) << text;
    EXPECT_EQ(list.Vertices()[0].Tint, tint) << text;
  }
  EXPECT_EQ(ParseRichText("<sprite=39 tint=1>", 20).at(0).SpriteKey, "39");
}

TEST(TextLayoutTest, ShapesOtherScriptsWithOtherFonts) {
  for (const char* text : {"Größe", "日本語", "한국어", "ไทย", "हिन्दी", "Русский", "Tiếng Việt", "→ ★ ∞"}) {
    const ShapedText shaped = ShapeText(text, {});
    EXPECT_TRUE(std::ranges::none_of(shaped.Glyphs, [](const auto& glyph) { return glyph.Id == 0; })) << text;
  }
  // A short i is written before its consonant, and a Thai syllable's marks stay with their letter.
  const ShapedText syllable = ShapeText("हि", {});
  ASSERT_EQ(syllable.Glyphs.size(), 2u);
  EXPECT_EQ(syllable.Glyphs[1].Id, ShapeText("ह", {}).Glyphs[0].Id);
  EXPECT_EQ(ShapeText("ที่ที่", {}).Clusters.size(), 2u);
  // Thai leaves no room between words; its texts mark where a line may end with a zero-width space.
  const char* thai = "เหมือง\u200Bทองคำ";
  const TextLayout wrapped(thai, {}, {std::max(TextWidth("เหมือง"), TextWidth("ทองคำ")) + 1, Any});
  EXPECT_EQ(wrapped.LineCount(), 2);
  EXPECT_FALSE(wrapped.Overflows());
  EXPECT_TRUE(std::ranges::none_of(ShapeText(thai, {}).Glyphs, [](const auto& glyph) { return glyph.Id == 0; }));
}

// The language's script family writes what the main font lacks, so that Han characters are drawn as the country of
// the language writes them; and a Vietnamese letter whose marks come one by one is drawn as the font's stacked letter.
TEST(TextLayoutTest, TheLanguagesScriptFamilyWritesFirst) {
  std::set<const Font*> ideographFonts;
  for (const char* family : {"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK JP", "Noto Sans CJK KR"}) {
    SetTextLanguage("zh", family);
    ideographFonts.insert(ShapeText("骨", {}).Glyphs.at(0).Face);
  }
  SetTextLanguage("en");
  EXPECT_EQ(ideographFonts.size(), 4u);

  const ShapedText stacked = ShapeText("e\u0323\u0302", {});
  ASSERT_EQ(stacked.Clusters.size(), 1u);
  const ShapedText::Glyph precomposed = ShapeText("ệ", {}).Glyphs.at(0);
  ASSERT_EQ(stacked.Glyphs.size(), 1u);
  EXPECT_EQ(stacked.Glyphs[0].Id, precomposed.Id);
  EXPECT_EQ(stacked.Glyphs[0].Face, precomposed.Face);
}

TEST(TextLayoutTest, JapaneseBreaksBetweenPhrases) {
  SetTextLanguage("ja");
  const std::vector<ShapedText::Cluster> clusters = ShapeText("マネージャーのお茶で、2倍になる。", {}).Clusters;
  SetTextLanguage("en");
  std::vector<std::size_t> lineStarts;
  for (std::size_t i = 1; i < clusters.size(); ++i) {
    if (clusters[i - 1].After == ShapedText::Break::Allowed) lineStarts.push_back(i);
  }
  EXPECT_EQ(lineStarts, (std::vector<std::size_t>{7, 11}));
}

TEST(TextLayoutTest, KoreanBreaksOnlyBetweenWords) {
  SetTextLanguage("ko");
  const std::vector<ShapedText::Cluster> clusters = ShapeText("슈퍼 캐시(2배)를 받다", {}).Clusters;
  const TextLayout longWord("캐시캐시캐시캐시", {.MinSize = 20}, {TextLayout("캐시캐시", {}).Size().X, Any});
  SetTextLanguage("en");
  std::vector<std::size_t> lineStarts;
  for (std::size_t i = 1; i < clusters.size(); ++i) {
    if (clusters[i - 1].After == ShapedText::Break::Allowed) lineStarts.push_back(i);
  }
  EXPECT_EQ(lineStarts, (std::vector<std::size_t>{3, 11}));
  EXPECT_EQ(longWord.LineCount(), 1);
  EXPECT_TRUE(longWord.Overflows());
}

TEST(TextLayoutTest, GlyphsMeetTheWindowPixelForPixelAtAnyScale) {
  for (const float scale : {1.f, 1.37f, 2.5f}) {
    DrawList list;
    list.SetView({{scale, 0}, {0, -scale}, {0.3f, 500.6f}});
    TextLayout("Mine 12", {}).Draw(list, {{10.2f, 10.1f}, {200, 50}}, {.OutlineWidth = 2});
    ASSERT_EQ(list.Polygons().size(), 12u);
    for (const DrawList::Polygon& polygon : list.Polygons()) {
      const Vec2 from = list.Vertices()[polygon.FirstVertex].Position;
      const Vec2 to = list.Vertices()[polygon.FirstVertex + 2].Position;
      EXPECT_NEAR(from.X, std::round(from.X), 0.01);
      EXPECT_NEAR(from.Y, std::round(from.Y), 0.01);
      EXPECT_NEAR(to.X - from.X, polygon.Source->Load().Width, 0.01);
    }
  }
}

// The face fades from the top of the capitals to the baseline; the outline and a text without it keep one colour.
TEST(TextLayoutTest, AGradientRunsFromTheTopOfTheCapitalsToTheBaseline) {
  const Rect box{{0, 0}, {100, 40}};
  DrawList plain;
  TextLayout("H", {}).Draw(plain, box, {.Tint = {1, 1, 1}});
  EXPECT_EQ(plain.Polygons().size(), 1u);

  DrawList faded;
  TextLayout("H", {}).Draw(faded, box, {.Tint = {1, 1, 1}, .TintBottom = Color{0, 0, 0}, .OutlineWidth = 2});
  const std::span<const DrawList::Vertex> vertices = faded.Vertices();
  ASSERT_EQ(faded.Polygons().size(), 3u);  // the outline's quad, then the face's two triangles
  const auto face = vertices.subspan(faded.Polygons()[1].FirstVertex);
  const auto [lowest, highest] = std::ranges::minmax_element(
      face, [](const DrawList::Vertex& a, const DrawList::Vertex& b) { return a.Position.Y < b.Position.Y; });
  EXPECT_EQ(highest->Tint, (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(lowest->Tint, (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(vertices[0].Tint, (Pixel{0, 0, 0, 255}));
}

// Through the cache's growth, and past the point where it starts afresh, a request always finds its own glyph.
TEST(FontTest, FindsEachGlyphAgainAsItsCacheGrows) {
  Font& font = FontLibrary::Get().FontFor('A', FontWeight::Bold);
  const auto request = [](int i) {
    return GlyphRequest{static_cast<unsigned>(20 + i % 50), 5 + static_cast<float>(i / 200), (i / 50 % 2) * 0.5f,
                        (i / 100 % 2) * 0.5f};
  };
  std::vector<GlyphImage> images;
  for (int i = 0; i < 5000; ++i) images.push_back(font.Rasterise(request(i)));
  for (int i = 0; i < 5000; i += 7) {
    const GlyphImage& again = font.Rasterise(request(i));
    ASSERT_EQ(again.Bounds, images[i].Bounds) << i;
    ASSERT_EQ(again.Source == nullptr, images[i].Source == nullptr) << i;
    if (again.Source) {
      ASSERT_EQ(again.Source->Load().Pixels, images[i].Source->Load().Pixels) << i;
    }
  }
  const GlyphImage& last = font.Rasterise(request(4999));
  EXPECT_EQ(last.Source, images[4999].Source);
}

// The game's package only recommends the fonts of some scripts: a language whose fonts are missing says so once and
// goes on with the fonts there are.
TEST(FontTest, ALanguageWhoseFontsAreMissingSaysSoOnceAndDrawsWithTheOthers) {
  const TemporaryFolder folder;
  std::ofstream(folder.File("fonts.conf"))
      << "<fontconfig><dir>/usr/share/fonts/opentype/league-spartan</dir><dir>/usr/share/fonts/truetype/noto</dir>"
      << "<cachedir>" << folder.File("cache") << "</cachedir></fontconfig>\n";
  const char* former = std::getenv("FONTCONFIG_FILE");
  const std::string formerValue = former ? former : "";
  setenv("FONTCONFIG_FILE", folder.File("fonts.conf").c_str(), 1);
  FontLibrary library;
  // Waits for the fonts to be listed, which happens beside.
  EXPECT_EQ(library.MissingFonts(), "");
  former ? setenv("FONTCONFIG_FILE", formerValue.c_str(), 1) : unsetenv("FONTCONFIG_FILE");

  CompositeDisposable listening;
  std::vector<std::string> warnings;
  EngineLog::Listen(listening, [&warnings](EngineLogType type, const std::string& message) {
    if (type == EngineLogType::Warning) warnings.push_back(message);
  });
  library.SetLanguage("th", "Noto Sans Thai");
  EXPECT_TRUE(library.FontFor(U'\u0e01', FontWeight::Regular).Has(U'\u0e01'));
  EXPECT_EQ(warnings, std::vector<std::string>{});

  library.SetLanguage("ja", "Noto Sans CJK JP");
  for (const char32_t character : {U'\u65e5', U'\u672c', U'\u0e01'}) library.FontFor(character, FontWeight::Bold);
  EXPECT_EQ(warnings,
            std::vector<std::string>{"The fonts of the language ja are not installed (Noto Sans CJK JP, in the "
                                     "package fonts-noto-cjk): its texts are drawn with the other fonts "
                                     "there are"});
}

}  // namespace
}  // namespace lw
