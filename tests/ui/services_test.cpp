/*
 * Checks the sound service, swipe detection and the choice of high-definition assets on a toolkit
 * canvas. Sounds are judged by Heard, which returns the clips played with a gain above zero and
 * empties the record. The mute switches live in the preferences store, so tests that need them
 * read afresh dispose of the service and make a new one.
 */
#include "engine/platform/platform.h"
#include "engine/platform/preferences_store.h"
#include "support/recorder.h"
#include "toolkit_fixture.h"
#include "ui/input/swipe_detection.h"
#include "ui/services/sq_hq_manager.h"

namespace lw {
namespace {

using UiServices = ToolkitFixture;

TEST_F(UiServices, MusicChangesOnlyWithTheContinent) {
  using enum ContinentType;
  // Five calls give three clips: the second Regular is silent, and Event and the Regular after it
  // start the regular music only once between them.
  for (const ContinentType continent : {Regular, Regular, Ice, Event, Regular}) sounds_.PlayMusicOf(continent);
  EXPECT_EQ(Heard(), (Clips{"music/regular", "music/ice", "music/regular"}));
}

TEST_F(UiServices, TheSwitchesAreRememberedAndAVideoLeavesThemAlone) {
  SoundService::MuteMusic(true);
  SoundService::MuteSfx(true);
  sounds_.Dispose();
  // The group is turned up by hand, so the silence below must come from the new service applying
  // the stored switch and not from a volume left by the old one.
  Audio::SetGroupVolume(SoundService::SfxGroup, 0);
  Make<SoundService>(owner_, GlobalBus(), owner_).PlayMusicOf(ContinentType::Fire);
  SoundService::PlaySfxGetCash();
  EXPECT_EQ(Heard(), Clips{});

  // The fire music was requested while muted, and unmuting makes it heard without another request.
  SoundService::MuteMusic(false);
  EXPECT_EQ(Heard(), Clips{"music/fire"});
  // This silences the group but leaves the switch alone, so MusicMuted still answers false.
  SoundService::MuteMusicWithoutSaving();
  EXPECT_EQ(Audio::GroupVolume(SoundService::MusicGroup), Audio::MutedDecibels);
  EXPECT_FALSE(SoundService::MusicMuted());
}

TEST_F(UiServices, OnlyAStoredOneMutesAndTheServiceStoresWhatItApplies) {
  // None of the stored cases uses this value, so it can also serve as the default that reveals a
  // missing key.
  constexpr int Absent = -9;
  const struct {
    int Stored;
    bool Muted;
    int StoredAfterStart;
  } cases[] = {{Absent, false, Absent}, {0, false, 0}, {1, true, 1}, {2, false, 0}, {-1, false, 0}};
  PreferencesStore& store = PreferencesStore::Get();
  SoundService* live = &sounds_;
  for (const auto& [stored, muted, storedAfterStart] : cases) {
    for (const char* key : {"Audio.MusicMuted", "Audio.SFXMuted"}) {
      stored == Absent ? store.DeleteKey(key) : store.SetInt(key, stored);
    }
    live->Dispose();
    live = &Make<SoundService>(owner_, GlobalBus(), owner_);
    EXPECT_EQ(SoundService::MusicMuted(), muted) << stored;
    EXPECT_EQ(SoundService::SfxMuted(), muted) << stored;
    const float volume = muted ? Audio::MutedDecibels : 0;
    EXPECT_EQ(Audio::GroupVolume(SoundService::MusicGroup), volume) << stored;
    EXPECT_EQ(Audio::GroupVolume(SoundService::SfxGroup), volume) << stored;
    EXPECT_EQ(store.GetInt("Audio.MusicMuted", Absent), storedAfterStart) << stored;
    EXPECT_EQ(store.GetInt("Audio.SFXMuted", Absent), storedAfterStart) << stored;
  }
}

TEST_F(UiServices, RollBlipsCycleAndNothingPlaysWithoutTheService) {
  // Index 3 gives the fourth blip, 4 wraps round to the first, and -1 gives the first as well.
  for (const int index : {3, 4, -1}) SoundService::PlaySfxGachaRoll(index);
  sounds_.Dispose();
  SoundService::PlaySfxGetCash();
  EXPECT_EQ(Heard(), (Clips{"sfx/gacha_roll_blip4", "sfx/gacha_roll_blip1", "sfx/gacha_roll_blip1"}));
}

TEST_F(UiServices, SwipesNeedDistanceAndCanBeLimitedToANode) {
  using enum SwipeDirection;
  Node& area = Show(R"(<Node size="200"/>)");
  const SwipeDetectionService service(owner_);
  Recorder starting(StartingInRect(service.SwipeDetected(), area));
  Recorder inside(InRect(service.SwipeDetected(), area));

  // A drag of 40 is too short and one of 41 is enough. The diagonal is about 42.4 long and counts
  // as Down. The last drag leaves the area, which reaches 100 from its centre, so only the
  // recorder that looks at the start takes it.
  for (const Vec2 way : {Vec2{40, 0}, {41, 0}, {30, 30}, {0, -150}}) Drag(Middle, Middle + way, 1);
  // Starting outside the area keeps this drag from both recorders, though it ends inside.
  Drag({5, 480}, Middle, 3);
  // An inactive node takes no swipes, even long enough ones.
  area.SetActive(false);
  Drag(Middle, Middle + Vec2{60, 0}, 3);
  EXPECT_EQ(starting.Values, (std::vector{Right, Down, Up}));
  EXPECT_EQ(inside.Values, (std::vector{Right, Down}));
}

TEST_F(UiServices, HighDefinitionFollowsAPhonesWindowUnlessForced) {
  const auto isHdAt = [](int width, int height) {
    Stage::Get().SetWindowSize(width, height);
    return SqHqManager::ShouldUseHdAssets();
  };
  EXPECT_TRUE(isHdAt(540, 960));
  Platform::Get().Kind = PlatformKind::Android;
  EXPECT_FALSE(isHdAt(540, 960));
  // On Android the shorter side decides, whichever way the window is turned: 720 is enough and 719
  // is not.
  EXPECT_TRUE(isHdAt(720, 1600));
  EXPECT_TRUE(isHdAt(1080, 720));
  EXPECT_FALSE(isHdAt(1280, 719));
  Platform::Get().Kind = PlatformKind::Ios;
  EXPECT_TRUE(isHdAt(640, 960));
  // The forced setting wins even over a window that is large enough.
  SqHqManager::ForceQualitySetting(QualitySetting::SD);
  EXPECT_FALSE(isHdAt(1080, 1920));
}

}  // namespace
}  // namespace lw
