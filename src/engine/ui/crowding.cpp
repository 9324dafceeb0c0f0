#include "engine/ui/crowding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ranges>
#include <unordered_map>
#include <utility>

#include "engine/core/strings.h"
#include "engine/scene/space.h"
#include "engine/scene/stage.h"
#include "engine/ui/attributes.h"
#include "engine/ui/button.h"
#include "engine/ui/element_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/screen_listing.h"

namespace lw {
namespace {

// Whether it is turned by other than quarter turns, as on a wheel: the upright rectangle around it is then larger than
// what it draws.
bool IsTurned(const Transform& toScreen) {
  constexpr float Square = 1e-3f;
  return std::abs(toScreen.XAxis.Y) > Square || std::abs(toScreen.YAxis.X) > Square;
}

// Whether it is squeezed along one axis more than the other, as a bubble is while it unrolls: no text rests so, and
// one that is on its way to its place runs over what it will not meet there.
bool IsSqueezed(const Transform& toScreen) {
  constexpr float Even = 1e-2f;
  const float across = toScreen.XAxis.Length();
  const float upward = toScreen.YAxis.Length();
  return std::abs(across - upward) > Even * std::max(across, upward);
}

// A glow, as the shine behind a card's picture or the rays around a prize, fades to nothing before its edge: a text
// over it is neither crowded by it nor written on it.
bool IsGlow(std::string_view sprite) {
  return std::ranges::any_of(std::array<std::string_view, 3>{"shine", "rays", "glow"},
                             [sprite](std::string_view word) { return sprite.find(word) != std::string_view::npos; });
}

bool IsRibbon(std::string_view sprite) {
  return sprite.find("pill") != std::string_view::npos || sprite.find("ribbon") != std::string_view::npos;
}

// How far `inner` reaches beyond `outer` on its furthest side.
float Overshoot(const Rect& inner, const Rect& outer) {
  return std::max({outer.Min.X - inner.Min.X, inner.Max.X - outer.Max.X, outer.Min.Y - inner.Min.Y,
                   inner.Max.Y - outer.Max.Y, 0.0f});
}

float Overlap(const Rect& one, const Rect& other) {
  if (!one.Overlaps(other)) return 0;
  const Rect common = one.Intersection(other);
  return std::min(common.Width(), common.Height());
}

// Whether the canvas that draws the node asks the others to keep clear of it (data-keep-clear), as the counters at the
// top of the screen, which stand over the panels so that prices can be compared with them.
bool IsKeptClear(const Node& node) {
  const Canvas* canvas = node.GetInParents<Canvas>();
  const auto* origin = canvas ? canvas->GetNode().Get<TemplateOrigin>() : nullptr;
  return origin && Attributes(origin->Element(), "data-").Bool("keep-clear");
}

// What the crowding check weighs a text against, each with where it is seen on screen.
struct Surroundings {
  struct Seen {
    const Node* Source;
    // What of it a mask leaves, and all of it.
    Rect Area;
    Rect Whole;
    // Its place in the order of drawing.
    std::size_t Order = 0;
    Layer SortingLayer = Layer::World;
    bool IsTurned = false;
    // A pill or a ribbon, whose rounded or notched ends leave less room than its rectangle.
    bool IsRibbon = false;
  };
  std::vector<Seen> Buttons;
  std::vector<Seen> Badges;
  std::vector<Seen> Icons;
  // The pictures of the HUD, as the map's drawers' handles, in the order of drawing.
  std::vector<Seen> HudPictures;
  // Those of a canvas that the others keep clear of.
  std::vector<Seen> KeptClear;
  // Where each node that shows a picture draws it.
  std::unordered_map<const Node*, Seen> Pictures;

  // The picture behind the text that holds the middle of its node: the frontmost of a node around it and that node's
  // own children drawn before the text, as a badge's star beside its lines or a tile's face, from the nearest out. A
  // turned picture, as a banner's rays, is no plate: the rectangle around it is not where it draws. Nor is a picture
  // of a layer beneath the text's: the world under a sign of the map, or under the amounts that rise from a building,
  // is what the text hovers over.
  std::optional<Seen> PlateOf(const Node& text, std::size_t textOrder, Layer textLayer) const {
    const Vec2 middle = text.ScreenRect().Center();
    const auto holds = [&](const Node& node) -> const Seen* {
      const auto picture = Pictures.find(&node);
      if (picture == Pictures.end()) return nullptr;
      const Seen& seen = picture->second;
      const bool isBehind = seen.Order < textOrder && !seen.IsTurned && seen.SortingLayer >= textLayer;
      return isBehind && seen.Whole.Contains(middle) ? &seen : nullptr;
    };
    for (const Node* around = text.Parent(); around; around = around->Parent()) {
      const Seen* plate = nullptr;
      for (int child = 0; child < around->ChildCount(); ++child) {
        if (const Seen* behind = holds(around->ChildAt(child)); behind && (!plate || behind->Order > plate->Order))
          plate = behind;
      }
      if (!plate) plate = holds(*around);
      if (plate) return *plate;
    }
    return std::nullopt;
  }
};

Surroundings Survey(const std::vector<Placement>& placements) {
  Surroundings around;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& placement = placements[i];
    if (placement.Alpha <= 0) continue;
    const Node& node = placement.Item->GetNode();
    const Rect whole = placement.ToScreen.Apply(node.LocalRect());
    const Rect area = whole.Intersection(placement.Clip);
    if (const auto* button = dynamic_cast<const Button*>(placement.Item)) {
      if (!area.IsEmpty() && ReachablePoint(*button, area))
        around.Buttons.push_back({&node, area, whole, i, placement.SortingLayer});
    } else if (const auto* image = dynamic_cast<const Image*>(placement.Item);
               image && image->GetSprite() && !IsGlow(image->GetSprite().Name())) {
      // A plate is where its picture is drawn, whether or not a mask cuts that.
      around.Pictures.emplace(
          &node, Surroundings::Seen{&node, whole, whole, i, placement.SortingLayer, IsTurned(placement.ToScreen),
                                    IsRibbon(image->GetSprite().Name())});
      if (area.IsEmpty()) continue;
      if (placement.SortingLayer == Layer::Hud) around.HudPictures.push_back({&node, area, whole, i, Layer::Hud});
      if (IsKeptClear(node)) around.KeptClear.push_back({&node, area, whole, i, placement.SortingLayer});
      const bool isBadge = image->GetSprite().Name().find("badge") != std::string::npos;
      (isBadge ? around.Badges : around.Icons).push_back({&node, area, whole, i, placement.SortingLayer});
    }
  }
  // A button that shows nothing, as a tap area over the map, hides no text.
  std::erase_if(around.Buttons, [&around](const Surroundings::Seen& button) {
    return std::ranges::none_of(around.Pictures,
                                [&button](const auto& picture) { return picture.first->IsWithin(*button.Source); });
  });
  return around;
}

// Whether it lies on a panel's body, which holds the taps that reach it: a target that is not a button.
bool IsWithinAPanel(const Node& node) {
  for (const Node* around = &node; around; around = around->Parent()) {
    if (const auto* target = around->Get<PointerTarget>(); target && !dynamic_cast<const Button*>(target)) return true;
  }
  return false;
}

// A button or badge is the text's own when the text is written on it, or within it.
bool IsOwnedBy(const Node& text, const Surroundings::Seen& other) {
  return text.IsWithin(*other.Source) || other.Source->IsWithin(text) ||
         other.Whole.Contains(text.ScreenRect().Center());
}

// A button behind the panel that holds the text is hidden where they meet.
bool IsSeenAt(const Node& button, const Rect& text) {
  const Rect common = text.Intersection(button.ScreenRect());
  if (common.IsEmpty()) return false;
  const PointerTarget* hit = Pointer::HitTest(common.Center());
  return hit && hit->GetNode().IsWithin(button);
}

// The cell of a row or a column that holds the node: the child of the nearest layout group around it, or none.
const Node* CellOf(const Node& node) {
  for (const Node* around = &node; around->Parent(); around = around->Parent()) {
    if (around->Parent()->Get<LayoutGroup>()) return around;
  }
  return nullptr;
}

// Whether each stands in a cell of a layout of one canvas that the other is not within, as two counters of the HUD's
// rows. What another canvas, as a panel or a popup, draws over a text hides it by design.
bool AreInOtherCells(const Node& text, const Node& picture) {
  const Node* textCell = CellOf(text);
  const Node* pictureCell = CellOf(picture);
  return textCell && pictureCell && !picture.IsWithin(*textCell) && !text.IsWithin(*pictureCell) &&
         text.GetInParents<Canvas>() == picture.GetInParents<Canvas>();
}

// The words of a text, split at blanks and line breaks, in lower case where they are written in Latin letters; each
// rich-text tag stands between them as a word of its own, "<>".
std::vector<std::string> WordsAndTagsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  const auto endWord = [&] {
    if (!word.empty()) words.push_back(std::exchange(word, {}));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<' && text.find('>', i) != std::string_view::npos) {
      endWord();
      words.emplace_back("<>");
      i = text.find('>', i);
    } else if (c == ' ' || c == '\n' || c == '\t') {
      endWord();
    } else {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  endWord();
  return words;
}

bool HasLetters(std::string_view word) {
  return std::ranges::any_of(word, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); });
}

// Whether the two are children of like views that stand side by side: of two children of one node.
bool AreLikeParts(const Node& one, const Node& other) {
  const Node* view = one.Parent();
  const Node* otherView = other.Parent();
  return view && otherView && view != otherView && view->Parent() && view->Parent() == otherView->Parent();
}

// Weighs one visible text against what surrounds it, and adds what crowds it.
class TextWeighing {
 public:
  TextWeighing(const Label& label, const std::vector<Placement>& placements, std::size_t index,
               const Surroundings& around, std::vector<CrowdedText>& crowded)
      : label_(label),
        placements_(placements),
        index_(index),
        placement_(placements[index]),
        around_(around),
        crowded_(crowded),
        node_(label.GetNode()),
        text_(label.Style().RichText ? PlainText(label.Text()) : label.Text()),
        drawn_(placement_.ToScreen.Apply(label.TextRect())),
        seen_(drawn_.Intersection(placement_.Clip)),
        whole_(placement_.ToScreen.Apply(node_.LocalRect())),
        plate_(around.PlateOf(node_, index, placement_.SortingLayer)) {}

  // A squeezed text is still moving. Whether it is covered is asked where its node is: the text itself may run under
  // what crowds it.
  bool IsWeighed() const {
    return !IsSqueezed(placement_.ToScreen) && !seen_.IsEmpty() && !Trim(text_).empty() &&
           !IsCovered(placements_, index_, whole_.Intersection(placement_.Clip).Center());
  }

  // A turned text, as a slot's label on a wheel, is drawn elsewhere than the rectangle around it says: only its size is
  // weighed.
  bool IsPlaced() const { return !IsTurned(placement_.ToScreen); }

  // A text whose two ends show on either side of a button of its own canvas, as a hint under a panel's main button,
  // is cut in the middle by the panel's own layout. A text under another panel is behind it by design; and so is one
  // that a button hides whole, as a locked overlay hides what it locks, or at an edge, as a card's action that opens
  // over the card beside it.
  void AgainstAButtonOverIt() const {
    if (IsTurned(placement_.ToScreen) || IsSqueezed(placement_.ToScreen) || seen_.IsEmpty() || Trim(text_).empty())
      return;
    const Vec2 middle = whole_.Intersection(placement_.Clip).Center();
    if (!IsCovered(placements_, index_, middle)) return;
    const auto* button = dynamic_cast<const Button*>(Pointer::HitTest(middle));
    const Canvas* canvas = node_.GetInParents<Canvas>();
    if (!button || !canvas || button->GetNode().GetInParents<Canvas>() != canvas) return;
    const Rect area = button->GetNode().ScreenRect();
    if (seen_.Min.X >= area.Min.X || seen_.Max.X <= area.Max.X) return;
    Add(CrowdedText::Kind::Covered, button->GetNode(), Overlap(seen_, area));
  }

  void AgainstButtons() const {
    for (const auto& button : around_.Buttons) {
      if (Meets(button) && IsSeenAt(*button.Source, seen_))
        Add(CrowdedText::Kind::OverButton, *button.Source, Overlap(seen_, button.Area));
    }
  }

  // Badges anywhere, and the icons beside the text, as on a button or a counter: pictures of the same parent.
  void AgainstPictures() const {
    for (const auto& badge : around_.Badges) {
      if (Meets(badge) && Overlap(seen_, badge.Area) > 0 && IsInSight(badge))
        Add(CrowdedText::Kind::OverBadge, *badge.Source, Overlap(seen_, badge.Area));
    }
    for (const auto& icon : around_.Icons) {
      if (icon.Source->Parent() == node_.Parent() && Meets(icon) && Overlap(seen_, icon.Area) > 0 && IsInSight(icon))
        Add(CrowdedText::Kind::OverIcon, *icon.Source, Overlap(seen_, icon.Area));
    }
  }

  // The cells of a row or a column stand apart: a picture of one drawn over a text of another, as a counter's
  // tutorial arrow over the name of the counter beneath it, hides what it lies over.
  void AgainstAnotherCell() const {
    for (const auto& icon : around_.Icons) {
      if (icon.Order > index_ && AreInOtherCells(node_, *icon.Source) && Overlap(seen_, icon.Area) > 0 &&
          IsInSight(icon))
        Add(CrowdedText::Kind::Covered, *icon.Source, Overlap(seen_, icon.Area));
    }
  }

  // A mask cuts a text as a plate's edge does. A mask that cuts the text's node, or its plate, shows a list or a tree
  // scrolled along, whose edge cuts whatever passes it; but a text wider than its plate or the window stays cut however
  // far it is scrolled.
  void AgainstPlate() const {
    if (!IsWithinMask(whole_)) {
      const float window = Stage::Get().GetScreen().Size().X;
      const bool isPlateNarrower = plate_ && plate_->Whole.Width() < window;
      Add(CrowdedText::Kind::TooWide, isPlateNarrower ? *plate_->Source : node_,
          drawn_.Width() - (isPlateNarrower ? plate_->Whole.Width() : window));
      return;
    }
    const Rect room = !plate_                      ? placement_.Clip
                      : IsWithinMask(plate_->Area) ? plate_->Area.Intersection(placement_.Clip)
                                                   : plate_->Area;
    if (IsOnARibbonOfTheScreen())
      return Add(CrowdedText::Kind::PastPlate, *plate_->Source, RibbonOvershoot(room), Rounding);
    Add(CrowdedText::Kind::PastPlate, plate_ ? *plate_->Source : node_, Overshoot(drawn_, room));
  }

  // What another canvas keeps clear of stands over it by design: a text of a panel or popup that one of its pictures
  // lies over has slipped under it, as a panel's title under the counters' second row. The world scrolls under them.
  void AgainstWhatIsKeptClear() const {
    if (IsOfTheWorld() || IsKeptClear(node_)) return;
    for (const auto& picture : around_.KeptClear) {
      if (picture.Order > index_ && Overlap(seen_, picture.Area) > 0 && IsInSight(picture))
        Add(CrowdedText::Kind::Covered, *picture.Source, Overlap(seen_, picture.Area));
    }
  }

  // The main world, the mine, scrolls under the screen's HUD as a list under its edge. But a world of its own, as the
  // map, holds the HUD that stands over it, as the drawers' handles and their tutorial's arrows: where its camera
  // rests, what that shows over a text of the world hides it.
  void AgainstTheHud() const {
    const World* world = IsOfTheWorld() ? node_.GetInParents<World>() : nullptr;
    if (!world || world->Name() == World::Main) return;
    for (const auto& picture : around_.HudPictures) {
      if (picture.Source->IsWithin(world->GetNode()) && Overlap(seen_, picture.Area) > 0 && IsInSight(picture))
        Add(CrowdedText::Kind::Covered, *picture.Source, Overlap(seen_, picture.Area));
    }
  }

  // A word said twice on either side of a rich-text tag is the seam of two texts put together, as a highlighted phrase
  // set into a sentence that already says its preposition: "in <color>in less than 6h". Within one text a word may
  // well come twice, as German's "die die" or Dutch "je je".
  void AgainstARepeatedWord() const {
    const std::vector<std::string> words = WordsAndTagsOf(label_.Text());
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
      std::size_t next = i + 1;
      while (next < words.size() && words[next] == "<>") ++next;
      if (next > i + 1 && next < words.size() && words[next] == words[i] && HasLetters(words[i]))
        return Add(CrowdedText::Kind::Repeated, node_, 1, 0);
    }
  }

  void AgainstLegibleSize() const { Add(CrowdedText::Kind::TooSmall, node_, LegibleFontSize - DrawnSize(), Rounding); }

  // Texts of one kind side by side, as the captions of a row of tabs or of tickets, read as equals: one that shrank
  // to hold a longer word, well below the size of its neighbour, reads as the lesser.
  void AgainstItsKind(const TextWeighing& other) const {
    if (!IsOfAKindWith(other) || !StandsBeside(other)) return;
    const float smaller = std::min(DrawnSize(), other.DrawnSize());
    const float larger = std::max(DrawnSize(), other.DrawnSize());
    if (smaller >= LeastShareOfItsKind * larger) return;
    const TextWeighing& lesser = smaller == DrawnSize() ? *this : other;
    lesser.Add(CrowdedText::Kind::Smaller, (&lesser == this ? other : *this).node_, larger - smaller, 0);
  }

  // Two texts side by side need a gap between them, or they read as one; lines above one another are spaced by their
  // own air. The text drawn later is the crowded one. A text of another layer lies over the other or under it by
  // design, as a tip or a banner over a panel; and one of the world that stands on no plate, as an amount that rises
  // from a building, floats over whatever it passes.
  void AgainstText(const TextWeighing& before) const {
    if (placement_.SortingLayer != before.placement_.SortingLayer || !IsOnItsPlate() || !before.IsOnItsPlate()) return;
    const Rect& other = before.seen_;
    const float across = std::max(other.Min.X - seen_.Max.X, seen_.Min.X - other.Max.X);
    const float upward = std::min(other.Max.Y, seen_.Max.Y) - std::max(other.Min.Y, seen_.Min.Y);
    if (upward > 0.5f * std::min(other.Height(), seen_.Height()))
      Add(CrowdedText::Kind::Touching, before.node_, LeastGapBetweenTexts - across, Rounding);
  }

  // An amount that rises or travels through the world stands on no plate, and floats over the world; but a sign's text
  // that it passes over, as a clock's, is hidden for that while. Two amounts on their way cross each other by design.
  void AgainstAnAmountOver(const TextWeighing& after) const {
    if (!IsOfTheWorld() || !after.IsOfTheWorld() || !plate_ || after.plate_ || !IsPlaced() || !after.IsPlaced() ||
        node_.GetInParents<World>() != after.node_.GetInParents<World>())
      return;
    Add(CrowdedText::Kind::Covered, after.node_, Overlap(seen_, after.seen_));
  }

  // A sign or a bubble of the world, the plate of a text drawn after this one, hides what of this text it lies over. A
  // panel that opens over the world, as a mine's, covers what is beside it by design.
  void AgainstTheSignOf(const TextWeighing& after) const {
    const std::optional<Surroundings::Seen>& sign = after.plate_;
    if (!IsOfTheWorld() || placement_.SortingLayer != after.placement_.SortingLayer || !sign || sign->Order < index_ ||
        node_.IsWithin(*sign->Source) || IsWithinAPanel(*sign->Source))
      return;
    Add(CrowdedText::Kind::Covered, *sign->Source, Overlap(seen_, sign->Area));
  }

 private:
  // What the text's plate covers, as a banner over a panel, the text does not meet; nor what the screen's layers hold
  // over the world, which scrolls under them, nor a popup that opens over the world in front of it, as a mine's bubble
  // on the map over a building's name.
  bool Meets(const Surroundings::Seen& other) const {
    return !IsOwnedBy(node_, other) && !(plate_ && plate_->Order > other.Order) &&
           !(IsOfTheWorld() && other.SortingLayer > Layer::WorldUi) &&
           !(IsOfTheWorld() && other.Order > index_ && IsWithinAPanel(*other.Source));
  }

  bool IsOfTheWorld() const { return placement_.SortingLayer <= Layer::WorldUi; }

  bool IsACaption() const { return node_.Parent() && node_.Parent()->Get<Button>(); }

  float DrawnSize() const { return label_.FontSize() * placement_.ToScreen.YAxis.Length(); }

  // Texts of one kind, as the captions of a row of tabs or buttons, have one name or are each a button's caption, and
  // ask for the same size, on the same canvas.
  bool IsOfAKindWith(const TextWeighing& other) const {
    const bool isLikePart = node_.Name() == other.node_.Name() || (IsACaption() && other.IsACaption());
    return isLikePart && label_.Style().Size == other.label_.Style().Size &&
           placement_.SortingLayer == other.placement_.SortingLayer &&
           node_.GetInParents<Canvas>() == other.node_.GetInParents<Canvas>();
  }

  // Side by side in a row, their lines sharing more than half the lower one's height, with no more than a text's width
  // between them. Turned texts, as the slots' labels around a wheel, stand beside one another as the like views that
  // hold them do.
  bool StandsBeside(const TextWeighing& other) const {
    if (!IsPlaced() || !other.IsPlaced()) return AreLikeParts(node_, other.node_);
    const Rect& one = seen_;
    const Rect& two = other.seen_;
    const float upward = std::min(one.Max.Y, two.Max.Y) - std::max(one.Min.Y, two.Min.Y);
    const float across = std::max(one.Min.X - two.Max.X, two.Min.X - one.Max.X);
    return upward > 0.5f * std::min(one.Height(), two.Height()) && across < std::max(one.Width(), two.Width());
  }

  // A pill or ribbon of the screen's own layers, as the HUD's timers and a slot's banner, is rounded or notched at
  // its ends: a text there has no air beyond the straight part of its sides, which ends a quarter of its height in.
  bool IsOnARibbonOfTheScreen() const { return plate_ && plate_->IsRibbon && !IsOfTheWorld(); }

  float RibbonOvershoot(const Rect& room) const {
    const float ends = 0.25f * plate_->Whole.Height();
    const Rect straight{{room.Min.X + ends, room.Min.Y}, {room.Max.X - ends, room.Max.Y}};
    return std::max(straight.Min.X - drawn_.Min.X, drawn_.Max.X - straight.Max.X);
  }
  bool IsOnItsPlate() const { return plate_ || !IsOfTheWorld(); }

  bool IsInSight(const Surroundings::Seen& picture) const {
    return !IsCovered(placements_, picture.Order, picture.Area.Center());
  }

  bool IsWithinMask(const Rect& area) const { return area.Intersection(placement_.Clip) == area; }

  // Less than this is the air around the letters; less than the other, a difference that the listing rounds away.
  static constexpr float Air = 3;
  static constexpr float Rounding = 0.5f;
  // Below this share of the size of its kind beside it, a text reads as lesser than its neighbours.
  static constexpr float LeastShareOfItsKind = 0.8f;

  void Add(CrowdedText::Kind kind, const Node& other, float excess, float tolerance = Air) const {
    if (excess <= tolerance) return;
    const float scale = Stage::Get().GetScreen().ToWindow().Apply(Rect{{0, 0}, {1, 1}}).Width();
    crowded_.push_back({kind, node_.Path(), text_, other.Path(), excess * scale});
  }

  const Label& label_;
  const std::vector<Placement>& placements_;
  std::size_t index_;
  const Placement& placement_;
  const Surroundings& around_;
  std::vector<CrowdedText>& crowded_;
  const Node& node_;
  std::string text_;
  // Where its letters are drawn, what of that a mask leaves, and its node.
  Rect drawn_;
  Rect seen_;
  Rect whole_;
  std::optional<Surroundings::Seen> plate_;
};

// The labels of a line's own: its children's, not those of what it holds, as a button's caption.
std::vector<const Label*> OwnLabels(const Node& line) {
  std::vector<const Label*> labels;
  for (int child = 0; child < line.ChildCount(); ++child) {
    if (const auto* label = line.ChildAt(child).Get<Label>()) labels.push_back(label);
  }
  return labels;
}

bool Says(const Node& line) {
  return std::ranges::any_of(OwnLabels(line), [](const Label* label) {
    return label->GetNode().IsActiveInHierarchy() && !Trim(PlainText(label->Text())).empty();
  });
}

// Lines made from one view have the same name, often none, and the same parts.
bool AreOfAKind(const Node& line, const Node& other) {
  if (line.Name() != other.Name() || line.ChildCount() != other.ChildCount()) return false;
  for (int child = 0; child < line.ChildCount(); ++child) {
    if (line.ChildAt(child).Name() != other.ChildAt(child).Name()) return false;
  }
  return true;
}

// Whether another line of the list, made as this one is, says what its picture is.
bool ANeighbourSays(const Node& line) {
  const Node& list = *line.Parent();
  for (int child = 0; child < list.ChildCount(); ++child) {
    const Node& other = list.ChildAt(child);
    if (&other != &line && AreOfAKind(line, other) && other.IsActiveInHierarchy() && Says(other)) return true;
  }
  return false;
}

// A list of like lines, each a picture and its caption, as the rewards on a card, says what each picture stands for: a
// picture whose caption is empty, while a line of the same kind beside it says something, leaves the player to guess
// what it is and how many.
void AgainstUnsaidPictures(const Surroundings& around, std::vector<CrowdedText>& crowded) {
  const float scale = Stage::Get().GetScreen().ToWindow().Apply(Rect{{0, 0}, {1, 1}}).Width();
  for (const auto& icon : around.Icons) {
    const Node* line = icon.Source->Parent();
    if (!line || !line->Parent()) continue;
    const std::vector<const Label*> labels = OwnLabels(*line);
    const bool isPictureAndCaption = !labels.empty() && static_cast<int>(labels.size()) + 1 == line->ChildCount();
    if (!isPictureAndCaption || Says(*line) || !ANeighbourSays(*line)) continue;
    crowded.push_back({CrowdedText::Kind::Unsaid, labels.front()->GetNode().Path(), "", icon.Source->Path(),
                       icon.Area.Width() * scale});
  }
}

}  // namespace

std::string_view NameOf(CrowdedText::Kind kind) {
  switch (kind) {
    case CrowdedText::Kind::OverButton: return "over-button";
    case CrowdedText::Kind::OverBadge: return "over-badge";
    case CrowdedText::Kind::OverIcon: return "over-icon";
    case CrowdedText::Kind::PastPlate: return "past-plate";
    case CrowdedText::Kind::TooWide: return "too-wide";
    case CrowdedText::Kind::Touching: return "touching";
    case CrowdedText::Kind::TooSmall: return "too-small";
    case CrowdedText::Kind::Smaller: return "smaller";
    case CrowdedText::Kind::Covered: return "covered";
    case CrowdedText::Kind::Unsaid: return "unsaid";
    case CrowdedText::Kind::Repeated: return "repeated";
  }
  return "?";
}

std::vector<CrowdedText> ListCrowdedTexts() {
  const std::vector<Placement> placements = CopyOf(Stage::Get().Placements());
  const Surroundings around = Survey(placements);
  std::vector<CrowdedText> crowded;
  std::vector<TextWeighing> texts;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const auto* label = dynamic_cast<const Label*>(placements[i].Item);
    if (!label || placements[i].Alpha <= 0) continue;
    texts.emplace_back(*label, placements, i, around, crowded);
    texts.back().AgainstAButtonOverIt();
    if (!texts.back().IsWeighed()) texts.pop_back();
  }
  for (auto text = texts.begin(); text != texts.end(); ++text) {
    text->AgainstLegibleSize();
    for (auto before = texts.begin(); before != text; ++before) text->AgainstItsKind(*before);
    if (!text->IsPlaced()) continue;
    text->AgainstButtons();
    text->AgainstPictures();
    text->AgainstAnotherCell();
    text->AgainstWhatIsKeptClear();
    text->AgainstPlate();
    text->AgainstTheHud();
    text->AgainstARepeatedWord();
    for (auto before = texts.begin(); before != text; ++before) {
      if (!before->IsPlaced()) continue;
      text->AgainstText(*before);
      before->AgainstTheSignOf(*text);
      before->AgainstAnAmountOver(*text);
    }
  }
  AgainstUnsaidPictures(around, crowded);
  return crowded;
}
}  // namespace lw
