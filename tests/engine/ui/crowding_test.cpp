#include <fmt/core.h>

#include <algorithm>

#include "engine/ui/crowding.h"
#include "ui_fixture.h"

namespace lw {
namespace {

std::vector<std::string> Crowding() {
  std::vector<std::string> lines;
  for (const CrowdedText& text : ListCrowdedTexts()) {
    lines.push_back(std::string(NameOf(text.Problem)) + " " + text.Path + " " + text.OtherPath);
  }
  return lines;
}

class CrowdingTest : public UiFixture {
 protected:
  // Shows one case's element, weighs the screen, and takes the element away again for the next case.
  void ExpectCrowding(std::string_view element, const std::vector<std::string>& expected) {
    Node& node = Show(element);
    EXPECT_EQ(Crowding(), expected);
    node.Destroy();
    RunFrames();
  }

  // Two settings of an element, and the findings that the element they make gives.
  struct Settings {
    const char* First;
    const char* Second;
    std::vector<std::string> Expected;
  };
  template <class MakeElement>
  void ExpectEach(const std::vector<Settings>& cases, MakeElement makeElement) {
    for (const auto& [first, second, expected] : cases) {
      SCOPED_TRACE(fmt::format("{} {}", first, second));
      ExpectCrowding(makeElement(first, second), expected);
    }
  }
};

// A line on a card beside its button, a badge on the card's corner: whatever of it runs past its room shows, and
// nothing of what is its own does.
TEST_F(CrowdingTest, ATextIsCrowdedOnlyByWhatIsNotItsOwnAndByTheEdgeOfItsPlate) {
  const struct {
    const char* Line;
    std::vector<std::string> Expected;
  } cases[] = {
      {"Short", {}},
      {"A line far too long for the room that it was given",
       {"over-button Ui/Card/Line Ui/Card/Go", "past-plate Ui/Card/Line Ui/Card",
        "touching Ui/Card/Go/Caption Ui/Card/Line"}},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(line);
    ExpectCrowding(fmt::format(R"(<Image name="Card" sprite="ui/rounded" size="300 100" anchor="top-left"
                                          pivot="top-left" pos="20 -200">
                                     <Label name="Line" font-size="20" wrap="false" align="left" anchor="left" pivot="left"
                                            pos="10 0" size="150 30" min-font-size="20" text="{}"/>
                                     <Button name="Go" anchor="right" pivot="right" pos="-10 0" size="100 50">
                                       <Image sprite="ui/rounded" anchor="fill"/>
                                       <Label name="Caption" font-size="20" anchor="fill" text="Go"/>
                                     </Button>
                                   </Image>)",
                               line),
                   expected);
  }
}

// A badge's star is drawn beside its lines rather than around them: a word too long for it runs past the star.
TEST_F(CrowdingTest, APictureDrawnBeforeTheTextBesideItIsItsPlate) {
  for (const char* word : {"Deal", "Tremendous value"}) {
    SCOPED_TRACE(word);
    Node& badge = Show(fmt::format(R"(<Image name="Card" sprite="ui/rounded" size="300 200" anchor="top-left"
                                            pivot="top-left" pos="20 -300">
                                       <Node name="Badge" size="68" anchor="top-right" pos="-40 -40">
                                         <Image name="Star" sprite="ui/rounded" anchor="fill"/>
                                         <Node name="Layout" anchor="fill">
                                           <Label name="Value" font-size="14" min-font-size="14" wrap="false"
                                                  anchor="fill" text="{}"/>
                                         </Node>
                                       </Node>
                                     </Image>)",
                                   word));
    const std::vector<std::string> expected;
    EXPECT_EQ(Crowding(), std::string_view(word) == "Deal"
                              ? expected
                              : std::vector<std::string>{"past-plate Ui/Card/Badge/Layout/Value Ui/Card/Badge/Star"});
    badge.Destroy();
    RunFrames();
  }
}

// A banner's turning rays are drawn behind its time, but the time is written on the banner: only the banner's edge
// bounds it, however far the rays have turned.
TEST_F(CrowdingTest, ATurnedPictureIsNoPlate) {
  const struct {
    const char* Time;
    float Degrees;
    std::vector<std::string> Expected;
  } cases[] = {
      {"5h 59m", 0, {"past-plate Ui/Banner/Time Ui/Banner/Rays"}},
      {"5h 59m", 30, {}},
      {"5h 59m 56s left until the weekend set is gone for good", 30, {"past-plate Ui/Banner/Time Ui/Banner"}},
  };
  for (const auto& [time, degrees, expected] : cases) {
    SCOPED_TRACE(fmt::format("{} at {} degrees", time, degrees));
    ExpectCrowding(fmt::format(R"(<Image name="Banner" sprite="ui/rounded" size="400 130" anchor="top-left"
                                               pivot="top-left" pos="20 -200">
                                         <Image name="Rays" sprite="ui/rounded" size="240" rotation="{}"/>
                                         <Label name="Time" font-size="18" wrap="false" align="left" min-font-size="18"
                                                anchor="bottom-left" pivot="left" pos="30 22" size="160 28" text="{}"/>
                                       </Image>)",
                               degrees, time),
                   expected);
  }
}

// A glow fades out before its edge: the rays around a row's prize do not crowd the heading beside them, nor does a
// card's shine bound the line written across it. A solid picture in the glow's place does both.
TEST_F(CrowdingTest, AGlowIsNeitherAnIconNorAPlate) {
  const struct {
    const char* Sprite;
    int HeadingX;
    std::vector<std::string> Expected;
  } cases[] = {
      {"ui/rays", 140, {}},
      {"ui/shine", 60, {}},
      {"ui/rounded", 140, {"over-icon Ui/Row/Heading Ui/Row/Behind"}},
      {"ui/rounded", 60, {"past-plate Ui/Row/Heading Ui/Row/Behind"}},
  };
  for (const auto& [sprite, headingX, expected] : cases) {
    SCOPED_TRACE(fmt::format("{} at {}", sprite, headingX));
    ExpectCrowding(fmt::format(R"(<Image name="Row" sprite="ui/rounded" size="400 150" anchor="top-left"
                                          pivot="top-left" pos="20 -200">
                                     <Image name="Behind" sprite="{}" anchor="left" pivot="center" pos="80 0"
                                            size="150"/>
                                     <Label name="Heading" font-size="22" wrap="false" align="left" min-font-size="22"
                                            anchor="left" pivot="left" pos="{} 0" size="120 30" text="Mystery Boost"/>
                                   </Image>)",
                               sprite, headingX),
                   expected);
  }
}

// An amount that rises from a building of the world is not written on it: the building is of a layer beneath the
// amount's. A plate of the amount's own layer still bounds it.
TEST_F(CrowdingTest, APictureOfALayerBeneathTheTextIsNoPlate) {
  for (const char* layer : {"world", "world-ui"}) {
    SCOPED_TRACE(layer);
    ExpectCrowding(fmt::format(R"(<Node name="Site" size="300 200" anchor="top-left" pivot="top-left"
                                                pos="20 -300">
                                           <Image name="Building" sprite="ui/rounded" layer="{}" anchor="center"
                                                  size="100 60"/>
                                           <Label name="Amount" layer="world-ui" font-size="24" wrap="false"
                                                  min-font-size="24" anchor="center" size="160 30" text="+ 822 coins"/>
                                         </Node>)",
                               layer),
                   std::string_view(layer) == "world"
                       ? std::vector<std::string>{}
                       : std::vector<std::string>{"past-plate Ui/Site/Amount Ui/Site/Building"});
  }
}

// The icon of a button beside its caption, which a long caption that cannot shrink runs into.
TEST_F(CrowdingTest, AnIconBesideATextCrowdsItOnceTheTextReachesIt) {
  for (const char* caption : {"Gifts", "Presents for everyone"}) {
    SCOPED_TRACE(caption);
    Node& button = Show(fmt::format(R"(<Button name="Rewards" size="150 64" anchor="top-left" pivot="top-left"
                                               pos="20 -600">
                                         <Image sprite="ui/rounded" anchor="fill"/>
                                         <Image name="Gift" sprite="ui/rounded" anchor="left" pos="26 0" size="38"/>
                                         <Label name="Caption" font-size="18" wrap="false" min-font-size="18"
                                                anchor="fill" margin="46 4 8 8" text="{}"/>
                                       </Button>)",
                                    caption));
    const std::vector<std::string> crowded = Crowding();
    EXPECT_EQ(std::ranges::count(crowded, "over-icon Ui/Rewards/Caption Ui/Rewards/Gift"),
              std::string_view(caption) == "Gifts" ? 0 : 1);
    button.Destroy();
    RunFrames();
  }
}

// A bubble that unrolls from behind its badge squeezes its line under the badge on the way: only the line at rest is
// weighed, and this one reaches the badge at rest.
TEST_F(CrowdingTest, ATextSqueezedOnItsWayIsNotWeighed) {
  for (const char* scale : {"1", "0.4 1"}) {
    SCOPED_TRACE(scale);
    ExpectCrowding(fmt::format(R"(<Node name="Pin" size="300 60" anchor="top-left" pivot="top-left" pos="20 -400">
                                       <Node name="Bubble" anchor="left" pivot="left" size="200 28" scale="{}">
                                         <Label name="Line" font-size="16" wrap="false" anchor="fill" margin="20 0 0 0"
                                                align="left" text="New shaft available"/>
                                       </Node>
                                       <Image name="Message" sprite="ui/badge" anchor="left" pivot="left" size="30"/>
                                     </Node>)",
                               scale),
                   std::string_view(scale) == "1"
                       ? std::vector<std::string>{"over-badge Ui/Pin/Bubble/Line Ui/Pin/Message"}
                       : std::vector<std::string>{});
  }
}

TEST_F(CrowdingTest, ABadgeOverATextCrowdsItUnlessItIsTheBadgesOwnAndAPanelInFrontHidesWhatIsBehind) {
  Show(R"(<Node name="Tile" size="200 100" anchor="top-left" pivot="top-left" pos="20 -400">
            <Label name="Name" font-size="20" wrap="false" anchor="fill" text="Speed-up x2"/>
            <Image name="Badge" sprite="ui/badge" size="28" anchor="center" pos="40 0">
              <Label name="Count" font-size="16" anchor="fill" text="!"/>
            </Image>
          </Node>)");
  EXPECT_EQ(Crowding(), (std::vector<std::string>{"over-badge Ui/Tile/Name Ui/Tile/Badge",
                                                  "touching Ui/Tile/Badge/Count Ui/Tile/Name"}));

  // A banner over the tile: its text does not meet the tile's badge, which it covers.
  Show(R"(<Image name="Banner" sprite="ui/rounded" size="400 60" anchor="top-left" pivot="top-left" pos="0 -420"
                 blocks="true">
            <Label name="Headline" font-size="20" anchor="fill" text="A banner that covers the tile"/>
          </Image>)");
  EXPECT_EQ(Crowding(), std::vector<std::string>{});
}

// A line in a list that is scrolled half out of its window is cut by the window's edge, which is no fault; but a line
// wider than its row stays cut however the list is scrolled.
TEST_F(CrowdingTest, ALineWiderThanItsRowIsTooWideWhereverAMaskCutsIt) {
  for (const char* line : {"Short", "A description far wider than the row that holds it"}) {
    SCOPED_TRACE(line);
    ExpectCrowding(fmt::format(R"(<Node name="List" size="300 100" anchor="top-left" pivot="top-left" pos="20 -200"
                                           mask="true">
                                     <Image name="Row" sprite="ui/rounded" size="260 60" anchor="top-left"
                                            pivot="top-left" pos="150 -20">
                                       <Label name="Line" font-size="20" wrap="false" min-font-size="20"
                                              anchor="fill" text="{}"/>
                                     </Image>
                                   </Node>)",
                               line),
                   std::string_view(line) == "Short"
                       ? std::vector<std::string>{}
                       : std::vector<std::string>{"too-wide Ui/List/Row/Line Ui/List/Row"});
  }
}

// Words side by side read as one below the least gap between them; lines above one another keep their own air.
TEST_F(CrowdingTest, TextsSideBySideKeepTheLeastGapApart) {
  const struct {
    const char* Group;
    int Spacing;
    std::vector<std::string> Expected;
  } cases[] = {
      {"Row", 8, {}},
      {"Row", 1, {"touching Ui/Card/Tickets/Legendary Ui/Card/Tickets/Rare"}},
      {"Row", -30, {"touching Ui/Card/Tickets/Legendary Ui/Card/Tickets/Rare"}},
      {"Column", 0, {}},
  };
  for (const auto& [group, spacing, expected] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", group, spacing));
    ExpectCrowding(fmt::format(R"(<Image name="Card" sprite="ui/rounded" size="400 100" anchor="top-left"
                                            pivot="top-left" pos="20 -200">
                                     <{0} name="Tickets" anchor="fill" spacing="{1}" fit="both">
                                       <Label name="Rare" font-size="20" wrap="false" fit="both" text="Rare Chest"/>
                                       <Label name="Legendary" font-size="20" wrap="false" fit="both"
                                              text="Legendary Chest"/>
                                     </{0}>
                                   </Image>)",
                               group, spacing),
                   expected);
  }
}

// A caption on a button that stands at half its size, as in a row of small bubbles, is drawn below what can be read;
// at its own size it is not.
TEST_F(CrowdingTest, ATextDrawnBelowTheLegibleSizeIsTooSmall) {
  for (const char* scale : {"1", "0.5"}) {
    SCOPED_TRACE(scale);
    ExpectCrowding(fmt::format(R"(<Image name="Button" sprite="ui/rounded" size="90 40" anchor="top-left"
                                             pivot="top-left" pos="20 -200" scale="{}">
                                       <Label name="Caption" font-size="16" wrap="false" anchor="fill" margin="6 4"
                                              text="Sync"/>
                                     </Image>)",
                               scale),
                   std::string_view(scale) == "1"
                       ? std::vector<std::string>{}
                       : std::vector<std::string>{"too-small Ui/Button/Caption Ui/Button/Caption"});
  }
}

// Where the camera rests, a drawer's handle that the map holds over its signs hides a sign's timer, and a bubble of the
// world that unrolls over a neighbour's name plate hides the name; beside them, neither does. The HUD of the screen,
// under which the mine scrolls as a list under its edge, does not weigh against the world, nor does a panel that opens
// over the world.
TEST_F(CrowdingTest, ATextOfTheWorldIsCoveredByTheHandleOfItsWorldAndByABubbleOverIt) {
  const struct {
    int HandleX;
    bool IsTheWorldsHandle;
    int BubbleY;
    bool IsPanel;
    std::vector<std::string> Expected;
  } cases[] = {
      {300, true, -60, false, {}}, {20, true, -60, false, {"covered Ui/Map/Sign/Timer Ui/Map/Drawer/Handle"}},
      {20, false, -60, false, {}}, {300, true, -18, false, {"covered Ui/Map/Sign/Timer Ui/Map/Sign/Pin/Bubble"}},
      {300, true, -18, true, {}},
  };
  for (const auto& [handleX, isTheWorldsHandle, bubbleY, isPanel, expected] : cases) {
    SCOPED_TRACE(fmt::format("{} {} {} {}", handleX, isTheWorldsHandle, bubbleY, isPanel));
    const std::string handle = fmt::format(R"(<Canvas name="Drawer" layer="hud">
                                                <Image name="Handle" sprite="ui/rounded" size="75 88"
                                                       anchor="top-left" pivot="top-left" pos="{} -270"/>
                                              </Canvas>)",
                                           handleX);
    ExpectCrowding(fmt::format(R"(<Node anchor="fill">
                                        <World name="Map" world="map">
                                          <Camera world="map"/>
                                          <Image name="Sign" sprite="ui/rounded" layer="world-ui" size="200 40"
                                                 pos="-130 180">
                                            <Label name="Timer" font-size="18" wrap="false" anchor="fill"
                                                   text="Ready in 23h 58m"/>
                                            <Node name="Pin" anchor="fill" order="2" blocks="{}">
                                              <Image name="Bubble" sprite="ui/rounded" size="170 28" anchor="center"
                                                     pos="30 {}">
                                                <Label name="Line" font-size="15" wrap="false" anchor="fill"
                                                       text="New shaft available"/>
                                              </Image>
                                            </Node>
                                          </Image>
                                          {}
                                        </World>
                                        {}
                                      </Node>)",
                               isPanel, bubbleY, isTheWorldsHandle ? handle : "", isTheWorldsHandle ? "" : handle),
                   expected);
  }
}

// A hint whose ends show on either side of its panel's button is cut in the middle; one that the button hides whole,
// or that a button of another panel lies over, is not.
TEST_F(CrowdingTest, ATextCutInTheMiddleByAButtonOfItsOwnCanvasIsCovered) {
  const struct {
    const char* Hint;
    bool OtherCanvas;
    std::vector<std::string> Expected;
  } cases[] = {
      {"Tap the chest, please, to open it at last", false, {"covered Ui/Page/Hint Ui/Open"}},
      {"Tap", false, {}},
      {"Tap the chest, please, to open it at last", true, {}},
  };
  for (const auto& [hint, otherCanvas, expected] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", hint, otherCanvas));
    const std::string button = R"(<Button name="Open" size="160 60" anchor="top-left" pivot="center" pos="210 -215">
                                    <Image sprite="ui/rounded" anchor="fill"/>
                                  </Button>)";
    ExpectCrowding(
        fmt::format(R"(<Node anchor="fill">
                                        <Node name="Page" size="420 40" anchor="top-left" pivot="top-left" pos="0 -200">
                                          <Label name="Hint" font-size="18" wrap="false" anchor="fill" text="{}"/>
                                        </Node>
                                        {}
                                      </Node>)",
                    hint,
                    otherCanvas ? fmt::format(R"(<Canvas name="Other" layer="hud">{}</Canvas>)", button) : button),
        expected);
  }
}

// A highlighted phrase set into a sentence that says its preposition already reads "in in"; a word twice within one
// text, or a number twice, is no seam.
TEST_F(CrowdingTest, AWordSaidTwiceAcrossATagIsRepeated) {
  const struct {
    const char* Text;
    std::vector<std::string> Expected;
  } cases[] = {
      {"Finish In <b>in less than 6h</b>", {"repeated Ui/Card/Line Ui/Card/Line"}},
      {"Finish <b>in less than 6h</b>", {}},
      {"Schlüssel, die die Minen öffnen", {}},
      {"Level 10 <b>10</b>", {}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    ExpectCrowding(fmt::format(R"(<Image name="Card" sprite="ui/rounded" size="400 60" anchor="top-left"
                                            pivot="top-left" pos="20 -200">
                                     <Label name="Line" font-size="18" wrap="false" anchor="fill" text="{}"/>
                                   </Image>)",
                               text),
                   expected);
  }
}

// The rewards of a card say what each is: a picture whose line says nothing beside lines that do is unsaid, while a row
// of pictures alone, or a line of another kind, leaves nothing to compare.
TEST_F(CrowdingTest, APictureWhoseLineSaysNothingAmongLinesThatDoIsUnsaid) {
  const struct {
    const char* Chest;
    const char* SecondName;
    const char* Medal;
    std::vector<std::string> Expected;
  } cases[] = {
      {"Common Chest", "", "One medal", {}},
      {"", "", "One medal", {"unsaid Ui/Card/Rewards/Text Ui/Card/Rewards/Icon"}},
      {"", "", "", {}},
      {"", "Flag", "One medal", {}},
  };
  for (const auto& [chest, secondName, medal, expected] : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", chest, secondName, medal));
    const auto line = [](const char* name, const char* text) {
      return fmt::format(R"(<Node {} size="120 60">
                              <Image name="Icon" sprite="ui/rounded" size="32" anchor="top" pivot="top"/>
                              <Label name="Text" font-size="14" anchor="fill" margin="2 34 2 0" text="{}"/>
                            </Node>)",
                         *name ? fmt::format("name=\"{}\"", name) : "", text);
    };
    ExpectCrowding(fmt::format(R"(<Image name="Card" sprite="ui/rounded" size="400 100" anchor="top-left"
                                            pivot="top-left" pos="20 -200">
                                     <Row name="Rewards" anchor="fill" spacing="8">{}{}</Row>
                                   </Image>)",
                               line("", medal), line(secondName, chest)),
                   expected);
  }
}

// Two rows of counters: an arrow of the first row's counter that hangs over the name of the one beneath covers it; one
// that hangs where the row beneath leaves the space free, or within its own counter, hides nothing.
TEST_F(CrowdingTest, APictureOfOneCellOfALayoutOverATextOfAnotherCoversIt) {
  const auto counter = [](const char* name, const std::string& arrow) {
    return fmt::format(R"(<Image name="{}" sprite="ui/rounded" size="150 50">
                            <Label name="Name" font-size="16" wrap="false" anchor="fill-top" height="20"
                                   text="Counter name"/>
                            {}
                          </Image>)",
                       name, arrow);
  };
  // The arrow's place and the row beneath's alignment. The row beneath is drawn first, so that the arrow lies over it,
  // as the counters' arrows lie over the panels.
  ExpectEach({{"-20 -10", "left", {"covered Ui/Hud/Below/Second/Name Ui/Hud/Above/First/Arrow"}},
              {"-20 -10", "right", {}},
              {"-20 30", "left", {}}},
             [&counter](const char* arrowPos, const char* align) {
               const std::string arrow = fmt::format(
                   R"(<Image name="Arrow" sprite="ui/rounded" size="24 36" anchor="bottom-right" pivot="top"
                             pos="{}"/>)",
                   arrowPos);
               return fmt::format(R"(<Node name="Hud" size="400 120" anchor="top-left" pivot="top-left" pos="10 -100">
                                       <Row name="Below" anchor="fill-top" pos="0 -60" height="50" spacing="4"
                                            align="{}">{}</Row>
                                       <Row name="Above" anchor="fill-top" height="50" spacing="4" align="left">{}{}</Row>
                                     </Node>)",
                                  align, counter("Second", ""), counter("First", arrow), counter("Third", ""));
             });
}

// The counters at the top stand over the panels, which keep clear of them: a panel's title beneath one is covered,
// one below them is not, and nothing is kept clear of a bar that does not ask it.
TEST_F(CrowdingTest, ATextUnderACanvasThatTheOthersKeepClearOfIsCovered) {
  // The title's height and whether the counters' canvas asks to be kept clear of.
  ExpectEach(
      {{"-60", "true", {"covered Ui/Panel/Title Ui/Counters/Counter"}}, {"-140", "true", {}}, {"-60", "false", {}}},
      [](const char* titleY, const char* keepClear) {
        return fmt::format(R"(<Node anchor="fill">
                                       <Node name="Panel" anchor="fill">
                                         <Label name="Title" font-size="20" wrap="false" anchor="top" pivot="top"
                                                pos="0 {}" size="300 30" text="Workshop"/>
                                       </Node>
                                       <Canvas name="Counters" layer="popup" data-keep-clear="{}">
                                         <Image name="Counter" sprite="ui/rounded" anchor="top" pivot="top"
                                                pos="0 -50" size="200 60"/>
                                       </Canvas>
                                     </Node>)",
                           titleY, keepClear);
      });
}

// An amount that travels through the world stands on no plate: it floats over the world, but a sign's clock that it
// passes over is hidden for that while. Beside the clock, or over another amount, it hides nothing.
TEST_F(CrowdingTest, AnAmountOfTheWorldOverASignsTextCoversIt) {
  // Where the amount is, and whether the clock stands on its sign or floats as well.
  ExpectEach({{"0 0", "true", {"covered Ui/Site/Cart/Sign/Clock Ui/Site/Worker/Amount"}},
              {"0 80", "true", {}},
              {"0 0", "false", {}}},
             [](const char* amountPos, const char* onSign) {
               const std::string clock = R"(<Label name="Clock" font-size="16" wrap="false" anchor="fill"
                                                   text="5d 13h"/>)";
               return fmt::format(
                   R"(<Node name="Site" size="300 200" anchor="top-left" pivot="top-left"
                                           pos="20 -300" layer="world-ui">
                                       <Node name="Cart">{}</Node>
                                       <Node name="Worker">
                                         <Label name="Amount" font-size="16" wrap="false" size="90 22" pos="{}"
                                                text="147aq"/>
                                       </Node>
                                     </Node>)",
                   std::string_view(onSign) == "true"
                       ? fmt::format(R"(<Image name="Sign" sprite="ui/pill" size="104 28">{}</Image>)", clock)
                       : fmt::format(R"(<Node name="Sign" size="104 28">{}</Node>)", clock),
                   amountPos);
             });
}

// A pill's ends are round: a text that reaches into them runs past the pill, though it stays within the rectangle
// around it. In the world, as on a sign, the letters' air still counts.
TEST_F(CrowdingTest, ATextOnAPillOfTheScreenKeepsToItsStraightSides) {
  const struct {
    const char* Sprite;
    const char* Layer;
    std::vector<std::string> Expected;
  } cases[] = {
      {"ui/pill", "hud", {"past-plate Ui/Timer/Time Ui/Timer"}},
      {"ui/rounded", "hud", {}},
      {"ui/pill", "world-ui", {}},
  };
  for (const auto& [sprite, layer, expected] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", sprite, layer));
    ExpectCrowding(fmt::format(R"(<Image name="Timer" sprite="{}" layer="{}" size="100 30" anchor="top-left"
                                            pivot="top-left" pos="20 -200">
                                     <Label name="Time" font-size="18" min-font-size="18" wrap="false" anchor="fill"
                                            text="13d 23h 59m"/>
                                   </Image>)",
                               sprite, layer),
                   expected);
  }
}

// Tabs side by side are read as equals: a caption that shrank to hold a long word, well below its neighbour's size, is
// smaller than its kind; one a little smaller, or a text of another kind beside it, is not.
TEST_F(CrowdingTest, ATextWellBelowTheSizeOfItsKindBesideItIsSmaller) {
  // The second tab's caption, and its name.
  ExpectEach({{"Seasonal pass of the year", "Caption", {"smaller Ui/Tabs/Second/Caption Ui/Tabs/First/Caption"}},
              {"Season pass", "Caption", {}},
              {"Seasonal pass of the year", "Count", {}}},
             [](const char* caption, const char* name) {
               return fmt::format(R"(<Row name="Tabs" size="400 48" anchor="top-left" pivot="top-left" pos="20 -200"
                                          spacing="8">
                                       <Image name="First" sprite="ui/rounded" size="150 48">
                                         <Label name="Caption" font-size="20" min-font-size="8" wrap="false"
                                                anchor="fill" margin="6 4" text="Free"/>
                                       </Image>
                                       <Image name="Second" sprite="ui/rounded" size="150 48">
                                         <Label name="{}" font-size="20" min-font-size="8" wrap="false"
                                                anchor="fill" margin="6 4" text="{}"/>
                                       </Image>
                                     </Row>)",
                                  name, caption);
             });
}

}  // namespace
}  // namespace lw
