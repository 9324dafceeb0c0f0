#include "features/impossible_island/forge/ui/key_forge_entries.h"

#include <algorithm>

#include "domain/hud_resource_type.h"
#include "domain/mine_identifier.h"
#include "engine/core/process_wide.h"
#include "features/impossible_island/forge/ui/key_forge_config.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "map/model/hud_resource_methods.h"
#include "map/view/map_building.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_events.h"
#include "ui/hud/hud_view.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

struct KeySelectorCheat {
  bool AllUnlocked = false;
};

}  // namespace

KeyTypeUnlockRule::KeyTypeUnlockRule(const IMineIdentifierData& mines, IImpossibleMinesContainer* island,
                                     const IKeyForgeTutorialModel* tutorial)
    : mines_(mines), island_(island), tutorial_(tutorial) {}

bool& KeyTypeUnlockRule::CheatKeySelectorRequirements() {
  return ProcessWide<KeySelectorCheat>().AllUnlocked;
}

bool KeyTypeUnlockRule::IsUnlocked(KeyResourceType type) const {
  if (CheatKeySelectorRequirements() || type == KeyResourceType::Bronze) return true;
  if (!island_) return false;
  // Silver needs the first district done, gold the second: the last mine of the district before has a medal.
  const std::vector<int> district = mines_.GetImpossibleMinesForDistrictId(static_cast<int>(type) - 1);
  if (district.empty()) return false;
  const int last = *std::ranges::max_element(district);
  const auto& all = island_->Mines();
  const auto mine =
      std::ranges::find_if(all, [last](const IImpossibleMineModel* model) { return model->Id() == last; });
  return mine != all.end() && (*mine)->MedalsEarned().Value() > 0;
}

ReadOnlyProperty<bool> KeyTypeUnlockRule::ForgeArrow(KeyResourceType type) const {
  if (!tutorial_ || type != KeyResourceType::Bronze) return ReadOnlyProperty<bool>::Constant(false);
  return tutorial_->BuildingAndBronzeKeyTutorialActive();
}

ReadOnlyProperty<bool> KeyTypeUnlockRule::CollectArrow() const {
  return tutorial_ ? tutorial_->CollectButtonTutorialActive() : ReadOnlyProperty<bool>::Constant(false);
}

void KeyForgeEntry::Open(CloseToDestination destination) {
  if (!forge_.CanBeAccessedByThisClient().Value()) {
    errors_.ForgingContentNotSupportedByThisClient();
    return;
  }
  panel_.Open(destination);
  if (destination == CloseToDestination::Mine) forge_.VisitedKeyForgePanel();
}

KeyForgeBubbleController::KeyForgeBubbleController(HudBubble& bubble, IKeyForgeServerState& forge, KeyForgeEntry& entry,
                                                   const KeyForgeConfig& config, IDisposer& disposer) {
  bubble.SetVisible(false);
  forge.ShouldShowKeyForgeNotification().Subscribe(disposer, [&bubble](bool shown) { bubble.SetNotification(shown); });
  forge.RunningProcess().Subscribe(disposer,
                                   [this, &bubble, &config](const std::optional<IForgingProcessModel*>& process) {
                                     watch_.Clear();
                                     bubble.SetVisible(false);
                                     if (!process) return;
                                     IForgingProcessModel& running = **process;
                                     bubble.SetButtonImage(config.GetSprite(running.KeyType().Value()));
                                     running.RemainingSeconds()
                                         .Select([](std::int64_t left) { return left < 1; })
                                         .DistinctUntilChanged()
                                         .Subscribe(watch_, [&bubble](bool ready) { bubble.SetVisible(ready); });
                                   });
  bubble.Button().OnClickAsObservable().Subscribe(disposer, [&entry] {
    SoundService::PlaySfxButtonGeneral();
    entry.Open(CloseToDestination::Mine);
  });
}

void KeyForgeBuilding::Dress(MapBuildingView& view, IDisposer& owner) {
  Node* timerNode = view.GetNode().Find("Icon/Timer");
  Label* timer = timerNode ? timerNode->Get<Label>() : nullptr;
  if (island_) {
    island_->IsImpossibleIslandUnlocked().Subscribe(
        owner, [&view](bool unlocked) { view.SetIsPadlockIconVisible(!unlocked); });
  }
  if (tutorial_) {
    CombineLatest(tutorial_->BuildingAndBronzeKeyTutorialActive(), tutorial_->CollectButtonTutorialActive(),
                  [](bool forge, bool collect) { return forge || collect; })
        .Subscribe(owner, [&view](bool shown) { view.SetIsTutorialActive(shown); });
  }
  if (!timer) return;
  auto& lifecycle = Make<SerialDisposable>(owner);
  forge_.RunningProcess().Subscribe(owner, [timer, &lifecycle](const std::optional<IForgingProcessModel*>& process) {
    lifecycle.Clear();
    timer->GetNode().SetActive(process.has_value());
    if (!process) return;
    (*process)->RemainingSeconds().Subscribe(lifecycle, [timer](std::int64_t left) {
      timer->SetText(left < 1 ? ScriptLocalization::Done()
                              : ScriptLocalization::Get("Ready in") + " " +
                                    NumberFormatter::ConvertTimeToString(static_cast<double>(left)));
    });
  });
}

void KeyForgeBuilding::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  taps.Subscribe(owner, [this] {
    SoundService::PlaySfxButtonGeneral();
    entry_.Open(CloseToDestination::Map);
  });
}

KeyHudValueSource::KeyHudValueSource(IKeyCurrencyPersistence& keys, IDisposer& disposer) {
  for (const KeyResourceType type : EnumValues<KeyResourceType>()) {
    values_.push_back(keys.GetKeys(type)
                          .Select([](std::int64_t count) { return static_cast<double>(count); })
                          .ToReadOnlyProperty(disposer, static_cast<double>(keys.GetKeys(type).Value())));
  }
}

bool KeyHudValueSource::Counts(HudResourceType type) const {
  return type >= HudResourceType::KeyBronze && type <= HudResourceType::KeyGold;
}

ReadOnlyProperty<double> KeyHudValueSource::Value(HudResourceType type) const {
  return values_.at(static_cast<size_t>(static_cast<int>(type) - static_cast<int>(HudResourceType::KeyBronze)));
}

FeedbackVto KeyForgeFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::Get("YouReceived"),
          .Footer = ScriptLocalization::Get(config_.GetReceivedLocaKey(request_.KeyType)),
          .ItemSprite = config_.GetSprite(request_.KeyType)};
}

void KeyForgeFeedbackStrategy::ShowFeedback(Node& item) {
  PlayParticleAttractorAnimationEvent flight{.ParticleType = ParticleType::Other,
                                             .Particles = 1,
                                             .Sprite = config_.GetSprite(request_.KeyType),
                                             .Source = Handle<Node>(item)};
  bus_.Publish(flight);
}

FeedbackVto KeyForgeMeltingConfirmedFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::KeyForgeForgingFaster(),
          .Footer = ScriptLocalization::KeyForgeForgingTimeReduced(
              NumberFormatter::ConvertTimeToLongString(static_cast<double>(request_.Seconds))),
          .ItemSprite = Sprite::Named("icons/clock")};
}

void KeyForgeMeltingConfirmedFeedbackStrategy::ShowFeedback(Node& item) {
  SoundService::PlaySfxStartUnlockingBarrier();
  // One swarm per kind of boost, as many particles as units of it.
  std::vector<std::pair<std::string, int>> kinds;
  for (const std::string& sprite : request_.MeltedSprites) {
    const auto kind = std::ranges::find(kinds, sprite, &std::pair<std::string, int>::first);
    if (kind == kinds.end()) {
      kinds.emplace_back(sprite, 1);
    } else {
      ++kind->second;
    }
  }
  for (const auto& [sprite, count] : kinds) {
    PlayParticleAttractorAnimationEvent flight{.ParticleType = ParticleType::Other,
                                               .Particles = count,
                                               .Sprite = Sprite::Named(sprite),
                                               .Source = Handle<Node>(item),
                                               .Duration = config_.ParticleLifetime,
                                               .Spread = config_.ParticleSpread,
                                               .InitialSizeFactor = config_.ParticleSize};
    if (request_.Target) flight.Destination = Handle<Node>(*request_.Target);
    bus_.Publish(flight);
  }
}

void KeyForgeMeltingConfirmedFeedbackStrategy::CloseFeedback() {
  if (Action closed = std::exchange(request_.OnPopupClosed, {})) closed();
}

}  // namespace lw
