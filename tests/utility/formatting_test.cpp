/*
 * Pins down the exact text that the formatting and text helpers give for numbers, durations,
 * capitals, sprite tags, base64 and ciphers. Many checks are tables of input and expected text
 * walked by a loop. The decimal mark and the form of a factor are settings shared by every use of
 * NumberFormatter, so a test that changes them has to put them back before it ends.
 */
#include <string_view>
#include <utility>
#include <vector>

#include "support/test_support.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/base64.h"
#include "utility/text/cipher_service.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

TEST(NumberFormatter, AbbreviatesToThreeDigits) {
  // Rounding can carry an amount into the next unit: 999.6 becomes "1K" and 999600 becomes "1M".
  // Letter pairs start with aa at 1e15 and move on every factor of 1000, so 26 steps later 1e93 is
  // "1ba". After cz, the last pair, 1e249 is written as "1000cz". Negative amounts such as -1500
  // are not abbreviated.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},          {0.12345, "0.123"},  {999, "999"},        {999.6, "1K"},        {1500, "1.5K"},
      {999600, "1M"},    {1.2345e6, "1.23M"}, {1e15, "1aa"},       {1e93, "1ba"},        {1e246, "1cz"},
      {1e249, "1000cz"}, {-1500, "-1500"},    {1e300, "1.0E+300"}, {-1e300, "-1.0E+300"}};  // past the suffixes: a
                                                                                            // power of ten, not 300
                                                                                            // digits
  for (const auto& [amount, text] : cases) EXPECT_EQ(NumberFormatter::MinifyFormat(amount), text);
  // Repeated multiplication can leave an amount slightly off the exact power. A text starting with
  // "10" would mean it was shown as 1000 of the unit below.
  for (double amount = 1000; amount < 1e247; amount *= 1000) {
    EXPECT_FALSE(NumberFormatter::MinifyFormat(amount).starts_with("10")) << amount;
  }
  // An income factor is rounded to one decimal, which is dropped when the number is whole.
  EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(1.05), "1.1");
  EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(20), "20");
  EXPECT_EQ(NumberFormatter::ToScientificNotation(1.25e15 + 1e13), "1.3E+015");
}

TEST(NumberFormatter, SuperCashIsWhole) {
  // Fractions are cut and not rounded, so 999.9 gives "999". Exactly one million is still written
  // out, and one more switches to the short form.
  const std::pair<double, const char*> cases[] = {{999.9, "999"}, {1000, "1 000"}, {1e6, "1000 000"}, {1e6 + 1, "1M"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(NumberFormatter::MinifySuperCashValue(amount), text);
}

TEST(NumberFormatter, DurationsSkipEmptyUnitsAndRoundUp) {
  using enum TimeSuffix;
  // 90061 seconds are a day, an hour, a minute and a second, and the last is dropped. 86700
  // seconds are a day and five minutes, so the empty hours are skipped.
  EXPECT_EQ(NumberFormatter::ConvertTimeToLongString(90061), "1d 1h 1m");
  EXPECT_EQ(NumberFormatter::ConvertTimeToLongString(86700), "1d 5m");
  EXPECT_EQ(NumberFormatter::ConvertTimeToLongString(0), "0s");
  // Minutes alone are written out, not to be read as millions.
  EXPECT_EQ(NumberFormatter::ConvertTimeToShortString(3599, true), "60 min");
  EXPECT_EQ(NumberFormatter::ConvertTimeToShortString(120, true), "2 min");
  EXPECT_EQ(NumberFormatter::ConvertTimeToString(1800, d, s, 1), "30 min");
  // Hours are the largest unit here, so 30 hours do not become a day and six hours.
  EXPECT_EQ(NumberFormatter::ConvertTimeToStringInHoursOrLess(30 * 3600 + 900), "30h 15m");
  // With minutes as the smallest unit, 30 seconds read as none and are not rounded up to one.
  EXPECT_EQ(NumberFormatter::ConvertTimeToString(30, d, m), "0 min");
  // 100000 seconds are 27 hours (97200), 46 minutes (2760) and 40 seconds, so the hours run on
  // past 24.
  EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(100000), "27:46:40");
}

TEST(NumberFormatter, PercentagesHaveOneDecimalAtMostAndTwoBelowOne) {
  // 59.96 rounds to 60.0 and loses its zero. Below one a second decimal is kept, so 0.125 becomes
  // "0.13".
  const std::pair<double, const char*> cases[] = {{40, "40"},     {12.5, "12.5"},  {33.333, "33.3"}, {59.96, "60"},
                                                  {0.25, "0.25"}, {0.125, "0.13"}, {0, "0"}};
  for (const auto& [percent, text] : cases) EXPECT_EQ(NumberFormatter::Percent(percent), text) << percent;
}

// What the player reads takes the language's decimal mark; ids and reports keep the point.
TEST(NumberFormatter, ReadableDecimalsTakeTheLanguagesMark) {
  NumberFormatter::SetLocalizedDecimalMark([] { return std::string(","); });
  EXPECT_EQ(NumberFormatter::Decimal(2.25), "2,25");
  EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(1.5), "1,5");
  EXPECT_EQ(NumberFormatter::Percent(12.5), "12,5");
  EXPECT_EQ(NumberFormatter::Decimal(3), "3");
  // The invariant form ignores the mark set above.
  EXPECT_EQ(NumberFormatter::ToInvariantCultureString(2.25), "2.25");
  NumberFormatter::SetLocalizedDecimalMark([] { return std::string("."); });
  EXPECT_EQ(NumberFormatter::Decimal(2.25), "2.25");
}

// A factor and an amount, shortened or small, take the same mark, and the mark of times stands where the language puts
// it, apart from an amount's suffix.
TEST(NumberFormatter, AFactorTakesTheLanguagesMarkAndItsPlaceOfTimes) {
  // The default form puts the x last. The space appears only with a suffix, as in "1.34M x", and
  // it stays between x and number when the x moves to the front.
  EXPECT_EQ(NumberFormatter::Factor(2.8), "2.8x");
  EXPECT_EQ(NumberFormatter::Factor(1.34e6), "1.34M x");
  NumberFormatter::SetLocalizedDecimalMark([] { return std::string(","); });
  NumberFormatter::SetLocalizedFactorForm([](const std::string& number) { return "x" + number; });
  EXPECT_EQ(NumberFormatter::MinifyFormat(1.34e6), "1,34M");
  EXPECT_EQ(NumberFormatter::MinifyFormat(1.71), "1,71");
  EXPECT_EQ(NumberFormatter::MinifyFormat(0.126), "0,126");
  EXPECT_EQ(NumberFormatter::Factor(2.8), "x2,8");
  EXPECT_EQ(NumberFormatter::Factor(4.7e6), "x 4,7M");
  EXPECT_EQ(NumberFormatter::Factor(3), "x3");
  // Both settings go back to the values that the first lines of this test rely on.
  NumberFormatter::SetLocalizedDecimalMark([] { return std::string("."); });
  NumberFormatter::SetLocalizedFactorForm([](const std::string& number) { return number + "x"; });
}

TEST(Format, FillsPlaceholdersAndRefusesMissingValues) {
  // Doubled braces stand for one literal brace, so the first group prints the second value, h,
  // within braces.
  EXPECT_EQ(Format("{{{1}}} {0} {1}", 1.5, TimeSuffix::h), "{h} 1.5 h");
  EXPECT_EQ(Format("{left alone}"), "{left alone}");
  // Index 1 asks for a second value, but only one is given.
  EXPECT_THROW(Format("{1}", 0), FormatError);
}

TEST(TextHelpers, CutAndCheckTexts) {
  // The initials come from the first and last names, while "van" and the extra spaces add nothing.
  // Both letters take two bytes in UTF-8 and must be kept whole.
  EXPECT_EQ(ToPlayerInitials("  Émile van  Ørsted "), "ÉØ");
  EXPECT_EQ(ToPlayerInitials("   "), "");
  // Braces are dropped, missing hyphens are put in and the letters become lower case. A single
  // misplaced hyphen, as in the next case, is refused.
  EXPECT_EQ(TryParseGuid("{0123456789ABCDEF0123456789abcdef}"), "01234567-89ab-cdef-0123-456789abcdef");
  EXPECT_FALSE(TryParseGuid("0123-456789abcdef0123456789abcdef"));
  // Each column is as wide as its longest cell plus the padding of 1. "ccc" makes the first column
  // 4 wide, so "ö" gets three spaces, being counted as one character and not as two bytes.
  EXPECT_EQ(TextFormatting::PadElementsInLines({{"ö", "b"}, {"ccc", "d"}}, 1), "ö   b \nccc d ");
}

TEST(TextHelpers, CapitalsCoverAccentedLatinLettersAndLeaveOtherScriptsAlone) {
  struct Case {
    std::string_view Text, Upper;
  };
  // Capitals cannot come from one fixed shift: that of the Latin-1 letters would turn ÷ into ×, ÿ
  // has its capital outside that range, and ß grows into two letters.
  for (const Case& each : std::vector<Case>{{"Legendary", "LEGENDARY"},
                                            {"Legendär, Größe, übel", "LEGENDÄR, GRÖSSE, ÜBEL"},
                                            {"çà éñø ÿ", "ÇÀ ÉÑØ Ÿ"},
                                            {"łódź ćma ŝ ĳ", "ŁÓDŹ ĆMA Ŝ Ĳ"},
                                            {"÷ × ĸ ŉ", "÷ × ĸ ŉ"},
                                            {"レジェンド 1x", "レジェンド 1X"}}) {
    EXPECT_EQ(ToUpperText(each.Text), each.Upper) << each.Text;
  }
}

TEST(InLineStringSpriteService, ChestIconsShareTheNormalLookAndRefuseTargetChests) {
  EXPECT_EQ(InLineStringSpriteService::GetChestIcon(ChestType::Tutorial), "<sprite=28>");
  EXPECT_EQ(InLineStringSpriteService::GetChestIcon(ChestType::Normal), "<sprite=28>");
  EXPECT_EQ(InLineStringSpriteService::GetChestIcon(ChestType::Legendary), "<sprite=25>");
  EXPECT_THROW(InLineStringSpriteService::GetChestIcon(ChestType::CorridorRareTargetChest), ArgumentOutOfRangeError);
}

TEST(CipherService, IsAesWithZeroPadding) {
  CipherService cipher;
  const std::string zeros(16, '\0');
  EXPECT_EQ(cipher.Encrypt(zeros, zeros, 128, CipherMode::ECB), "ZulL1O+KLDuITPpZyjQrLg==");
  const std::string secret = cipher.Encrypt("hello", "0123456789abcdef", 128, CipherMode::CBC);
  // Decrypting does not strip the padding. The five bytes of "hello" were filled up to a block of
  // 16, so 11 zero bytes come back with them, and a caller that wants the bare text has to cut
  // them off.
  EXPECT_EQ(cipher.Decrypt(secret, "0123456789abcdef", 128, CipherMode::CBC), "hello" + std::string(11, '\0'));
  EXPECT_THROW(cipher.Encrypt("hello", "short", 128, CipherMode::ECB), CryptographicError);
  // Text that is not base64 fails with a different error type than a bad key does.
  EXPECT_THROW(cipher.Decrypt("not base64!", zeros, 128, CipherMode::ECB), FormatError);
}

// Texts that earlier versions of the game wrote read the same: each mode and length of key gives what it always gave.
TEST(CipherService, GivesTheKnownTextsForEveryModeAndKeyLength) {
  struct Case {
    CipherMode Mode;
    std::string_view Key;
    std::string_view Secret;
  };
  constexpr std::string_view Key16 = "0123456789abcdef";
  constexpr std::string_view Key24 = "0123456789abcdef01234567";
  constexpr std::string_view Key32 = "0123456789abcdef0123456789abcdef";
  const Case cases[] = {
      {CipherMode::ECB, Key16, "m5OP5n5lCX4ZSBxxuBoeGyo4a/50cErJO+708iLWsQ0="},
      {CipherMode::ECB, Key24, "F2y6zEi2ZJYGL01+YcBr3goHN+N4vv4n07Y3ssRdHfs="},
      {CipherMode::ECB, Key32, "/gKPss1jk6UVzy/7uf0RZHUCYPLTddglERe8NUVRWNc="},
      {CipherMode::CBC, Key16, "m5OP5n5lCX4ZSBxxuBoeGxWQ+h9HE+twAFJUYgz0UtU="},
      {CipherMode::CBC, Key24, "F2y6zEi2ZJYGL01+YcBr3s6nvUyZuOYVc8niSBKbWdU="},
      {CipherMode::CBC, Key32, "/gKPss1jk6UVzy/7uf0RZNgxCPcqFoijnDGl4v0ElyQ="},
      {CipherMode::OFB, Key16, "X+x6+ikoz5Z+bu+rpj9ap9zRde4JECyCfjn2R7EYTjA="},
      {CipherMode::OFB, Key24, "NGuXGeBE1hVaifjetiWId9UoZUbXEBvqMATbVH4sDG4="},
      {CipherMode::OFB, Key32, "KcrnB03eNlQCWRvuZmcuB8LTPMOWa5mZ8AXgrnlykTc="},
      {CipherMode::CFB, Key16, "X+x6+ikoz5Z+bu+rpj9ap8qa3AiGlhIswkaUbwXIFno="},
      {CipherMode::CFB, Key24, "NGuXGeBE1hVaifjetiWIdwpB+gUMWeHXMHa1mr4UT2k="},
      {CipherMode::CFB, Key32, "KcrnB03eNlQCWRvuZmcuB1d4qSo6fXivJzwC4V9PKhE="},
  };
  // The text is exactly 32 bytes long, so no padding is added and decrypting returns it unchanged.
  // For each key the ECB and CBC results begin alike, as do those of OFB and CFB, so it takes the
  // second block to tell them apart.
  constexpr std::string_view Text = "Two blocks of ore, sixteen each!";
  CipherService cipher;
  for (const Case& known : cases) {
    SCOPED_TRACE(known.Secret);
    EXPECT_EQ(cipher.Encrypt(Text, known.Key, 128, known.Mode), known.Secret);
    EXPECT_EQ(cipher.Decrypt(known.Secret, known.Key, 128, known.Mode), Text);
  }
  // The number stayed at 128 for all three key lengths above, so it does not follow the key. AES
  // has blocks of 128 bits only, and 256 is refused.
  EXPECT_THROW(cipher.Encrypt(Text, Key16, 256, CipherMode::ECB), CryptographicError);
  // Seventeen bytes are valid base64 content but no whole number of 16-byte blocks.
  EXPECT_THROW(cipher.Decrypt(ToBase64("seventeen bytes!!"), Key16, 128, CipherMode::ECB), CryptographicError);
}

TEST(Base64, WritesPaddingAndReadsBackWhatItWroteOrRefusesForeignText) {
  using namespace std::string_view_literals;
  // One byte left over ends in two padding signs, and two bytes end in one. The sv suffix keeps
  // the zero byte in the last entry, where a plain C string would stop before it.
  const std::pair<std::string_view, std::string_view> known[] = {
      {"", ""}, {"o", "bw=="}, {"or", "b3I="}, {"ore", "b3Jl"}, {"ores", "b3Jlcw=="}, {"\xff\xfe\x00"sv, "//4A"}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
  // White space is skipped wherever it stands, even in the middle of the text.
  EXPECT_EQ(FromBase64(" b3Jl\r\ncw==\n"), "ores");
  // In order: a length that is no multiple of four, a character outside the alphabet, padding in
  // the middle, a letter after padding, and padding with nothing before it.
  for (const char* foreign : {"b3J", "b3Jl!w==", "b=Jl", "b3Jlcw=a", "===="}) {
    EXPECT_THROW(FromBase64(foreign), FormatError) << foreign;
  }
}

}  // namespace
}  // namespace lw
