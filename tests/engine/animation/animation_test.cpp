/*
 * Tests bone-based characters, node animators and particle emitters on a simulated stage. Rigs and
 * controllers are parsed from JSON, placed on nodes of the fixture's canvas, and advanced by
 * RunFrames or RunSeconds; results are read from node transforms, from noted events or from the
 * polygons drawn. Several tests move a node to x = 5000, off the screen, to check that loops rest
 * there.
 */
#include <filesystem>

#include "engine/animation/animation_elements.h"
#include "engine/animation/animator.h"
#include "engine/animation/character.h"
#include "engine/animation/particle_emitter.h"
#include "engine/core/content_files.h"
#include "engine/json/json.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_fixture.h"

namespace lw {
namespace {

class Animation : public UiFixture {
 protected:
  // The elements must be registered before markup such as Particles can be shown.
  Animation() { RegisterAnimationElements(); }

  template <class T>
  void NoteAll(const Observable<T>& stream) {
    // Appends names in the order they arrive, so events and clip ends from different streams can
    // be compared as one string.
    stream.Subscribe(owner_, [this](const std::string& name) { notes_ += name + " "; });
  }

  std::string notes_;
  // The arm turns 180 degrees in 2 seconds, 90 per second. Mirrored and Reach build on Raise and
  // add tracks of their own, while Wave is just another name for it.
  const Rig rig_ = Rig::Read(Json::Parse(R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "offset": [10, 0]},
              {"name": "hand", "parent": "arm", "offset": [5, 0]}],
    "clips": {
      "Mirrored": {"base": "Raise", "tracks": {"root.scaleX": -1}},
      "Raise": {"ease": "Linear", "tracks": {"arm.rotation": [[0, 0], [2, 180]]}, "events": [[0, "Up"], [1.5, "Hit"]]},
      "Reach": {"base": "Raise", "tracks": {"hand.x": [[0, 5], [2, 5]], "hand.scale": 2}},
      "Wave": "Raise"}})"));
  // Pop starts from any state by its trigger and returns to Idle when it ends; Slide loops for as
  // long as Busy is set.
  const AnimatorController controller_ = AnimatorController::Read(Json::Parse(R"({
    "initial": "Idle",
    "clips": {"Idle": {},
              "Pop": {"ease": "Linear", "tracks": {"scale": [[0, 1], [1, 3]], "Lid.visible": false}},
              "Slide": {"loop": true, "ease": "Linear", "tracks": {"Lid.x": [[0, 0], [1, 10]]}}},
    "transitions": [{"to": "Pop", "trigger": "Pop"}, {"from": "Pop", "to": "Idle"},
                    {"from": "Idle", "to": "Slide", "when": "Busy"}, {"from": "Slide", "to": "Idle", "unless": "Busy"}]})"));
};

TEST_F(Animation, BonesFollowTheirParentsAndCarryNodes) {
  Character& character = canvas_.AddChild().Add<Character>(rig_);
  Node& tool = character.GetNode().AddChild();
  character.Carry(tool, "hand");
  // Offsets add up along the parents: 10 for the arm and 5 for the hand. The tool is placed at
  // once, before a frame has run.
  EXPECT_EQ(tool.LocalPosition(), (Vec2{15, 0}));
  RunFrames();

  // At double speed, the half second below reaches clip time 1, where the arm stands at 90
  // degrees.
  character.SetTimeScale(2);
  struct Case {
    const char* Clip;
    Vec2 Position;
    float Rotation;
    float Height;
  };
  // The rest pose between clips puts the tool back, and the clip after it moves it again.
  const Case cases[] = {
      {"Wave", {10, 5}, 90, 1}, {"", {15, 0}, 0, 1}, {"Mirrored", {-10, 5}, -90, 1}, {"Reach", {10, 10}, 90, 2}};
  for (const auto& [clip, position, rotation, height] : cases) {
    character.Play(clip);
    RunSeconds(0.5);
    EXPECT_NEAR(tool.LocalPosition().X, position.X, 0.01) << clip;
    EXPECT_NEAR(tool.LocalPosition().Y, position.Y, 0.01) << clip;
    EXPECT_NEAR(tool.Rotation(), rotation, 0.1) << clip;
    EXPECT_NEAR(tool.Scale().Y, height, 0.01) << clip;
  }
  // An unknown clip is refused before anything changes, so the current one stays.
  EXPECT_THROW(character.Play("Dance"), ArgumentError);
  EXPECT_EQ(character.CurrentClip(), "Reach");
}

// The first corner of each character's polygons, in the order of the canvas.
std::vector<std::vector<DrawList::Vertex>> Drawn(const std::vector<Character*>& characters) {
  DrawList list;
  Stage::Get().DrawAfresh(list);
  std::vector<std::vector<DrawList::Vertex>> corners(characters.size());
  // Each polygon stands for one drawn part. It goes to the character whose centre is less than 100
  // away in x, so the characters must stand well apart.
  for (const DrawList::Polygon& polygon : list.Polygons()) {
    const DrawList::Vertex& corner = list.Vertices()[polygon.FirstVertex];
    for (std::size_t i = 0; i < characters.size(); ++i) {
      // Vertices are in window coordinates, so the node's screen rectangle is converted before the
      // two are compared.
      const Rect area = Stage::Get().GetScreen().ToWindow().Apply(characters[i]->GetNode().ScreenRect());
      if (std::abs(corner.Position.X - area.Center().X) < 100) corners[i].push_back(corner);
    }
  }
  return corners;
}

std::vector<std::vector<int>> DrawnReds(const std::vector<Character*>& characters) {
  std::vector<std::vector<int>> reds;
  for (const std::vector<DrawList::Vertex>& corners : Drawn(characters)) {
    reds.emplace_back();
    // One number per drawn part: the length of the list tells how many parts show, and the red
    // value tells their tint.
    for (const DrawList::Vertex& corner : corners) reds.back().push_back(corner.Tint.R);
  }
  return reds;
}

TEST_F(Animation, CharactersShareASkinButKeepWhatIsSetOnTheirOwnBones) {
  const Rig rig = Rig::Read(Json::Parse(R"({
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "sprite": "characters/miner_body"},
              {"name": "head", "parent": "body", "offset": [0, 20], "sprite": "characters/miner_head"}],
    "skins": {"Plain": {}, "Bald": {"head": ""}},
    "clips": {"Duck": {"tracks": {"head.visible": false, "body.alpha": 0.5}},
              "Blink": {"length": 1, "tracks": {"head.sprite": [[0, "characters/miner_head"], [0.5, ""]]}},
              "Nod": {"ease": "Linear", "tracks": {"head.y": [[0, 0], [1, 10]]}}}})"));
  std::vector<Character*> characters;
  for (const float x : {-150.f, 150.f}) {
    Node& node = canvas_.AddChild();
    node.SetX(x);
    characters.push_back(&node.Add<Character>(rig));
    characters.back()->SetSkin("Plain");
  }
  Character& first = *characters[0];
  Character& second = *characters[1];
  RunFrames();
  using Reds = std::vector<std::vector<int>>;
  // Body and head, both untinted.
  EXPECT_EQ(DrawnReds(characters), (Reds{{255, 255}, {255, 255}}));

  first.SetBoneSprite("head", {});
  first.SetBoneTint("body", {0.2f, 1, 1, 1});
  second.SetSkin("Bald");
  // The first lost its head to the empty sprite, and its body's red is 0.2 * 255 = 51. The second
  // lost its head to the Bald skin, without touching the first.
  EXPECT_EQ(DrawnReds(characters), (Reds{{51}, {255}}));
  first.SetSkin("Plain");
  second.SetSkin("Plain");
  // Setting the skin again brings back the sprite that was taken away, but the bone's tint stays.
  EXPECT_EQ(DrawnReds(characters), (Reds{{51, 255}, {255, 255}}));

  first.Play("Duck");
  second.Play("Blink");
  RunSeconds(0.2);
  // Duck hides the head, and its alpha leaves the red value as it was. Blink is still before 0.5,
  // so that head shows.
  EXPECT_EQ(DrawnReds(characters), (Reds{{51}, {255, 255}}));
  RunSeconds(0.5);
  // At 0.7 seconds Blink has passed its key at 0.5, where the head's sprite becomes empty.
  EXPECT_EQ(DrawnReds(characters), (Reds{{51}, {255}}));
  EXPECT_THROW(first.SetSkin("Hairy"), ArgumentError);

  // Characters that play a clip in step pose alike, and the others each at its own time.
  const auto headHeights = [&] {
    // Index 1 is the head, drawn after the body; both must be visible here.
    const auto drawn = Drawn(characters);
    return std::pair{drawn[0][1].Position.Y, drawn[1][1].Position.Y};
  };
  first.Play("Nod");
  second.Play("Nod");
  RunSeconds(0.25);
  EXPECT_EQ(headHeights().first, headHeights().second);
  // Playing the current clip again restarts it. After another half second the first is at 0.75 and
  // the second at 0.5, so the heads stand 7.5 and 5 up. Window y grows downwards, which makes the
  // difference positive.
  second.Play("Nod");
  RunSeconds(0.5);
  EXPECT_NEAR(headHeights().second - headHeights().first, 2.5, 0.1);
}

TEST_F(Animation, ACharacterLoopsOnlyOnScreenButFinishesItsQueueAnywhere) {
  Character& character = canvas_.AddChild().Add<Character>(rig_);
  NoteAll(character.OnEvent());
  NoteAll(character.OnClipEnd());
  character.Play("Raise");
  RunSeconds(2.5);
  // Raise loops after 2 seconds: the next round's Up, at time 0, is noted before the end of the
  // round just finished.
  EXPECT_EQ(notes_, "Up Hit Up Raise ");

  notes_.clear();
  character.GetNode().SetX(5000);
  RunSeconds(5);
  // More than two rounds would have fitted into these 5 seconds, so silence means that the loop
  // stood still.
  EXPECT_EQ(notes_, "");

  // Without looping, the clip plays to its end even off screen, and the queue then moves on.
  character.Play("Wave", false);
  character.Queue("Mirrored");
  RunSeconds(3);
  // Mirrored is now current, but it loops and rests off screen, so not even its Up at time 0 is
  // noted.
  EXPECT_EQ(notes_, "Up Hit Wave ");
  EXPECT_EQ(character.CurrentClip(), "Mirrored");
}

TEST_F(Animation, AnAnimatorFollowsItsParametersAndComesBackToRest) {
  Node& box = Show(R"(<Node size="50" scale="2"><Node name="Lid" pos="100 0"/></Node>)");
  Node& lid = *box.Find("Lid");
  Animator& animator = box.Add<Animator>(controller_);
  RunFrames(3);

  animator.SetTrigger("Pop");
  // One frame takes the transition and 30 more make half a second, where the track is at 2. Tracks
  // multiply the node's own scale: 2 * 2 = 4.
  RunFrames(31);
  EXPECT_NEAR(box.Scale().X, 4, 0.01);
  EXPECT_FALSE(lid.IsActiveSelf());
  RunSeconds(1);
  EXPECT_EQ(animator.State(), "Idle");
  // Leaving Pop restores what its tracks changed, the scale and the hidden lid.
  EXPECT_EQ(box.Scale(), (Vec2{2, 2}));
  EXPECT_TRUE(lid.IsActiveSelf());

  animator.SetBool("Busy", true);
  // 90 frames after the transition are 1.5 seconds, half way through the second round: the track's
  // 5 on top of the lid's 100.
  RunFrames(91);
  EXPECT_NEAR(lid.Position().X, 105, 0.01);
  lid.SetX(200);
  animator.SetBool("Busy", false);
  RunFrames();
  // A position set from outside while a track moves the node becomes its new rest position and is
  // not overwritten by the old 100.
  EXPECT_EQ(lid.Position().X, 200);
  // Busy is a switch and not a trigger, and the two kinds are not interchangeable.
  EXPECT_THROW(animator.SetTrigger("Busy"), ArgumentError);
}

TEST_F(Animation, AnAnimatorsLoopRestsOffScreen) {
  Node& box = Show(R"(<Node size="50" pos="5000 0"><Node name="Lid"/></Node>)");
  box.Add<Animator>(controller_).SetBool("Busy", true);
  RunSeconds(0.5);
  // Half a second of the clip would have moved the lid to 5.
  EXPECT_LT(box.Find("Lid")->Position().X, 0.5);
  box.SetX(0);
  RunSeconds(0.5);
  // The loop goes on from where it rested and does not skip the time spent off screen.
  EXPECT_NEAR(box.Find("Lid")->Position().X, 5, 0.5);
}

TEST_F(Animation, ParticlesComeInABurstAndAtARateAndDieOfAge) {
  auto& emitter =
      *Show(R"(<Particles autoplay="false" burst="5" rate="10" duration="1" life="2"/>)").Get<ParticleEmitter>();
  EXPECT_FALSE(emitter.IsPlaying());
  emitter.Play();
  // The burst comes with Play itself, before a frame has run.
  EXPECT_EQ(emitter.ParticleCount(), 5);
  RunSeconds(1.5);
  // The burst of 5 and one second at 10 per second, none of them yet 2 seconds old.
  EXPECT_NEAR(emitter.ParticleCount(), 15, 1);
  RunSeconds(1.6);
  // The last particles are born at about 1 second and die at about 3, so by 3.1 the emitter is
  // done.
  EXPECT_FALSE(emitter.IsPlaying());
}

TEST_F(Animation, ALoopingEmitterRestsOffScreen) {
  // A life of 100 seconds keeps particles from dying during the test, so the count changes by new
  // ones alone.
  Node& node = Show(R"(<Particles rate="10" duration="1" loop="true" life="100" particle-size="8"/>)");
  const auto& emitter = *node.Get<ParticleEmitter>();
  RunSeconds(1);
  EXPECT_NEAR(emitter.ParticleCount(), 10, 1);
  node.SetX(5000);
  // One frame lets the emitter settle off screen before the count to compare with is taken.
  RunFrames();
  const int resting = emitter.ParticleCount();
  RunSeconds(1);
  EXPECT_EQ(emitter.ParticleCount(), resting);
  node.SetX(0);
  RunSeconds(1);
  // Ten more for the second on screen, with nothing made up for the time at rest.
  EXPECT_NEAR(emitter.ParticleCount(), resting + 10, 1);
}

TEST_F(Animation, MistakesInARigAreRefused) {
  // In turn: a bone that is its own parent, a misspelt key, clips based on each other, a track for
  // a bone that does not exist, and key times that go backwards.
  for (const char* text : {R"({"bones": [{"name": "a", "parent": "a"}]})", R"({"bones": [{"name": "a", "ofset": 1}]})",
                           R"({"clips": {"A": "B", "B": "A"}})", R"({"clips": {"A": {"tracks": {"tail.x": 1}}}})",
                           R"({"bones": [{"name": "a"}], "clips": {"A": {"tracks": {"a.x": [[1, 0], [0, 0]]}}}})"}) {
    EXPECT_THROW(Rig::Read(Json::Parse(text)), JsonError) << text;
  }
}

TEST_F(Animation, EveryRigAndControllerOfTheGameLoadsWithItsSprites) {
  // Collects logged errors from here on, so it has to exist before the first file is loaded.
  const EngineErrors errors;
  for (const std::string& file : ListContent("animations", ".json")) {
    const std::string name = std::filesystem::path(file).lexically_relative("animations").replace_extension();
    if (name.starts_with("rigs/")) {
      // Rigs are named relative to their folder, so the five characters of the prefix are cut off;
      // other files are read as controllers under their path without the extension.
      Rig::Named(name.substr(5));
    } else {
      AnimatorController::Named(name);
    }
  }
  EXPECT_EQ(errors.Messages, std::vector<std::string>());
}

}  // namespace
}  // namespace lw
