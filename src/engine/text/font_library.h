#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/background.h"
#include "engine/text/text_layout.h"

namespace lw {

class Font;

// Finds the installed fonts. A file is opened when its first character is needed, and stays open.
class FontLibrary {
 public:
  static FontLibrary& Get();

  FontLibrary();
  ~FontLibrary();

  const std::string& Language() const { return language_; }
  // The script family comes first among the fonts that stand in for the main one. When it is not installed, the first
  // character that the main font lacks says so, in one line, and the other installed fonts stand in as they can.
  void SetLanguage(std::string_view code, std::string_view scriptFamily = {});

  // The main font if it has the character, else the best one that does, the language's script family first. The main
  // font again if none does. Throws ContentError when no font at all is installed.
  Font& FontFor(char32_t character, FontWeight weight);

  // What a player has to install when the game has no font to draw with; empty when it has one.
  std::string MissingFonts();

 private:
  class Finder;
  struct Choices {
    Font* Main = nullptr;
    std::unordered_map<char32_t, Font*> Fallbacks;
  };

  Font& Open(const std::pair<std::string, int>& fileAndFace);
  // The main font of the weight, or null when none is installed.
  Font* Main(FontWeight weight);
  void CheckScriptFamily();
  // Waits for the lookup of the installed fonts that the constructor began.
  const Finder& Installed();

  BackgroundResult<std::unique_ptr<Finder>> finding_;
  std::unique_ptr<Finder> finder_;
  std::string language_ = "en";
  std::string scriptFamily_;
  bool isScriptFamilyChecked_ = false;
  std::array<Choices, 2> choicesByWeight_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace lw
