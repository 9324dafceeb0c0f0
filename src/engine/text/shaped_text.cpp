#include "engine/text/shaped_text.h"

#include <hb.h>
#include <linebreak.h>

#include <algorithm>
#include <span>

#include "engine/text/font.h"
#include "engine/text/font_library.h"

namespace lw {
namespace {

// Inline sprites are a little higher than the font's size, centred on the capitals, with some air at each side.
constexpr float IconHeight = 1.2f;
constexpr float IconMargin = 0.05f;

bool IsBlankCharacter(char32_t code) {
  return code == ' ' || code == '\n' || code == U'\u200B' || code == U'\u3000';
}

bool NeedsNoFont(char32_t code) {
  return code < ' ' || code == RichCharacter::InlineSprite || code == RichCharacter::Gap;
}

// Marks and joiners must be shaped together with the letter before them.
bool ClingsToPrevious(char32_t code) {
  const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), code);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

bool IsHiragana(char32_t code) {
  return code >= U'ぁ' && code <= U'ゟ';
}

bool IsJapaneseLetter(char32_t code) {
  const bool isKatakana = code >= U'ァ' && code <= U'ヿ' && code != U'・';
  const bool isKanji = code >= U'\u4E00' && code <= U'\u9FFF';
  return IsHiragana(code) || isKatakana || isKanji;
}

// Unicode lets Japanese break between any two letters, which tears the words of short texts apart. Particles and
// endings are written in hiragana, so a phrase ends where they do; the two polite prefixes belong to what follows.
bool ContinuesJapanesePhrase(char32_t before, char32_t after) {
  const auto isPrefix = [](char32_t code) { return code == U'お' || code == U'ご'; };
  if (IsHiragana(before)) return isPrefix(before) || (IsHiragana(after) && !isPrefix(after));
  const auto isLetterOrDigit = [](char32_t code) { return IsJapaneseLetter(code) || (code > ' ' && code <= 'z'); };
  return (IsJapaneseLetter(before) || IsJapaneseLetter(after)) && isLetterOrDigit(before) && isLetterOrDigit(after);
}

// A sentence has punctuation, or the object particle, which stands only between a noun and its verb; a label, a
// name or a caption has neither, and keeps its words whole.
bool IsJapaneseSentence(std::span<const utf32_t> codes) {
  return std::ranges::any_of(codes, [](utf32_t code) {
    return code == U'。' || code == U'、' || code == U'！' || code == U'？' || code == U'を';
  });
}

bool IsHangul(char32_t code) {
  const bool isSyllable = code >= U'\uAC00' && code <= U'\uD7AF';
  const bool isJamo = (code >= U'\u1100' && code <= U'\u11FF') || (code >= U'\u3130' && code <= U'\u318F');
  return isSyllable || isJamo;
}

// Unicode lets Korean break between any two syllables, as if they were ideographs, but Korean is written in words
// that are parted by spaces.
bool ContinuesKoreanWord(char32_t before, char32_t after) {
  return !IsBlankCharacter(before) && (IsHangul(before) || IsHangul(after));
}

class TextShaper {
 public:
  TextShaper(std::string_view text, const TextStyle& style)
      : characters_(ParseRichText(text, style.Size, style.RichText)), weight_(style.Weight) {}

  ShapedText Shape() && {
    FindBreaks();
    shaped_.Clusters.reserve(characters_.size());
    for (std::size_t next = 0; next < characters_.size();) {
      next = NeedsNoFont(characters_[next].Code) ? AddInsertion(next) : AddRun(next);
    }
    return std::move(shaped_);
  }

 private:
  void FindBreaks() {
    std::vector<utf32_t> codes;
    // An icon counts as a letter, which keeps it with the amount that it touches.
    for (const RichCharacter& character : characters_) {
      codes.push_back(character.Code == RichCharacter::InlineSprite ? U'x' : character.Code);
    }
    breaks_.resize(codes.size());
    init_linebreak();
    set_linebreaks_utf32(codes.data(), codes.size(), nullptr, breaks_.data());
    const std::string_view language = fonts_.Language();
    const auto continues = language == "ja"   ? ContinuesJapanesePhrase
                           : language == "ko" ? ContinuesKoreanWord
                                              : nullptr;
    shaped_.MayBreakWords = language == "ja" && IsJapaneseSentence(codes);
    if (!continues) return;
    for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
      if (continues(codes[i], codes[i + 1])) breaks_[i] = LINEBREAK_NOBREAK;
    }
  }

  ShapedText::Break BreakAfter(std::size_t index) const {
    if (characters_[index].Code == '\n') return ShapedText::Break::Required;
    const int group = characters_[index].Format.NoBreakGroup;
    const bool tied =
        group != 0 && index + 1 < characters_.size() && characters_[index + 1].Format.NoBreakGroup == group;
    return tied || breaks_[index] == LINEBREAK_NOBREAK ? ShapedText::Break::Forbidden : ShapedText::Break::Allowed;
  }

  ShapedText::Cluster& AddCluster(std::size_t index) {
    return shaped_.Clusters.emplace_back(ShapedText::Cluster{.Format = characters_[index].Format,
                                                             .FirstGlyph = shaped_.Glyphs.size(),
                                                             .EndGlyph = shaped_.Glyphs.size(),
                                                             .IsBlank = IsBlankCharacter(characters_[index].Code),
                                                             .After = BreakAfter(index)});
  }

  // These two return the index of the first character that they did not take.
  std::size_t AddInsertion(std::size_t index) {
    const RichCharacter& character = characters_[index];
    ShapedText::Cluster& cluster = AddCluster(index);
    cluster.Advance = character.GapWidth;
    if (!character.SpriteKey.empty()) cluster.Icon = Sprite::Inline(character.SpriteKey);
    cluster.TintedIcon = character.TintedSprite;
    if (cluster.Icon) {
      const float size = character.Format.Size;
      const Vec2 extent = cluster.Icon.Size() * (IconHeight * size / cluster.Icon.Size().Y);
      cluster.Advance = extent.X + 2 * IconMargin * size;
      const Vec2 center{cluster.Advance / 2, (ShapedText::Ascent - ShapedText::Descent) / 2 * size};
      cluster.IconBounds = Rect::FromCenter(center, extent);
    }
    return index + 1;
  }

  std::size_t AddRun(std::size_t first) {
    Font& font = FontOf(characters_[first]);
    const float size = characters_[first].Format.Size;
    std::u32string run(1, characters_[first].Code);
    for (std::size_t i = first + 1; i < characters_.size(); ++i) {
      const RichCharacter& next = characters_[i];
      if (NeedsNoFont(next.Code) || next.Format.Size != size) break;
      if (!(ClingsToPrevious(next.Code) && font.Has(next.Code)) && &FontOf(next) != &font) break;
      run += next.Code;
    }

    const std::vector<ShapedGlyph>& glyphs = font.Shape(run, fonts_.Language());
    for (auto glyph = glyphs.begin(); glyph != glyphs.end();) {
      const int character = glyph->Character;
      ShapedText::Cluster& cluster = AddCluster(first + character);
      for (; glyph != glyphs.end() && glyph->Character == character; ++glyph) {
        shaped_.Glyphs.push_back({&font, glyph->Id, Vec2{cluster.Advance, 0} + glyph->Offset * size});
        cluster.Advance += glyph->Advance * size;
      }
      cluster.EndGlyph = shaped_.Glyphs.size();
      cluster.After = BreakAfter(first + (glyph == glyphs.end() ? run.size() : glyph->Character) - 1);
    }
    return first + run.size();
  }

  Font& FontOf(const RichCharacter& character) {
    return fonts_.FontFor(character.Code, character.Format.Bold ? FontWeight::Bold : weight_);
  }

  FontLibrary& fonts_ = FontLibrary::Get();
  std::vector<RichCharacter> characters_;
  FontWeight weight_;
  std::vector<char> breaks_;
  ShapedText shaped_;
};

}  // namespace

ShapedText ShapeText(std::string_view text, const TextStyle& style) {
  return text.empty() ? ShapedText{} : TextShaper(text, style).Shape();
}

}  // namespace lw
