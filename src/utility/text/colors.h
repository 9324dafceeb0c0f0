/*
 * Holds fixed colours as compile-time constants and declares the conversions to hex text and to an
 * opening colour tag. Color values are given either as floats from 0 to 1 or through FromBytes as
 * 0 to 255, while the Console colours are plain strings that need no conversion.
 */
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace lw {

// The colours that code gives to texts and widgets. Those of templates are in content/views/styles.
struct VTLColor {
  static constexpr Color White{1, 1, 1};
  static constexpr Color Yellow{1, 0.95f, 0.45f};
  static constexpr Color Red{1, 0.3f, 0.27f};
  static constexpr Color LightRed{0.76f, 0.38f, 0.423f};
  static constexpr Color Green{0.52f, 1, 0.28f};
  static constexpr Color LightGreen{0.447f, 0.886f, 0.411f};
  // The fourth component is lost in ToHexString, which gives #FFFFFF here as it does for White.
  static constexpr Color SemiTransparentWhite{1, 1, 1, 0.5f};
  static constexpr Color LightBlue{0, 0.67f, 1};
  static constexpr Color Orange = Color::FromBytes(252, 174, 23);
  static constexpr Color LightGray{0.9f, 0.9f, 0.9f};
  static constexpr Color Golden = Color::FromBytes(252, 219, 79);

  // Rarities.
  static constexpr Color Common = Color::FromBytes(211, 211, 211);
  static constexpr Color Rare = Color::FromBytes(84, 150, 201);
  static constexpr Color Epic = Color::FromBytes(255, 0, 255);
  static constexpr Color Legendary = Color::FromBytes(254, 236, 1);

  // Managers and the mainland.
  static constexpr Color AuraManagerJunior = Color::FromBytes(52, 253, 245);
  static constexpr Color AuraManagerSenior = Color::FromBytes(248, 252, 71);
  static constexpr Color AuraManagerExecutive = Color::FromBytes(93, 252, 61);
  static constexpr Color AuraSuperManager = Color::FromBytes(254, 79, 77);
  static constexpr Color InactiveManagerEffectColor = Color::FromBytes(142, 142, 142);
  static constexpr Color MainlandLevelFrameColor = Color::FromBytes(20, 89, 148);
};

struct ColorHelper {
  static constexpr Color HardMineDifficultyColor{1, 0, 0};
  static constexpr Color MediumMineDifficultyColor{0, 1, 1};
  static constexpr Color EasyMineDifficultyColor{0, 1, 0};

  // These already carry the '#', so they suit the Colorize overload that takes a string;
  // GetColorTagOpen adds a '#' of its own and takes bare digits.
  static constexpr const char* ConsoleBlue = "#00BFFF";
  static constexpr const char* ConsoleMagenta = "#FF00FF";
  static constexpr const char* ConsoleGreen = "#009900";
  static constexpr const char* ConsoleOrange = "#E56600";
  static constexpr const char* ConsoleDarkOrange = "#7F6600";
};

// "#RRGGBB", with the channels truncated, and the same as an opening rich-text tag.
std::string ToHexString(Color color);
// The caller appends the text and then the closing tag, which
// RichTextStringHelper::GetColorTagClose gives.
std::string ToTmpColorTag(Color color);

}  // namespace lw
