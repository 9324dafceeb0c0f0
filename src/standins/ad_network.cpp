/*
 * Plays an ad network's part with cards inside the game. Loading stores the ad unit, showing uses
 * it up, and the outcome of each step goes out as an event. The mode decides whether loading
 * fails, displaying fails or the call stays unanswered. Initialization and loading share one
 * request slot, so a new request replaces one that is still waiting.
 */
#include "standins/ad_network.h"

#include <cmath>
#include <utility>

#include "engine/reactive/timers.h"
#include "engine/scene/stage.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/script_localization.h"
#include "standins/network.h"
#include "ui/widgets/progress_bar.h"

namespace lw {
namespace {

constexpr int NoFillErrorCode = 204;
constexpr int DisplayErrorCode = 500;

class VideoCardView final : public View {
 public:
  // Goes away, and then says whether it was watched to its end.
  void Play(const StandInAdConfig::Card& card, double seconds, const Callback<void(bool watched)>& onEnd) {
    Child<Image>("Picture").SetSprite(card.Picture);
    Child<Label>("Headline").SetText(ScriptLocalization::Get(card.Headline));
    Child<Label>("Slogan").SetText(ScriptLocalization::Get(card.Slogan));

    // Both ways out come through here: the button reports an unwatched video, the timer a watched
    // one. The card's node is destroyed before the listener hears of it.
    const auto end = [this, onEnd](bool watched) {
      GetNode().Destroy();
      onEnd(watched);
    };
    Child<Button>("CloseVideo").OnClick().Subscribe(*this, [end] { end(false); });
    After(*this, seconds, [end] { end(true); });

    const auto showTime = [this, seconds](double elapsed) {
      progress_.SetProgress(elapsed / seconds);
      // Rounded up, so that a video of 5 seconds shows 5 at the start and still 1 after 4.2
      // seconds.
      timeLeft_.SetText(ScriptLocalization::Get("VideoCardRewardIn", static_cast<int>(std::ceil(seconds - elapsed))));
    };
    // Sets the bar and the text at once, without waiting for the tween's first step.
    showTime(0);
    TweenValue(*this, 0.0, seconds, seconds, showTime).SetEase(Ease::Linear);
  }

 private:
  ProgressBar& progress_ = Child<ProgressBar>("Progress");
  Label& timeLeft_ = Child<Label>("TimeLeft");
};

}  // namespace

StandInAdNetwork::StandInAdNetwork(const StandInAdConfig& config, StandInNetwork& network, IDisposer& disposer)
    : config_(config), network_(network), disposer_(disposer) {
  disposer.Add(Disposable::Of(request_));
}

void StandInAdNetwork::Initialize(const std::string&, const std::string&) {
  Post(request_, [this] {
    isInitialized_ = true;
    Tell(AdNetworkEvent::Kind::Initialized);
  });
}

void StandInAdNetwork::LoadRewardedAd(const std::string& adUnit) {
  const auto answer = [this, adUnit] {
    // The mode is read when the answer is due, so a change during the wait still counts.
    if (Mode() == StandInAdMode::NoVideo) return Tell(AdNetworkEvent::Kind::LoadFailed, NoFillErrorCode);
    loadedUnit_ = adUnit;
    Tell(AdNetworkEvent::Kind::Loaded);
  };
  // The network is checked at every tick, and the first tick that finds it reachable answers. With
  // 2 seconds to load and a network that returns after 5, the answer comes at 6; until then there
  // is no failure event.
  Interval(config_.LoadSeconds).First([this] { return network_.CheckIfReachable(); }).Subscribe(request_, answer);
}

void StandInAdNetwork::ShowRewardedAd(const std::string& adUnit, const std::string&) {
  // Emptied before anything else, so every attempt uses up the loaded video, even one that fails
  // or never opens, and another load must follow. A different ad unit counts as not loaded.
  const bool wasLoaded = std::exchange(loadedUnit_, std::nullopt) == adUnit;
  if (Mode() == StandInAdMode::NeverOpens) return;
  Post(disposer_, [this, fails = !wasLoaded || Mode() == StandInAdMode::FailsToDisplay] {
    fails ? Tell(AdNetworkEvent::Kind::DisplayFailed, DisplayErrorCode) : ShowCard();
  });
}

void StandInAdNetwork::ShowCard() {
  VideoCardView& view = Instantiate<VideoCardView>("standins/video_card", Stage::Get().Persistent());
  view.GetNode().DestroyWith(disposer_);
  // The count runs on across videos and wraps around: three cards are shown as 0, 1, 2, 0.
  view.Play(config_.Cards.at(cardsShown_++ % config_.Cards.size()), config_.VideoSeconds, [this](bool watched) {
    // The reward is told before Hidden, so a listener that settles the video on Hidden already
    // knows of it. A card closed early sends Hidden alone.
    if (watched) Tell(AdNetworkEvent::Kind::RewardReceived);
    Tell(AdNetworkEvent::Kind::Hidden);
  });
  Tell(AdNetworkEvent::Kind::Displayed);
}

}  // namespace lw
