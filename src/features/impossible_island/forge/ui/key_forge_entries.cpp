/*
 * Connects the state of the key forge to what the player sees: the HUD bubble, the map building,
 * the key counters and the feedback popups. Bubble clicks and building taps go through one entry,
 * which checks access before it opens the panel. Bubble and building timer both follow the running
 * process and swap their countdown subscription when it changes. The popup strategies turn a
 * request into texts and then into particle flights on the event bus; for a melting, the flight
 * waits for a clock animation, and closing the popup gives its pooled view back.
 */
#include "features/impossible_island/forge/ui/key_forge_entries.h"

#include <algorithm>

#include "domain/hud_resource_type.h"
#include "domain/mine_identifier.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "features/impossible_island/forge/ui/key_forge_config.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "map/model/hud_resource_methods.h"
#include "map/view/map_building.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/feedback_strategies.h"
#include "ui/feedback/particle_events.h"
#include "ui/hud/hud_view.h"
#include "utility/collections/comparers.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

// Island and tutorial may be null: without an island only bronze is unlocked, unless the cheat is
// on, and without a tutorial no arrow shows.
KeyTypeUnlockRule::KeyTypeUnlockRule(const IMineIdentifierData& mines, IImpossibleMinesContainer* island,
                                     const IKeyForgeTutorialModel* tutorial)
    : mines_(mines), island_(island), tutorial_(tutorial) {}

// Returns a reference, so a caller can switch the override as well as read it. It is static and
// thus shared by every rule object.
bool& KeyTypeUnlockRule::CheatKeySelectorRequirements() {
  return KeySelectorCheat::RequirementsOverridden();
}

bool KeyTypeUnlockRule::IsUnlocked(KeyResourceType type) const {
  if (CheatKeySelectorRequirements() || type == KeyResourceType::Bronze) return true;
  if (!island_) return false;
  // Silver needs the first district done, gold the second: the last mine of the district before has a medal.
  const std::vector<int> district = mines_.GetImpossibleMinesForDistrictId(static_cast<int>(type) - 1);
  // An empty district keeps the key locked, and the return also guards the dereference of the
  // maximum below.
  if (district.empty()) return false;
  // The last mine is the one with the highest id, whatever the order of the list: {7, 9, 8} gives
  // 9.
  const int last = *std::ranges::max_element(district);
  const auto& all = island_->Mines();
  const auto mine =
      std::ranges::find_if(all, [last](const IImpossibleMineModel* model) { return model->Id() == last; });
  // A mine that the island does not list counts as not done, so the key stays locked.
  return mine != all.end() && (*mine)->MedalsEarned().Value() > 0;
}

ReadOnlyProperty<bool> KeyTypeUnlockRule::ForgeArrow(KeyResourceType type) const {
  if (!tutorial_ || type != KeyResourceType::Bronze) return ReadOnlyProperty<bool>::Constant(false);
  return tutorial_->BuildingAndBronzeKeyTutorialActive();
}

ReadOnlyProperty<bool> KeyTypeUnlockRule::CollectArrow() const {
  return tutorial_ ? tutorial_->CollectButtonTutorialActive() : ReadOnlyProperty<bool>::Constant(false);
}

// A refused client gets the error and nothing else: no panel opens and no visit is recorded. Only
// the way in from the mine records a visit; a tap on the map building does not.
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
                                     // The old countdown is dropped before anything else, so a
                                     // process that has ended or been replaced can no longer show
                                     // the bubble.
                                     watch_.Clear();
                                     bubble.SetVisible(false);
                                     if (!process) return;
                                     IForgingProcessModel& running = **process;
                                     bubble.SetButtonImage(config.GetSprite(running.KeyType().Value()));
                                     // The bubble reacts to the change, not to each tick: 3, 2, 1,
                                     // 0 seconds left become false, false, false, true, of which
                                     // only the first false and the true pass.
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

// Each part is optional and wired by itself. The padlock and the tutorial mark come before the
// check for the timer label, so a building without that label still gets both.
void KeyForgeBuilding::Dress(MapBuildingView& view, IDisposer& owner) {
  Node* timerNode = view.GetNode().Find("Icon/Zoom/Timer");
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
  // Holds the countdown of the current process alone. It is made under the same owner as the
  // subscription that captures it by reference, and is emptied on each change so that two
  // countdowns never write to one label.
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

// The values are stored in the order of the key kinds and read back by their offset from
// KeyBronze, so both enums must list the kinds in the same order.
KeyHudValueSource::KeyHudValueSource(IKeyCurrencyPersistence& keys, IDisposer& disposer) {
  for (const KeyResourceType type : EnumValues<KeyResourceType>()) {
    values_.push_back(keys.GetKeys(type)
                          .Select([](std::int64_t count) { return static_cast<double>(count); })
                          .ToReadOnlyProperty(disposer, static_cast<double>(keys.GetKeys(type).Value())));
  }
}

// The comparison needs the key entries of HudResourceType to stand next to each other, with bronze
// first and gold last.
bool KeyHudValueSource::Counts(HudResourceType type) const {
  return type >= HudResourceType::KeyBronze && type <= HudResourceType::KeyGold;
}

// Meant for types that Counts accepts. For another type, at() throws: an offset below 0 becomes a
// huge index in the cast.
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

// The cut comes before the grouping, so the limit is on boosts and not on swarms, and the highest
// factors survive it. Factors 2, 5, 2, 3 with a limit of 3 leave 5, 3, 2 and give three swarms of
// one; with a limit of 4 the last swarm has two. The list is taken by value, so sorting leaves the
// caller's request as it was.
std::vector<std::pair<std::string, int>> MeltedBoostSwarms(std::vector<MeltedBoost> melted, std::size_t shown) {
  std::ranges::stable_sort(melted, std::ranges::greater{}, &MeltedBoost::Factor);
  if (melted.size() > shown) melted.resize(shown);
  // Factors a rounding apart are one kind: each boost flies once.
  std::vector<double> factors;
  for (const MeltedBoost& boost : melted) {
    const auto near = [&boost](double factor) { return DoubleComparer::AlmostEqual(factor, boost.Factor); };
    if (std::ranges::none_of(factors, near)) factors.push_back(boost.Factor);
  }
  std::vector<std::pair<std::string, int>> swarms;
  for (const double factor : factors) {
    const auto alike = [factor](const MeltedBoost& boost) { return DoubleComparer::AlmostEqual(boost.Factor, factor); };
    // A swarm has one sprite, that of its first boost in sorted order, even if others in the group
    // carry a different one.
    swarms.emplace_back(std::ranges::find_if(melted, alike)->Sprite,
                        static_cast<int>(std::ranges::count_if(melted, alike)));
  }
  return swarms;
}

// A view from the pool still has the pose in which its last clock stopped, so face, hand and flash
// are put back to rest.
void KeyForgeMeltingConfirmedPopupView::ResetView() {
  Face.GetNode().SetScale(1);
  Face.GetNode().SetPosition({});
  Hand.GetNode().SetRotation(0);
  Flash.GetNode().SetAlpha(0);
}

FeedbackVto KeyForgeMeltingConfirmedFeedbackStrategy::GetFeedbackVto() const {
  return {.Header = ScriptLocalization::KeyForgeForgingFaster(),
          .Footer = ScriptLocalization::KeyForgeForgingTimeReduced(
              NumberFormatter::ConvertTimeToLongString(static_cast<double>(request_.Seconds)))};
}

void KeyForgeMeltingConfirmedFeedbackStrategy::ShowFeedback(Node& item) {
  KeyForgeMeltingConfirmedPopupView& view = views_.Spawn(item);
  view_ = view;
  // Has to come before PlayClock, which computes the hand's target from its current rotation: from
  // 0 it turns to -1080.
  view.ResetView();
  PlayClock(view);
  SoundService::PlaySfxStartUnlockingBarrier();
}

// Builds one sequence. The hand turns while the face grows and shakes, then the particles leave as
// the flash rises, the flash fades, and the face punches. With the default config the steps last
// 2.5, 0.15, 0.15 and 0.3 seconds, 3.1 in all.
void KeyForgeMeltingConfirmedFeedbackStrategy::PlayClock(KeyForgeMeltingConfirmedPopupView& view) {
  Node& face = view.Face.GetNode();
  Node& hand = view.Hand.GetNode();
  Node& flash = view.Flash.GetNode();
  const double turn = config_.MeltingHandleTurnDuration;
  const double ramp = config_.MeltingFlashRampUpDuration;
  const auto setFlash = [&flash](double alpha) { flash.SetAlpha(static_cast<float>(alpha)); };
  // Set before the sequence is built, so that the face has something to grow from: 0.2 up to its
  // full size of 1.
  face.SetScale(0.2f);
  Sequence clock = TweenSequence(view);
  clock_ = clock;
  clock.Append(TweenRotate(clock, hand, hand.Rotation() - 1080, turn))
      .Join(TweenScale(clock, face, 1.0f, turn))
      .Join(TweenShakePosition(clock, face, 10, turn, {.Vibrato = 200, .Randomness = 90, .FadeOut = true}));
  clock.SetEase(Ease::OutCubic);
  clock.AppendCallback([this, &view] { ReleaseParticles(view.GetNode()); })
      .Join(TweenValue(clock, 0.0, 1.0, ramp, setFlash))
      .Append(TweenValue(clock, 1.0, 0.0, ramp, setFlash))
      .Append(TweenPunchScale(clock, face, config_.MeltingPunchScale, config_.MeltingPunchDuration,
                              {.Vibrato = 10, .Elasticity = 1}));
}

void KeyForgeMeltingConfirmedFeedbackStrategy::ReleaseParticles(Node& source) {
  // A negative limit is raised to 0 before the cast; as an unsigned size it would turn into a huge
  // number and lift the limit. With 0 no particles fly.
  const auto shown = static_cast<std::size_t>(std::max(config_.MeltingMaxDisplayedItems, 0));
  for (const auto& [sprite, count] : MeltedBoostSwarms(request_.Melted, shown)) {
    PlayParticleAttractorAnimationEvent flight{.ParticleType = ParticleType::Other,
                                               .Particles = count,
                                               .Sprite = Sprite::Named(sprite),
                                               .Source = Handle<Node>(source),
                                               .Duration = config_.ParticleLifetime,
                                               .Spread = config_.ParticleSpread,
                                               .InitialSizeFactor = config_.ParticleSize};
    // The target is optional; without one the event goes out with its destination unset.
    if (request_.Target) flight.Destination = Handle<Node>(*request_.Target);
    bus_.Publish(flight);
  }
}

void KeyForgeMeltingConfirmedFeedbackStrategy::CloseFeedback() {
  // The callback is taken out of the request before it runs, so a second close, even one made from
  // inside the callback, does not run it again.
  if (Action closed = std::exchange(request_.OnPopupClosed, {})) closed();
  // Without a view there is no clock to stop and nothing to give back.
  if (!view_) return;
  // The clock stops where it stands once its view is back in the pool, ready for the next melting.
  const Disposable lease = views_.Store().LeaseOf(*view_);
  // Lease and clock are captured as copies, so the release can run after the shrink without
  // reading this object's members.
  const Action release = [lease, clock = clock_] {
    clock.Kill();
    lease.Dispose();
  };
  // A view that is not running gets no shrink animation and is released at once.
  if (!view_->IsRunning()) return release();
  // The release hangs on the kill of the tween and not on its completion, so a shrink that is cut
  // short still gives the view back.
  TweenScale(*view_, view_->GetNode(), 0.0f, feedback_.ItemDespawnTime).OnKill(release);
}

}  // namespace lw
