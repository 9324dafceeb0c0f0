#pragma once

#include <map>
#include <string>

#include "domain/mine_types.h"
#include "engine/audio/audio.h"
#include "engine/container/inject.h"

namespace lw {

class IEventBus;

// The background music: one looping track per continent, of which only the present one is held.
class MusicAudioClipLoader {
 public:
  MusicAudioClipLoader();

  // Takes the continent's track, or the regular one if it has none. The track that is loaded already plays on.
  void Initialize(ContinentType continent);
  void Play() { source_.Play(); }

  bool ClipLoaded() const { return source_.HasClip(); }
  bool IsPlaying() const { return source_.IsPlaying(); }

 private:
  AudioSource source_;
  std::string loadedClip_;
};

// All the game's sounds, one operation for each thing that happens. Without a live service they do nothing.
// It also plays the sound of each panel that opens, which the panel's template names with `open-sound`.
class SoundService final : public Implements<IDisposable> {
 public:
  // The mixer groups that the two switches silence.
  static constexpr const char* MusicGroup = "MusicVol";
  static constexpr const char* SfxGroup = "SFXVol";

  LW_INJECT(SoundService(IEventBus& bus, IDisposer& disposer));
  void Dispose() override;

  // Switches to the continent's track, and plays it unless the music is muted.
  void PlayMusicOf(ContinentType continent);

  // The player's two switches, which the device remembers.
  static bool MusicMuted();
  static bool SfxMuted();
  static void MuteMusic(bool mute);
  static void MuteSfx(bool mute);
  // Silences the music, while a video plays, until `MuteMusic(MusicMuted())`.
  static void MuteMusicWithoutSaving();

  // Plays a clip of content/audio/sfx.json. Each has one voice, so playing it again restarts it.
  static void PlaySfx(const std::string& name, float pitch = 1);

  // Buttons and panels.
  static void PlaySfxButtonAssignManager() { PlaySfx("button_assign_manager"); }
  static void PlaySfxButtonElevator() { PlaySfx("button_elevator"); }
  static void PlaySfxButtonGeneral() { PlaySfx("button_general"); }
  static void PlaySfxButtonHireManager() { PlaySfx("button_hire_manager"); }
  static void PlaySfxButtonUnclickable() { PlaySfx("button_unclickable"); }
  static void PlaySfxButtonWarehouse() { PlaySfx("button_warehouse"); }
  static void PlaySfxChangeTab() { PlaySfx("change_tab"); }
  static void PlaySfxClosePanel() { PlaySfx("close_panel"); }
  static void PlaySfxOpenPanel() { PlaySfx("open_panel"); }
  static void PlaySfxPopupGeneral() { PlaySfx("popup_general"); }

  // Rewards setting off for a counter, and arriving there.
  static void PlaySfxGetCash() { PlaySfx("get_cash"); }
  static void PlaySfxGetGems() { PlaySfx("get_gems"); }
  static void PlaySfxGetMultiple() { PlaySfx("get_multiple"); }
  static void PlaySfxGetSkillPoints() { PlaySfx("get_skill_points"); }
  static void PlaySfxGetSuperCash() { PlaySfx("get_super_cash"); }
  static void PlaySfxGetTreasureChest() { PlaySfx("get_treasure_chest"); }
  static void PlaySfxIncreaseCash() { PlaySfx("increase_cash"); }
  static void PlaySfxIncreaseGems() { PlaySfx("increase_gems"); }
  static void PlaySfxIncreaseMultiple() { PlaySfx("increase_multiple"); }
  static void PlaySfxIncreaseSkillPoints() { PlaySfx("increase_skill_points"); }
  static void PlaySfxIncreaseSuperCash() { PlaySfx("increase_super_cash"); }
  static void PlaySfxIncreaseTreasureChest() { PlaySfx("increase_treasure_chest"); }

  // The map.
  static void PlaySfxMapBuoys(float pitch = 1) { PlaySfx("map_buoys", pitch); }
  static void PlaySfxMapShips(float pitch = 1) { PlaySfx("map_ships", pitch); }

  // Fanfares.
  static void PlayStingMinePrestige() { PlaySfx("sting_mine_prestige"); }
  static void PlayStingOpenChest() { PlaySfx("sting_open_chest"); }
  static void PlayStingUnlockMineBarrier();

  // The mine.
  static void PlaySfxBoostAllManagers() { PlaySfx("boost_all_managers"); }
  static void PlaySfxBoostManager() { PlaySfx("boost_manager"); }
  static void PlaySfxCreateNewShaft() { PlaySfx("create_new_shaft"); }
  static void PlaySfxLevelUpWorkers() { PlaySfx("level_up_workers"); }
  static void PlaySfxStartUnlockingBarrier() { PlaySfx("start_unlocking_barrier"); }
  static void PlaySfxTapInactiveWorker() { PlaySfx("tap_inactive_worker"); }

  // Shop, chests, cards, skills and lucky games.
  static void PlaySfxActivateCard() { PlaySfx("activate_card"); }
  static void PlaySfxBuyFromShop() { PlaySfx("buy_from_shop"); }
  static void PlaySfxCardLevelUp() { PlaySfx("card_level_up"); }
  static void PlaySfxExpeditionStarted() { PlaySfx("expedition_started"); }
  static void PlaySfxGachaSelectDing() { PlaySfx("gacha_select_ding"); }
  static void PlaySfxOpenTreasureChestBeginning() { PlaySfx("open_treasure_chest_beginning"); }
  static void PlaySfxTreasureItemsAppear() { PlaySfx("treasure_items_appear"); }
  static void PlaySfxUnlockResearchStation() { PlaySfx("unlock_research_station"); }
  static void PlaySfxOrganicInventoryPickup() { PlaySfx("organic_inventory_pickup"); }
  static void PlaySfxGachaRoll(int index);

 private:
  MusicAudioClipLoader music_;
  std::map<std::string, AudioSource> sounds_;
};

}  // namespace lw
