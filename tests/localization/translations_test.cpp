#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <unordered_set>

#include "engine/core/content_files.h"
#include "engine/core/strings.h"
#include "engine/json/json.h"
#include "localization/languages.h"
#include "localization/number_forms.h"
#include "support/source_path.h"
#include "support/test_support.h"
#include "utility/text/format.h"

// Every texts file beside the English one is held to the English texts, term by term. A file that is present must be
// complete: the game falls back to English term by term, and a half-translated screen reads worse than an English one.
namespace lw {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

Texts ReadTexts(const std::string& file) {
  const Json json = Json::Parse(ReadContent(file));
  Texts texts;
  for (const auto& [term, text] : json.Members()) texts[term] = text.AsString();
  return texts;
}

const Texts& English() {
  static const Texts english = ReadTexts("texts/en.json");
  return english;
}

std::string CodeOf(const std::string& file) {
  return std::filesystem::path(file).stem().string();
}

std::vector<std::string> TranslationFiles() {
  std::vector<std::string> files = ListContent("texts", ".json");
  std::erase(files, "texts/en.json");
  return files;
}

// The terms whose text a language writes just as English does: names, numbers and short tokens.
std::set<std::string> SameAsEnglish(const std::string& code) {
  const std::string file = SourcePath("tests/localization/same_as_english/" + code + ".json");
  std::set<std::string> terms;
  if (!std::filesystem::exists(file)) return terms;
  std::ifstream stream(file);
  const std::string json{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  const Json list = Json::Parse(json);
  for (const Json& term : list.Elements()) terms.insert(term.AsString());
  return terms;
}

std::vector<std::string> MatchesOf(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> matches;
  for (std::sregex_iterator at(text.begin(), text.end(), pattern), end; at != end; ++at) matches.push_back(at->str());
  return matches;
}

// Which values the text shows; a language may well name one twice, or once where English names it twice.
std::set<std::string> PlaceholdersOf(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  const std::vector<std::string> found = MatchesOf(text, placeholder);
  return {found.begin(), found.end()};
}

// The rich-text tags that the labels read, by kind: how many open, and whether each kind closes as often as it opens,
// never before it opened.
struct TagCount {
  int Opened = 0;
  bool Balanced = true;
  auto operator<=>(const TagCount&) const = default;
};

std::map<std::string, TagCount> TagsOf(const std::string& text) {
  static const std::regex tag(R"(<(/?)(color|size|voffset|line-height|b|u|nobr|br|space|sprite)\b[^>]*>)");
  static const std::set<std::string> unpaired = {"br", "space", "sprite"};
  std::map<std::string, TagCount> tags;
  std::map<std::string, int> depth;
  for (std::sregex_iterator at(text.begin(), text.end(), tag), end; at != end; ++at) {
    const std::string kind = (*at)[2];
    const bool closing = (*at)[1].length() > 0;
    if (!closing) ++tags[kind].Opened;
    if (unpaired.contains(kind)) continue;
    if (closing && --depth[kind] < 0) tags[kind].Balanced = false;
    if (!closing) ++depth[kind];
  }
  for (const auto& [kind, open] : depth) {
    if (open > 0) tags[kind].Balanced = false;
  }
  return tags;
}

std::vector<std::string> WordsOf(const std::string& text) {
  static const std::regex word(R"([A-Za-z0-9_]+)");
  return MatchesOf(text, word);
}

// A key that no sentence would hold by chance: one word joined of several, or with digits or underscores in it.
bool LooksLikeAKey(const std::string& term) {
  static const std::regex key(R"([A-Za-z0-9_]+)");
  static const std::regex joined(R"(_|[a-z][A-Z]|[A-Za-z].*\d|\d.*[A-Za-z])");
  return std::regex_match(term, key) && std::regex_search(term, joined);
}

const std::unordered_set<std::string>& KeyLikeTerms() {
  static const std::unordered_set<std::string> keys = [] {
    std::unordered_set<std::string> found;
    for (const auto& [term, text] : English()) {
      if (LooksLikeAKey(term)) found.insert(term);
    }
    return found;
  }();
  return keys;
}

// The key of another term that the text shows where the English text shows none.
std::optional<std::string> StrayKeyIn(const std::string& text, const std::string& english) {
  const std::vector<std::string> englishWords = WordsOf(english);
  for (const std::string& word : WordsOf(text)) {
    if (KeyLikeTerms().contains(word) && std::ranges::find(englishWords, word) == englishWords.end()) return word;
  }
  return std::nullopt;
}

bool HasLetters(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  const std::string rest = std::regex_replace(text, placeholder, "");
  return std::ranges::any_of(rest, [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

// Thai writes no spaces between words, so its texts mark with a zero-width space where a line may end; a longer run
// than a narrow label holds would otherwise overflow it or be torn inside a word.
constexpr std::size_t LongestUnbrokenThaiRun = 30;

std::size_t LongestThaiRun(const std::string& text) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const char32_t character = NextCharacter(text, offset);
    run = character >= U'\u0E00' && character <= U'\u0E7F' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Collects the terms that fail one check, so that a file with many faults says so in a few lines.
class Findings {
 public:
  explicit Findings(std::string file) : file_(std::move(file)) {}

  void Add(const std::string& check, const std::string& term) { terms_[check].push_back(term); }

  void Report() const {
    constexpr std::size_t Shown = 12;
    for (const auto& [check, terms] : terms_) {
      std::string listed;
      for (std::size_t i = 0; i < std::min(Shown, terms.size()); ++i) listed += "\n  " + terms[i];
      if (terms.size() > Shown) listed += Format("\n  ... and {0} more", terms.size() - Shown);
      ADD_FAILURE() << file_ << ": " << terms.size() << " terms " << check << ":" << listed;
    }
  }

 private:
  std::string file_;
  std::map<std::string, std::vector<std::string>> terms_;
};

// Whether some number takes the form that the key names, in the language of that code.
bool TakenByANumber(const std::string& code, std::string_view key) {
  for (std::int64_t count = 0; count < 200; ++count) {
    if (key.ends_with(NameOf(NumberFormOf(code, count)))) return true;
  }
  return false;
}

TEST(Translations, EveryFileHoldsEveryTermInItsOwnWords) {
  for (const std::string& file : TranslationFiles()) {
    const std::string code = CodeOf(file);
    const Texts texts = ReadTexts(file);
    const std::set<std::string> sameAsEnglish = SameAsEnglish(code);
    Findings findings(file);
    for (const auto& [term, text] : texts) {
      if (const std::optional<std::string_view> counted = TermOfCountedKey(term)) {
        const auto english = English().find(*counted);
        if (english == English().end())
          findings.Add("are forms of no term of the game", term);
        else if (PlaceholdersOf(text) != PlaceholdersOf(english->second))
          findings.Add("differ in their placeholders from the term that they are a form of", term);
        if (!TakenByANumber(code, term)) findings.Add("are a form that no number takes in the language", term);
      } else if (!English().contains(term)) {
        findings.Add("are not terms of the game", term);
      }
    }
    for (const auto& [term, english] : English()) {
      if (TermOfCountedKey(term)) continue;
      const auto found = texts.find(term);
      if (found == texts.end() || found->second.empty()) {
        findings.Add("have no text", term);
        continue;
      }
      const std::string& text = found->second;
      if (PlaceholdersOf(text) != PlaceholdersOf(english))
        findings.Add("differ from English in their placeholders", term);
      if (TagsOf(text) != TagsOf(english)) findings.Add("differ from English in their rich-text tags", term);
      if ((text == term && english != term) || StrayKeyIn(text, english)) findings.Add("show a term's key", term);
      const bool allowed = sameAsEnglish.contains(term);
      if (text == english && HasLetters(text) && !allowed) findings.Add("are left in English", term);
      if (allowed && text != english) findings.Add("are allowed to read as in English but do not", term);
      if (code == "th" && LongestThaiRun(text) > LongestUnbrokenThaiRun) {
        findings.Add("run on without a zero-width space where a line may end", term);
      }
    }
    findings.Report();
  }
}

TEST(Translations, TheChecksSeeTheFaultsTheyAreFor) {
  EXPECT_NE(PlaceholdersOf("{0} and {0}"), PlaceholdersOf("{0} and {1}"));
  EXPECT_NE(PlaceholdersOf("{0}"), PlaceholdersOf("{10}"));
  EXPECT_EQ(PlaceholdersOf("{1} vor {0}"), PlaceholdersOf("{0} before {1}"));
  EXPECT_EQ(TagsOf("<b>x</b><sprite=39>"), TagsOf("<sprite=39> <b>y</b>"));
  EXPECT_NE(TagsOf("</b>x<b>"), TagsOf("<b>x</b>"));
  EXPECT_NE(TagsOf("<color=red>x"), TagsOf("<color=red>x</color>"));
  EXPECT_EQ(TagsOf("a <3 b"), TagsOf("a b"));
  EXPECT_EQ(StrayKeyIn("Kaufe IdleCashPanelWatchAdFor", "Buy now"), "IdleCashPanelWatchAdFor");
  EXPECT_EQ(StrayKeyIn("Level 3 im Schacht", "Level 3 in the shaft"), std::nullopt);
  EXPECT_EQ(LongestThaiRun("ทอง\u200Bคำ ok"), 3u);
  EXPECT_FALSE(HasLetters("{0} - {1}"));
  EXPECT_TRUE(HasLetters("{0}x"));
  EXPECT_TRUE(TakenByANumber("ru", "Cards#many"));
  EXPECT_FALSE(TakenByANumber("cs", "Cards#many"));
  EXPECT_FALSE(TakenByANumber("ja", "Cards#one"));
}

TEST(Translations, EverySupportedLanguageHasItsTexts) {
  std::vector<std::string> missing;
  for (const Language& language : Languages::AllSupportedLanguages()) {
    const std::string file = Format("texts/{0}.json", language.LanguageCode);
    if (language.LanguageCode != "en" && !ContentExists(file)) missing.emplace_back(language.LanguageCode);
  }
  EXPECT_TRUE(missing.empty()) << "no texts for " << Join(missing, ", ");
}

}  // namespace
}  // namespace lw
