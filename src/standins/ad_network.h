#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/ad_network.h"
#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/json/fields.h"
#include "engine/reactive/subject.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class StandInNetwork;

// content/config/stand_in_ads.json.
struct StandInAdConfig {
  // A made-up advertisement: a sprite and two terms.
  struct Card {
    std::string Picture;
    std::string Headline;
    std::string Slogan;
    LW_FIELDS(Picture, Headline, Slogan)
  };

  double LoadSeconds = 0;
  double VideoSeconds = 0;
  std::vector<Card> Cards;
  LW_FIELDS(LoadSeconds, VideoSeconds, Cards)
};

LW_ENUM(StandInAdMode, Working, NoVideo, FailsToDisplay, NeverOpens);

// An ad network inside the game. Its videos are cards, shown in turn above everything else, which close by themselves
// with the reward, or earlier and without it at the player's wish. Nothing is loaded while the network is cut.
class StandInAdNetwork final : public Implements<IAdNetwork> {
 public:
  LW_INJECT(StandInAdNetwork(const StandInAdConfig& config, StandInNetwork& network, IDisposer& disposer));

  // How it answers from now on, also in later runs: the preference "StandIn.Ads". A loaded video stays loaded.
  StandInAdMode Mode() const { return ParseEnum<StandInAdMode>(mode_.Get()).value_or(StandInAdMode::Working); }
  void SetMode(StandInAdMode mode) { mode_.Set(EnumName(mode)); }

  Observable<AdNetworkEvent> Events() const override { return events_; }
  bool IsInitialized() const override { return isInitialized_; }
  void Initialize(const std::string& sdkKey, const std::string& userId) override;
  // Everybody gets the same cards.
  void SetHasUserConsent(bool) override {}
  void LoadRewardedAd(const std::string& adUnit) override;
  bool IsRewardedAdReady(const std::string& adUnit) const override { return loadedUnit_ == adUnit; }
  void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;

 private:
  void ShowCard();
  void Tell(AdNetworkEvent::Kind what, int errorCode = 0) { events_.OnNext({what, errorCode}); }

  const StandInAdConfig& config_;
  StandInNetwork& network_;
  IDisposer& disposer_;
  Subject<AdNetworkEvent> events_;
  SerialDisposable request_;
  Preference<std::string> mode_{"StandIn.Ads"};
  bool isInitialized_ = false;
  std::optional<std::string> loadedUnit_;
  std::size_t cardsShown_ = 0;
};

}  // namespace lw
