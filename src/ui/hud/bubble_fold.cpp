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

std::vector<Node*> HudBubbleFold::Kept(const std::vector<Node*>& shown) const {
  if (static_cast<int>(shown.size()) <= MostInColumn) return shown;
  std::vector<Node*> newest = shown;
  std::ranges::stable_sort(newest, [this](Node* a, Node* b) { return shownSince_.at(a) > shownSince_.at(b); });
  newest.resize(MostInColumn);
  return newest;
}

void HudBubbleFold::Arrange() {
  ++frame_;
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
  if (shown == shown_) return;
  shown_ = shown;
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
