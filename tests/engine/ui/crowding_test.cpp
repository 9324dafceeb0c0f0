#include <fmt/core.h>

#include <algorithm>

#include "engine/ui/screen_listing.h"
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
       {"over-button Ui/Card/Line Ui/Card/Go", "past-plate Ui/Card/Line Ui/Card"}},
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
  EXPECT_EQ(Crowding(), std::vector<std::string>{"over-badge Ui/Tile/Name Ui/Tile/Badge"});

  // A banner over the tile: its text does not meet the tile's badge, which it covers.
  Show(R"(<Image name="Banner" sprite="ui/rounded" size="400 60" anchor="top-left" pivot="top-left" pos="0 -420"
                 blocks="true">
            <Label name="Headline" font-size="20" anchor="fill" text="A banner that covers the tile"/>
          </Image>)");
  EXPECT_EQ(Crowding(), std::vector<std::string>{});
}

}  // namespace
}  // namespace lw
