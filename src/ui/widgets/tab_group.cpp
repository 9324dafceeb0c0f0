/*
 * Gives each child with a button the next index and ties its click and its on and off looks to the
 * one selected index.
 */
#include "ui/widgets/tab_group.h"

#include "engine/ui/button.h"
#include "ui/audio/sound_service.h"

namespace lw {

TabGroup::TabGroup() {
  int index = 0;
  for (Node* tab : GetNode().Children()) {
    auto* button = tab->Get<Button>();
    // Children without a button use up no index.
    if (!button) continue;
    button->OnClick().Subscribe(*this, [this, index] {
      // Compared before Select, which would make the two equal and silence every tap.
      if (selected_.Value() != index) SoundService::PlaySfxChangeTab();
      Select(index);
    });
    selected_.Subscribe(*button, [tab, index](int selected) {
      if (Node* on = tab->Find("On")) on->SetActive(selected == index);
      if (Node* off = tab->Find("Off")) off->SetActive(selected != index);
    });
    ++index;
  }
}

}  // namespace lw
