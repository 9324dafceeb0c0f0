/*
 * Answers what a player can see and press by walking the stage's placements, which run from back
 * to front. Areas are cut to each placement's clip and compared in screen coordinates, where the
 * hit tests take place too; InWindow converts them just before they are returned. Whether
 * something is hidden depends on both Pointer::HitTest and the order of the placements, since a
 * target covers only what comes before it in the list.
 */
#include "engine/ui/screen_listing.h"

#include <algorithm>
#include <ranges>

#include "engine/core/strings.h"
#include "engine/scene/space.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace lw {
namespace {

Rect VisiblePart(const Placement& placement, const Rect& local) {
  return placement.ToScreen.Apply(local).Intersection(placement.Clip);
}

template <class Shape>
Shape InWindow(const Shape& shape) {
  return Stage::Get().GetScreen().ToWindow().Apply(shape);
}

bool PathEndsWith(const Node& node, std::string_view end) {
  // The node's own name is compared first, so the path is built only for likely nodes. The added
  // slashes keep names whole: "Menu/Button" fits "Hud/Menu/Button" but not "Hud/BigMenu/Button".
  return !node.Name().empty() && end.ends_with(node.Name()) && ("/" + node.Path()).ends_with("/" + std::string(end));
}
}  // namespace

std::optional<Vec2> ReachablePoint(const Button& button, const Rect& area) {
  constexpr float Fractions[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
  for (const float y : Fractions) {
    for (const float x : Fractions) {
      // Rows are tried whole, the middle one first. In an area from (0, 0) to (100, 40) the first
      // points are (50, 20), (30, 20) and (70, 20), out of 25 at most.
      const Vec2 point = area.Min + area.Size() * Vec2{x, y};
      if (Pointer::HitTest(point) == &button) return point;
    }
  }
  return std::nullopt;
}

bool IsCovered(const std::vector<Placement>& placements, std::size_t index, Vec2 point) {
  const PointerTarget* target = Pointer::HitTest(point);
  // Placements before `index` lie further back, so a target found only among them cannot hide this
  // one.
  const auto inFront = placements | std::views::drop(index);
  if (!target || std::ranges::find(inFront, target, &Placement::Item) == inFront.end()) return false;
  const Node& node = target->GetNode();
  return !placements[index].Item->GetNode().IsWithin(node) && !node.GetAllInChildren<Graphic>().empty();
}

std::vector<ListedText> ListVisibleTexts() {
  std::vector<ListedText> texts;
  const std::vector<Placement> placements = CopyOf(Stage::Get().Placements());
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const auto* label = dynamic_cast<Label*>(placements[i].Item);
    if (!label || label->Alpha() <= 0) continue;
    const std::string text = label->Style().RichText ? PlainText(label->ShownText()) : label->ShownText();
    const Rect area = VisiblePart(placements[i], label->TextRect());
    // Drops texts that are cut away entirely, and those that hold only spaces once their tags are
    // gone.
    if (area.IsEmpty() || Trim(text).empty()) continue;
    texts.push_back({InWindow(area), label->GetNode().Path(), text, IsCovered(placements, i, area.Center()),
                     label->Overflows(), &label->GetNode()});
  }
  return texts;
}

std::vector<ListedButton> ListReachableButtons() {
  std::vector<ListedButton> buttons;
  for (const Placement& placement : Stage::Get().Placements()) {
    const auto* button = dynamic_cast<Button*>(placement.Item);
    if (!button) continue;
    const Rect area = VisiblePart(placement, button->Bounds());
    if (const std::optional<Vec2> point = ReachablePoint(*button, area)) {
      Node& node = button->GetNode();
      buttons.push_back({InWindow(area), InWindow(*point), node.Path(), button->Interactable(), &node});
    }
  }
  return buttons;
}

std::optional<bool> IsOutOfSight(const Node& node, const Node& besides) {
  const Stage::PlacementList placements = Stage::Get().Placements();
  const auto first = std::ranges::find_if(placements, [&](const Placement& placement) {
    const Node& shown = placement.Item->GetNode();
    return shown.IsWithin(node) && !shown.IsWithin(besides);
  });
  if (first == placements.end()) return std::nullopt;
  const Placement shown = *first;
  const Rect own = node.ScreenRect();
  // A single point decides. A node without a size of its own is judged by the visible part of its
  // backmost placement outside `besides`.
  const Vec2 centre = own.IsEmpty() ? VisiblePart(shown, shown.Item->Bounds()).Center() : own.Center();
  if (!shown.Clip.Contains(centre)) return true;
  const PointerTarget* hit = Pointer::HitTest(centre);
  if (!hit) return false;
  const Node& hitNode = hit->GetNode();
  // A hit on a target inside the node, or on one that the node belongs to, is no cover.
  if (hitNode.IsWithin(node) || node.IsWithin(hitNode)) return false;
  const auto inFront = std::ranges::subrange(first, placements.end());
  return std::ranges::find(inFront, hit, &Placement::Item) != inFront.end() &&
         !hitNode.GetAllInChildren<Graphic>().empty();
}

std::optional<Rect> FindOnScreen(std::string_view pathEnd) {
  const Node* found = nullptr;
  std::optional<Rect> area;
  for (const Placement& placement : std::views::reverse(Stage::Get().Placements())) {
    const Node& node = placement.Item->GetNode();
    // Runs from front to back and climbs from each node, so the innermost match above the
    // frontmost fitting placement is taken. From then on `found` stays fixed, and further
    // placements only widen the area if they lie within it.
    for (const Node* above = &node; above && !found; above = above->Parent()) {
      if (PathEndsWith(*above, pathEnd)) found = above;
    }
    if (!found || !node.IsWithin(*found)) continue;
    const Rect part = VisiblePart(placement, node.LocalRect().IsEmpty() ? placement.Item->Bounds() : node.LocalRect());
    if (!part.IsEmpty()) area = area ? area->Union(part) : part;
  }
  return area ? std::optional(InWindow(*area)) : std::nullopt;
}

}  // namespace lw
