#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lw {

// A visible text that runs out of its room: over a button or a badge that is not its own, over an icon beside it (a
// picture of the same parent), or past the edge of the picture that it is written on (its plate: the nearest upright
// picture around it that holds the middle of its node); wider than its plate or the window, wherever a mask cuts it;
// on a pill or ribbon of the screen, into its rounded ends; side by side with another text, less than the gap apart
// that keeps the two from reading as one; smaller than can be read, or well smaller than the texts of its kind beside
// it; or, being of the world, covered by an amount that floats over its sign, or, in a world of its own such as the
// map, by the HUD that the world holds, as a drawer's handle, or by a sign or a bubble of the world. Also a text left
// unsaid: the empty label of a picture's line among lines of
// the same kind that say what theirs are; and a text that says a word twice on either side of a rich-text tag.
struct CrowdedText {
  enum class Kind {
    OverButton,
    OverBadge,
    OverIcon,
    PastPlate,
    TooWide,
    Touching,
    TooSmall,
    Smaller,
    Covered,
    Unsaid,
    Repeated
  };
  Kind Problem = Kind::OverButton;
  std::string Path;
  std::string Text;
  // The button, the badge, the icon, the plate, the other text, or what covers it; the text itself when it is too
  // small, or too wide for the window; the larger text of its kind; the picture that an unsaid text leaves alone.
  std::string OtherPath;
  // How far, in window pixels, the text reaches into the button, badge or icon, beyond its plate, or past the width of
  // its plate or the window; how much of the gap it lacks; how much smaller it is than legible, or than the text of its
  // kind beside it; how much of it is covered; how wide the picture is that nothing explains.
  float Excess = 0;
};

// The least gap between two texts beside each other, and the least size of a text, in the play area's pixels
// (540 to a portrait window's width).
constexpr float LeastGapBetweenTexts = 4;
constexpr float LegibleFontSize = 9;

// A badge is a picture whose sprite's name says so. Less than a few pixels is the air around the letters.
std::vector<CrowdedText> ListCrowdedTexts();
std::string_view NameOf(CrowdedText::Kind kind);

}  // namespace lw
