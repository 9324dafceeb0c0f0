/*
 * Drives the UI through simulated presses, drags and wheel turns, and checks what buttons, lists
 * and input controls make of them. Button events are gathered as letters in one log, which a test
 * takes and empties after each gesture. The last part checks the listings of what can be seen and
 * tapped on the screen.
 */
#include "engine/scene/camera.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_listing.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

namespace lw {
namespace {

// The centre of the 540 by 960 window, where a node without an anchor or position lies.
constexpr Vec2 Middle{270, 480};

class PointerTest : public UiFixture {
 protected:
  // Adds one letter per event, picked by using the event's kind as an index: down, up, click.
  // Capitals mean that the button was interactable. Reordering the enum would change the letters.
  Button& Watch(std::string_view name) {
    Button& button = The<Button>(name);
    button.Events().Subscribe(owner_, [this](const ButtonEvent& event) {
      log_ += (event.Interactable ? "DUC" : "duc")[static_cast<int>(event.What)];
    });
    return button;
  }
  // Empties the log as it returns it, so the next check sees only later events.
  std::string TakeLog() { return std::exchange(log_, {}); }

  // The rows are 1000 high in a view of 300, so the offset rests between 0 and 700.
  ScrollView& ShowList() {
    Show(R"(<ScrollView name="List" anchor="fill-top" height="300">
              <Column anchor="fill-top" stretch="true">
                <Button name="First" height="200" text="one"/>
                <Button name="Second" height="200" text="two"/>
                <Button name="Third" height="600" text="three"/>
              </Column>
            </ScrollView>)");
    return The<ScrollView>("List");
  }

 private:
  std::string log_;
};

TEST_F(PointerTest, APressClicksOnlyIfItStaysAPressOnTheButton) {
  Show(R"(<Button name="B" size="100"/>)");
  Button& button = Watch("B");
  Tap(Middle);
  EXPECT_EQ(TakeLog(), "DUC");
  // The button spans 220 to 320. This drag ends inside it but travels 30 pixels, too far for a
  // click; the next moves only 4 but leaves over the edge at 320.
  Drag(Middle, Middle + Vec2{30, 0}, 3);
  EXPECT_EQ(TakeLog(), "DU");
  Drag({318, 480}, {322, 480}, 1);
  EXPECT_EQ(TakeLog(), "DU");

  // Hiding the button ends its press, so a release on it after it is shown again gives no click.
  Pointer::Get().Press(Middle);
  button.GetNode().SetActive(false);
  button.GetNode().SetActive(true);
  Pointer::Get().Release(Middle);
  EXPECT_EQ(TakeLog(), "DU");

  // A disabled button still reports its events, in small letters here, but OnClick must stay
  // silent.
  button.SetInteractable(false);
  button.OnClick().Subscribe(owner_, [] { FAIL(); });
  Tap(Middle);
  EXPECT_EQ(TakeLog(), "duc");
}

TEST_F(PointerTest, AHandlerMayDestroyItsOwnButton) {
  const EngineErrors errors;
  for (const auto& [kind, expected] :
       {std::pair{ButtonEvent::Kind::Down, "DU"}, {ButtonEvent::Kind::Up, "DU"}, {ButtonEvent::Kind::Click, "DUC"}}) {
    Node& panel = Show(R"(<Node><Button name="B" size="100" text="x"/></Node>)");
    const Handle<Button> button = Watch("B");
    button->On(kind, true).Subscribe(*button, [&] {
      // The button and its caption are still used after Destroy, so the nodes have to outlive the
      // handler. They are gone once Tap has run its frames.
      panel.Destroy();
      button->GetNode().Find("Caption")->Get<Label>()->SetText("still here");
    });
    Tap(Middle);
    EXPECT_FALSE(button);
    EXPECT_EQ(TakeLog(), expected);
  }
  EXPECT_TRUE(errors.Messages.empty());
}

TEST_F(PointerTest, AButtonInTheWorldIsHitThroughItsCameraUnlessTheUiBlocks) {
  Show(R"(<Node>
            <World><Camera pos="0 -1000" zoom="2"/><Button name="B" pos="50 -1000" size="20"/></World>
            <Image anchor="fill" color="black"/>
            <Node name="Shield" size="540 960" blocks="true" active="false"/>
          </Node>)");
  Watch("B");
  // The camera puts the button at 270 + 50 * 2 = 370 and doubles its size to 40, so it spans 350
  // to 390. Without the zoom, 385 would miss it. The black image covers it but does not block.
  Tap({385, 480});
  EXPECT_EQ(TakeLog(), "DUC");
  EXPECT_FALSE(Pointer::Get().IsOverUi());

  canvas_.Find("Shield")->SetActive(true);
  Tap({385, 480});
  EXPECT_EQ(TakeLog(), "");
  EXPECT_TRUE(Pointer::Get().IsOverUi());
}

TEST_F(PointerTest, AListFollowsADragFromARowGlidesOnAndRestsInRange) {
  ScrollView& list = ShowList();
  Watch("Second");
  Drag({100, 250}, {100, 150}, 10);
  EXPECT_EQ(TakeLog(), "DU");
  RunSeconds(3);
  // The finger moved the list by 100; the rest of the way is the glide after release.
  EXPECT_GT(list.Offset().Y, 200);

  // Pulling down by 890 is more than the list can scroll back, so it goes past its start and then
  // returns to 0.
  Drag({100, 10}, {100, 900}, 5);
  EXPECT_LT(list.Offset().Y, 0);
  RunSeconds(2);
  EXPECT_NEAR(list.Offset().Y, 0, 0.01);

  Pointer::Get().Move({100, 100});
  Pointer::Get().TurnWheel(-100);
  // The wheel stops at the end of the range, 1000 - 300, at once and without a frame.
  EXPECT_NEAR(list.Offset().Y, 700, 0.01);
  EXPECT_NEAR(list.OffsetOf(*canvas_.Find("Second")).Y, 200, 0.01);
}

// Each drag on the list is told once as it begins, also when nothing can move; a tap on a row is none.
TEST_F(PointerTest, AListTellsOfEachDragThatBeginsOnIt) {
  ScrollView& list = ShowList();
  int begun = 0;
  list.OnDragBegun().Subscribe(owner_, [&begun] { ++begun; });
  Tap({100, 250});
  EXPECT_EQ(begun, 0);
  Drag({100, 250}, {100, 150}, 10);
  EXPECT_EQ(begun, 1);
  RunSeconds(3);
  Drag({100, 10}, {100, 900}, 5);
  EXPECT_EQ(begun, 2);

  list.GetNode().Destroy();
  Show(R"(<ScrollView name="Short" anchor="fill-top" height="300">
            <Column anchor="fill-top" stretch="true"><Button height="100" text="one"/></Column>
          </ScrollView>)");
  The<ScrollView>("Short").OnDragBegun().Subscribe(owner_, [&begun] { ++begun; });
  Drag({100, 50}, {100, 10}, 5);
  EXPECT_EQ(begun, 3) << "content too short to move";
}

TEST_F(PointerTest, TheListingHoldsWhatMasksAndCoversLeave) {
  ShowList();
  Show(R"(<Image anchor="fill-top" height="150" color="black" blocks="true"/>)");

  const std::vector<ListedButton> buttons = ListReachableButtons();
  ASSERT_EQ(buttons.size(), 2u);
  // The image hides the first button down to 150, so its tap point must lie in the strip that is
  // left, 150 to 200.
  EXPECT_GT(buttons[0].TapPoint.Y, 150);
  EXPECT_EQ(buttons[1].Path, "Ui/List/Second");
  EXPECT_EQ(buttons[1].Area, (Rect{{0, 200}, {540, 300}}));

  const std::vector<ListedText> texts = ListVisibleTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0].Covered);
  EXPECT_FALSE(texts[1].Covered);
  // A search matches the end of a path by whole names: "st/Second" cuts a name in two, and Third
  // starts at 400, below the list's mask.
  EXPECT_TRUE(FindOnScreen("List/Second"));
  EXPECT_FALSE(FindOnScreen("Third"));
  EXPECT_FALSE(FindOnScreen("st/Second"));
}

TEST_F(PointerTest, ControlsTakeTheirInput) {
  Show(R"(<Column anchor="fill" stretch="true">
            <Toggle name="T" height="100"><Node name="On"/></Toggle>
            <Slider name="S" height="100" max="10" step="1"><Node name="Handle"/></Slider>
            <TextField name="F" height="100" max-length="3"/>
          </Column>)");
  Tap({10, 50});
  EXPECT_TRUE(canvas_.Find("On")->IsActiveSelf());

  // The slider keeps following after the pointer has left it downwards. 280 of 540 pixels on a
  // range of 10 is about 5.19, which the step rounds to 5, and the handle goes to 270.
  Drag({10, 150}, {280, 400}, 2);
  EXPECT_EQ(The<Slider>("S").Value().Value(), 5);
  EXPECT_EQ(AreaOf("Handle").Center(), (Vec2{270, 150}));

  Tap({10, 250});
  ASSERT_NE(TextField::Focused(), nullptr);
  // The line break is dropped and the limit of three counts characters, not bytes, which leaves
  // "aäö"; Backspace then removes the whole last character.
  TextField::Focused()->Type("a\näöü");
  TextField::Focused()->Backspace();
  EXPECT_EQ(The<Label>("F/Text").Text(), "aä");
  Tap(Middle);
  EXPECT_EQ(TextField::Focused(), nullptr);
}

}  // namespace
}  // namespace lw
