/*
 * Turns a script's words into a place to press and reports what the screen offers. A target is
 * read once, but its text or path is looked up again on every query, so the answer follows the
 * current stage. Points and areas are handled in window pixels, and are converted to screen
 * coordinates just for the hit test.
 */
#include "playtest/target.h"

#include <fmt/core.h>

#include <ranges>

#include "engine/core/numeric.h"
#include "engine/core/strings.h"
#include "engine/scene/stage.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen_listing.h"
#include "playtest/script_line.h"

namespace lw {
namespace {

const PointerTarget* HitAt(Vec2 pixel) {
  return Pointer::HitTest(Stage::Get().GetScreen().FromWindow(pixel));
}

// The frontmost text that is the wanted one, or else the frontmost that contains it. A line break and a space that
// ties a number to its unit read as any space.
std::optional<Rect> FindText(const std::string& wanted) {
  const auto flatten = [](std::string_view text) {
    return ReplaceAll(ReplaceAll(Trim(text), "\n", " "), "\u00A0", " ");
  };
  std::optional<Rect> whole;
  std::optional<Rect> part;
  for (const ListedText& text : ListVisibleTexts()) {
    if (text.Covered) continue;
    // Later matches overwrite earlier ones, so the last uncovered one in the list wins. An exact
    // match also sets part, but whole takes precedence at the return.
    if (flatten(text.Text) == flatten(wanted)) whole = text.Area;
    if (flatten(text.Text).find(flatten(wanted)) != std::string::npos) part = text.Area;
  }
  return whole ? whole : part;
}

std::string DescribePlace(Vec2 point, Vec2 size, const std::string& path) {
  return fmt::format("{} {} {} {} {}", RoundToInt(point.X), RoundToInt(point.Y), RoundToInt(size.X), RoundToInt(size.Y),
                     path);
}

}  // namespace

Target Target::Read(ScriptLine& line) {
  if (line.NumberIsNext()) return {Kind::Point, "", ReadPoint(line)};
  const ScriptWord word = line.Word("a target: X Y, a \"text\" or a node's name");
  return {word.IsQuoted ? Kind::Text : Kind::Path, word.Text};
}

bool Target::IsOnScreen() const {
  if (kind_ == Kind::Point) return PlayArea().Contains(point_);
  return (kind_ == Kind::Text ? FindText(name_) : FindOnScreen(name_)).has_value();
}

Vec2 Target::PressPoint() const {
  // This check also guards the lookups below, which dereference their optional without testing it.
  if (!IsOnScreen()) throw PlaytestFailure(Describe() + " is not on screen");
  if (kind_ == Kind::Point) return point_;
  return kind_ == Kind::Text ? FindText(name_)->Center() : PressPointOfPath();
}

Vec2 Target::PressPointOfPath() const {
  const std::vector<ListedButton> buttons = ListReachableButtons();
  for (const ListedButton& button : std::views::reverse(buttons)) {
    // The added slashes make whole names match: "Start" fits "Menu/Start" and a bare "Start", but
    // not "Menu/QuickStart".
    if (('/' + button.Path).ends_with('/' + name_)) return button.TapPoint;
  }
  // Not a button itself, it may still hold what takes the press, or lie on it.
  const Vec2 centre = FindOnScreen(name_)->Center();
  const PointerTarget* hit = HitAt(centre);
  if (!hit || PressWouldReach(centre, name_)) return centre;
  // The hit node may enclose the named one, such as a button around its label. If the named node
  // has no PointerTarget of its own, pressing its centre is accepted; otherwise another node is
  // taking its press.
  const Node* within = hit->GetNode().Find(Split(name_, '/').back());
  if (within && !within->Get<PointerTarget>()) return centre;
  throw PlaytestFailure(Describe() + " is covered by " + hit->GetNode().Path());
}

std::string Target::Describe() const {
  if (kind_ == Kind::Point) return fmt::format("{} {}", point_.X, point_.Y);
  return kind_ == Kind::Text ? Quoted(name_) : name_;
}

Vec2 ReadPoint(ScriptLine& line) {
  // Braces evaluate left to right, so X is read from the line before Y. Function arguments in
  // parentheses would not promise that order.
  return {static_cast<float>(line.Number("X")), static_cast<float>(line.Number("Y"))};
}

Rect PlayArea() {
  const Screen& screen = Stage::Get().GetScreen();
  return screen.ToWindow().Apply(screen.Area());
}

bool PressWouldReach(Vec2 pixel, std::string_view pathEnd) {
  const PointerTarget* hit = HitAt(pixel);
  // Slashes on both sides match whole names anywhere in the path, so "Menu" accepts a hit on
  // "Root/Menu/Start" but not on "Root/MainMenu".
  return hit && ('/' + hit->GetNode().Path() + '/').find(fmt::format("/{}/", pathEnd)) != std::string::npos;
}

std::string DescribeScreen() {
  std::string lines;
  for (const ListedText& text : ListVisibleTexts()) {
    if (text.Covered) continue;
    lines +=
        fmt::format("text {} {}\n", DescribePlace(text.Area.Center(), text.Area.Size(), text.Path), Quoted(text.Text));
  }
  for (const ListedButton& button : ListReachableButtons()) {
    // The position is the tap point, which PressPointOfPath also returns, while the size comes
    // from the whole area.
    lines += fmt::format("button {} {}\n", DescribePlace(button.TapPoint, button.Area.Size(), button.Path),
                         button.Interactable ? "on" : "off");
  }
  return lines;
}

}  // namespace lw
