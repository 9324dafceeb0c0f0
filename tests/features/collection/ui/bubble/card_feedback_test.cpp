#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_listing.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The card that the feedback shows, found by its button.
Node* FeedbackCard() {
  for (const ListedButton& button : ListReachableButtons()) {
    if (button.Path.ends_with("Feedback/panel/Stage/Prize/Item/CollectibleButton")) return button.Source->Parent();
  }
  return nullptr;
}

// The Starter Chest unlocks its card at level 1: the feedback shows the padlock opened, not the one of a locked card.
TEST_F(GameTest, ACardJustUnlockedShowsItsPadlockOpened) {
  UseSavegame("collection_eleven_shafts.json");
  Play(R"(ready
wait 1
tap ScrollToBottom
wait 1.5
tap BuildShaft
wait 3
tap CollectibleHudBubble/Button
wait 1.5
tap ChestTutorial/ChestCanvasGroup/ChestButton
wait 3.5
tap OverlayButton
wait 1.5
see "New gear unlocked!"
see "Level 1")");
  Node* card = FeedbackCard();
  ASSERT_NE(card, nullptr);
  Node* lock = card->Find("UnlockImage");
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->IsActiveInHierarchy());
  EXPECT_EQ(lock->Get<Image>()->GetSprite().Name(), "icons/unlock");
}

}  // namespace
}  // namespace lw
