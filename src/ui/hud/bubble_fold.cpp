#include "ui/hud/bubble_fold.h"

#include <algorithm>
#include <string>

#include "engine/reactive/timers.h"
#include "engine/ui/label.h"
#include "ui/hud/hud_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

HudBubbleFold::HudBubbleFold(HudView& view, IDisposer& disposer)
    : column_(view.HudBubblesLayoutGroup),
      more_(*column_.Find("MoreBubbles")),
      list_(*more_.Find("List")),
      count_(*more_.Find("Button/Count")->Get<Label>()),
      offers_(view.WidgetParent),
      objectives_(column_.Parent()->Find("MineObjectives")),
      disposer_(disposer) {
  more_.Find("Button")->Get<VtlButton>()->OnClick().Subscribe(disposer, [this] { SetOpen(!IsOpen()); });
  Arrange();
  EveryUpdate().Subscribe(disposer, [this] { Arrange(); });
}

bool HudBubbleFold::IsOpen() const {
  return list_.IsActiveSelf();
}

void HudBubbleFold::SetOpen(bool open) {
  list_.SetActive(open && more_.IsActiveSelf());
}

// A bubble destroyed with its feature's view has left both the column and the row; what is kept of it is only
// compared, never read again.
void HudBubbleFold::ForgetGoneBubbles() {
  std::vector<Node*> present = column_.Children();
  const std::vector<Node*> folded = list_.Children();
  present.insert(present.end(), folded.begin(), folded.end());
  const auto isGone = [&present](Node* bubble) { return std::ranges::find(present, bubble) == present.end(); };
  if (std::erase_if(bubbles_, isGone) == 0) return;
  std::erase_if(shownSince_, [&isGone](const auto& since) { return isGone(since.first); });
  shown_.clear();
}

// A feature may add its bubble to the column after the template was made.
void HudBubbleFold::FindNewBubbles() {
  for (Node* child : column_.Children()) {
    if (child == &more_ || child == &offers_ || std::ranges::find(bubbles_, child) != bubbles_.end()) continue;
    bubbles_.push_back(child);
    // A bubble tapped in the row leads elsewhere, and the row closes behind it.
    if (Node* button = child->Find("Button"); button && button->Get<VtlButton>()) {
      button->Get<VtlButton>()->OnClick().Subscribe(disposer_, [this] { SetOpen(false); });
    }
  }
}

int HudBubbleFold::Room() const {
  return objectives_ && objectives_->IsActiveSelf() ? MostBesideObjectives : MostInColumn;
}

std::vector<Node*> HudBubbleFold::Kept(const std::vector<Node*>& shown) const {
  if (static_cast<int>(shown.size()) <= room_) return shown;
  std::vector<Node*> newest = shown;
  std::ranges::stable_sort(newest, [this](Node* a, Node* b) { return shownSince_.at(a) > shownSince_.at(b); });
  newest.resize(room_);
  return newest;
}

void HudBubbleFold::Arrange() {
  ++frame_;
  ForgetGoneBubbles();
  FindNewBubbles();
  std::vector<Node*> shown;
  for (Node* bubble : bubbles_) {
    if (!bubble->IsActiveSelf()) {
      shownSince_.erase(bubble);
      continue;
    }
    shownSince_.try_emplace(bubble, frame_);
    shown.push_back(bubble);
  }
  if (shown == shown_ && Room() == room_) return;
  shown_ = shown;
  room_ = Room();
  const std::vector<Node*> kept = Kept(shown);
  for (Node* bubble : bubbles_) {
    // A hidden bubble waits in the column, where it takes no room.
    const bool stays = !bubble->IsActiveSelf() || std::ranges::find(kept, bubble) != kept.end();
    Node& home = stays ? column_ : list_;
    if (bubble->Parent() != &home) bubble->SetParent(home);
    bubble->SetSiblingIndex(static_cast<int>(home.Children().size()) - 1);
  }
  more_.SetSiblingIndex(static_cast<int>(column_.Children().size()) - 1);
  const auto folded = static_cast<int>(shown.size() - kept.size());
  more_.SetActive(folded > 0);
  count_.SetText("+" + std::to_string(folded));
  if (folded == 0) SetOpen(false);
}

}  // namespace lw
