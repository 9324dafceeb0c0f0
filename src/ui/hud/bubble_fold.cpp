#include "ui/hud/bubble_fold.h"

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
      count_(*more_.Find("Button/Count")->Get<Label>()) {
  for (Node* child : column_.Children()) {
    if (child == &more_ || child == &view.WidgetParent) continue;
    bubbles_.push_back(child);
    // A bubble tapped in the row leads elsewhere, and the row closes behind it.
    if (Node* button = child->Find("Button"); button && button->Get<VtlButton>()) {
      button->Get<VtlButton>()->OnClick().Subscribe(disposer, [this] { SetOpen(false); });
    }
  }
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

void HudBubbleFold::Arrange() {
  std::vector<Node*> shown;
  for (Node* bubble : bubbles_) {
    if (bubble->IsActiveSelf()) shown.push_back(bubble);
  }
  if (shown == shown_) return;
  shown_ = shown;
  const bool folds = static_cast<int>(shown.size()) > MostInColumn;
  int inColumn = 0;
  for (Node* bubble : bubbles_) {
    // A hidden bubble waits in the column, where it takes no room.
    const bool stays = !folds || !bubble->IsActiveSelf() || inColumn < MostInColumn;
    if (stays && bubble->IsActiveSelf()) ++inColumn;
    Node& home = stays ? column_ : list_;
    if (bubble->Parent() != &home) bubble->SetParent(home);
    bubble->SetSiblingIndex(static_cast<int>(home.Children().size()) - 1);
  }
  more_.SetSiblingIndex(static_cast<int>(column_.Children().size()) - 1);
  more_.SetActive(folds);
  count_.SetText("+" + std::to_string(shown.size() - MostInColumn));
  if (!folds) SetOpen(false);
}

}  // namespace lw
