/*
 * Plays music and sound effects through one live service, which the static operations look up on
 * each call. The constructor registers the service, applies the stored mute switches and then
 * listens for opening panels. Muting sets the volume of a mixer group and leaves the sources
 * running, so sound resumes without a restart.
 */
#include "ui/audio/sound_service.h"

#include <algorithm>

#include "engine/core/process_wide.h"
#include "engine/json/config.h"
#include "engine/json/fields.h"
#include "framework/events/event_bus.h"
#include "framework/panels/panel_view.h"
#include "ui/audio/panel_sound.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

struct AudioClipToContinentMapping {
  ContinentType Continent = ContinentType::Regular;
  std::string AudioClipName;
  LW_FIELDS(Continent, AudioClipName)
};

struct LiveSoundService {
  SoundService* Instance = nullptr;
};

SoundService*& LiveSounds() {
  return ProcessWide<LiveSoundService>().Instance;
}

// Looks for the continent first and for Regular second, so a continent without an entry gets the
// regular track. With neither in the config, the name is empty.
std::string TrackOf(ContinentType continent) {
  const auto tracks = LoadConfig<std::vector<AudioClipToContinentMapping>>("music");
  for (const ContinentType wanted : {continent, ContinentType::Regular}) {
    const auto track = std::ranges::find(tracks, wanted, &AudioClipToContinentMapping::Continent);
    if (track != tracks.end()) return track->AudioClipName;
  }
  return {};
}

void SetGroupMuted(const char* group, bool mute) {
  Audio::SetGroupVolume(group, mute ? Audio::MutedDecibels : 0);
}

// Only a stored 1 mutes.
bool IsMuted(const Preference<int>& flag) {
  return flag.Get() == 1;
}

// Writes only on a change. A stored 2 counts as not muted, so the constructor's call replaces it
// with 0.
void StoreMuteFlag(Preference<int>& flag, bool mute) {
  const int stored = mute ? 1 : 0;
  if (flag.Get() != stored) flag.Set(stored);
}

}  // namespace

MusicAudioClipLoader::MusicAudioClipLoader() : source_(SoundService::MusicGroup) {
  source_.SetLooping(true);
}

void MusicAudioClipLoader::Initialize(ContinentType continent) {
  const std::string clip = TrackOf(continent);
  // Setting the clip again could interrupt a track that both continents share. ClipLoaded covers
  // the first call, when loadedClip_ is still empty.
  if (ClipLoaded() && clip == loadedClip_) return;
  source_.SetClip(clip);
  loadedClip_ = clip;
}

SoundService::SoundService(IEventBus& bus, IDisposer& disposer) {
  // Must come first, since MuteMusic and MuteSfx return early without a live service.
  LiveSounds() = this;
  MuteMusic(MusicMuted());
  MuteSfx(SfxMuted());
  bus.OnEvent<OpenPanelEvent>().Subscribe(disposer, [](const OpenPanelEvent& event) {
    const auto* own = event.OpeningPanel ? event.OpeningPanel->GetNode().Get<PanelSound>() : nullptr;
    own ? PlaySfx(own->Name) : PlaySfxOpenPanel();
  });
}

void SoundService::Dispose() {
  // A newer service may have registered itself since, and must stay registered.
  if (LiveSounds() == this) LiveSounds() = nullptr;
}

void SoundService::PlayMusicOf(ContinentType continent) {
  // The track is loaded even while muted, so that MuteMusic(false) has the right one to start.
  music_.Initialize(continent);
  if (!MusicMuted() && !music_.IsPlaying()) music_.Play();
}

bool SoundService::MusicMuted() {
  return IsMuted(PlayerPrefsManager::Instance().MusicMuted);
}

bool SoundService::SfxMuted() {
  return IsMuted(PlayerPrefsManager::Instance().SfxMuted);
}

void SoundService::MuteMusic(bool mute) {
  if (!LiveSounds()) return;
  StoreMuteFlag(PlayerPrefsManager::Instance().MusicMuted, mute);
  SetGroupMuted(MusicGroup, mute);
  MusicAudioClipLoader& music = LiveSounds()->music_;
  if (!mute && !music.IsPlaying()) music.Play();
}

void SoundService::MuteSfx(bool mute) {
  if (!LiveSounds()) return;
  StoreMuteFlag(PlayerPrefsManager::Instance().SfxMuted, mute);
  SetGroupMuted(SfxGroup, mute);
}

void SoundService::MuteMusicWithoutSaving() {
  // The preference stays as it was, so MusicMuted() still gives the player's own choice to go back
  // to.
  if (LiveSounds()) SetGroupMuted(MusicGroup, true);
}

void SoundService::PlaySfx(const std::string& name, float pitch) {
  if (!LiveSounds()) return;
  // Creates the voice at the first use of a name and finds the same one afterwards.
  AudioSource& source = LiveSounds()->sounds_.try_emplace(name, SfxGroup).first->second;
  if (!source.HasClip()) source.SetClip("sfx/" + name);
  source.SetPitch(pitch);
  source.Play();
}

void SoundService::PlayStingUnlockMineBarrier() {
  PlaySfxCreateNewShaft();
  PlaySfx("sting_unlock_mine_barrier");
}

void SoundService::PlaySfxGachaRoll(int index) {
  // Cycles through four clips: index 0 plays blip1, 3 plays blip4 and 4 plays blip1 again. A
  // negative remainder is raised to 0, so -1 plays blip1.
  PlaySfx("gacha_roll_blip" + std::to_string(std::max(index % 4, 0) + 1));
}

}  // namespace lw
