#include "managers/views/manager_portrait_view.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace lw {

ManagerPortraitView::ManagerPortraitView()
    : frame_(Child<Image>("Frame")),
      picture_(Child<Image>("Picture")),
      lock_(Child("Lock")),
      marker_(Child("Elsewhere")),
      place_(Child<Label>("Place")) {}

void ManagerPortraitView::SetStats(Sprite manager, Sprite frame, bool isUnlocked) {
  picture_.SetSprite(manager);
  picture_.SetGreyscale(!isUnlocked);
  frame_.SetSprite(frame);
  lock_.SetActive(!isUnlocked);
  HideAssignedToAnotherTarget();
}

void ManagerPortraitView::ShowAssignedToAnotherTarget(std::string place) {
  place_.SetText(std::move(place));
  marker_.SetActive(true);
}

void ManagerPortraitView::HideAssignedToAnotherTarget() {
  marker_.SetActive(false);
}

}  // namespace lw
