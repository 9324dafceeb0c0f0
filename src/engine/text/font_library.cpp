#include "engine/text/font_library.h"

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine_log.h"
#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "engine/text/font.h"

namespace lw {
namespace {

constexpr const char* MainFamily = "League Spartan";

// Where the language names none, or its family lacks a character: the other scripts that the game may show, such as the
// names of the languages in their own.
constexpr const char* OtherScriptFamilies[] = {"Noto Sans", "Noto Sans Thai", "Noto Sans Devanagari",
                                               "Noto Sans CJK JP"};

// The Debian package that brings a script family, which the game's package only recommends.
std::string_view PackageOf(std::string_view family) {
  return family.starts_with("Noto Sans CJK") ? "fonts-noto-cjk" : "fonts-noto-core";
}

}  // namespace

class FontLibrary::Finder {
 public:
  // The file and face of the first family that has the character, or of any other font that has it.
  std::optional<std::pair<std::string, int>> Find(const std::vector<const char*>& families, FontWeight weight,
                                                  char32_t character) const {
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    for (const char* family : families) {
      FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    }
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    const std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> characters(FcCharSetCreate(), FcCharSetDestroy);
    FcCharSetAddChar(characters.get(), character);
    FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters.get());
    // The desktop's substitutions are left out, so that the game looks the same everywhere.
    FcDefaultSubstitute(wanted.get());

    FcResult result{};
    const Pattern found(FcFontMatch(config_.get(), wanted.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    int face = 0;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &face);
    return std::pair{reinterpret_cast<const char*>(file), face};
  }

  bool HasFamily(const std::string& family) const {
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> fields(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                             FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(config_.get(), wanted.get(), fields.get()), FcFontSetDestroy);
    return fonts && fonts->nfont > 0;
  }

 private:
  using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

  std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config_{FcInitLoadConfigAndFonts(), FcConfigDestroy};
};

FontLibrary& FontLibrary::Get() {
  return ProcessWide<FontLibrary>();
}

// Loading the configuration and the list of installed fonts takes some milliseconds, which pass beside the game's start
// until the first character is needed.
FontLibrary::FontLibrary() : finding_(BackgroundThreads::Get().Run([] { return std::make_unique<Finder>(); })) {}

FontLibrary::~FontLibrary() = default;

const FontLibrary::Finder& FontLibrary::Installed() {
  if (!finder_) finder_ = finding_.Take();
  return *finder_;
}

void FontLibrary::SetLanguage(std::string_view code, std::string_view scriptFamily) {
  if (code == language_ && scriptFamily == scriptFamily_) return;
  language_ = code;
  scriptFamily_ = scriptFamily;
  isScriptFamilyChecked_ = false;
  for (Choices& choices : choicesByWeight_) choices.Fallbacks.clear();
}

Font* FontLibrary::Main(FontWeight weight) {
  Choices& choices = choicesByWeight_[static_cast<std::size_t>(weight)];
  if (!choices.Main) {
    if (const auto main = Installed().Find({MainFamily, "Noto Sans"}, weight, 'A')) choices.Main = &Open(*main);
  }
  return choices.Main;
}

std::string FontLibrary::MissingFonts() {
  for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    if (!Main(weight)) {
      return "No font is installed that the game can draw with: install League Spartan (the package "
             "fonts-league-spartan) or Noto Sans (fonts-noto-core)";
    }
  }
  return {};
}

Font& FontLibrary::FontFor(char32_t character, FontWeight weight) {
  Choices& choices = choicesByWeight_[static_cast<std::size_t>(weight)];
  if (!Main(weight)) throw ContentError(MainFamily, 0, "neither this font nor any other is installed");
  if (choices.Main->Has(character)) return *choices.Main;

  Font*& fallback = choices.Fallbacks[character];
  if (!fallback) {
    CheckScriptFamily();
    std::vector<const char*> families;
    if (!scriptFamily_.empty()) families.push_back(scriptFamily_.c_str());
    families.insert(families.end(), std::begin(OtherScriptFamilies), std::end(OtherScriptFamilies));
    const auto found = Installed().Find(families, weight, character);
    fallback = found && Open(*found).Has(character) ? &Open(*found) : choices.Main;
  }
  return *fallback;
}

// Once per language, when it first needs more than the main font, so that checking costs the start nothing.
void FontLibrary::CheckScriptFamily() {
  if (scriptFamily_.empty() || std::exchange(isScriptFamilyChecked_, true)) return;
  if (Installed().HasFamily(scriptFamily_)) return;
  EngineLog::Warning("The fonts of the language " + language_ + " are not installed (" + scriptFamily_ +
                     ", in the package " + std::string(PackageOf(scriptFamily_)) +
                     "): its texts are drawn with the other fonts there are");
}

Font& FontLibrary::Open(const std::pair<std::string, int>& fileAndFace) {
  auto& font = fonts_[fileAndFace];
  if (!font) font = std::make_unique<Font>(fileAndFace.first, fileAndFace.second);
  return *font;
}

}  // namespace lw
