#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/container/inject.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/view.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/impossible_island/forge/ui/key_forge_panel.h"
#include "framework/views/view_pool.h"
#include "map/view/map_interfaces.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/hud/resource_hud_interfaces.h"

namespace lw {

struct GenericFeedbackConfig;
class HudBubble;
class IEventBus;
class IImpossibleIslandUnlockModel;
class IImpossibleMinesContainer;
class IKeyForgeTutorialModel;
class IMineIdentifierData;
struct KeyForgeConfig;

// Which keys the forge offers: bronze always, silver once the last mine of the island's first district has a medal,
// gold once that of the second has. Before the island is there, bronze alone.
class KeyTypeUnlockRule final {
 public:
  LW_INJECT(KeyTypeUnlockRule(const IMineIdentifierData& mines, IImpossibleMinesContainer* island,
                              const IKeyForgeTutorialModel* tutorial));

  bool IsUnlocked(KeyResourceType type) const;
  // The tutorial's arrows: on the bronze key while the first is to be forged, on the collect button while it waits.
  ReadOnlyProperty<bool> ForgeArrow(KeyResourceType type) const;
  ReadOnlyProperty<bool> CollectArrow() const;

  // For the developer tools: every key counts as unlocked.
  static bool& CheatKeySelectorRequirements();

 private:
  const IMineIdentifierData& mines_;
  IImpossibleMinesContainer* island_;
  const IKeyForgeTutorialModel* tutorial_;
};

// Opens the forge from the HUD and the map, or says why it cannot.
class KeyForgeEntry final {
 public:
  LW_INJECT(KeyForgeEntry(IKeyForgeServerState& forge, IKeyForgeErrorService& errors, KeyForgePanelController& panel))
      : forge_(forge), errors_(errors), panel_(panel) {}

  void Open(CloseToDestination destination);

 private:
  IKeyForgeServerState& forge_;
  IKeyForgeErrorService& errors_;
  KeyForgePanelController& panel_;
};

// The HUD's bubble of a key that is done: it shows the key until it is collected, with a dot until the forge has been
// visited once.
class KeyForgeBubbleController final {
 public:
  LW_INJECT(KeyForgeBubbleController(HudBubble& bubble, IKeyForgeServerState& forge, KeyForgeEntry& entry,
                                     const KeyForgeConfig& config, IDisposer& disposer));

 private:
  SerialDisposable watch_;
};

// The forge on the map, by the island: its timer while a key is forged, "Done" once it is, and its lock until the
// island is bought.
class KeyForgeBuilding final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(KeyForgeBuilding(IKeyForgeServerState& forge, KeyForgeEntry& entry, IImpossibleIslandUnlockModel* island,
                             const IKeyForgeTutorialModel* tutorial))
      : forge_(forge), entry_(entry), island_(island), tutorial_(tutorial) {}

  std::string_view NodeName() const override { return "KeyForge"; }
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

 private:
  IKeyForgeServerState& forge_;
  KeyForgeEntry& entry_;
  IImpossibleIslandUnlockModel* island_;
  const IKeyForgeTutorialModel* tutorial_;
};

// The keys' counters of the resource bars.
class KeyHudValueSource final : public Implements<IResourceHudValueSource> {
 public:
  LW_INJECT(KeyHudValueSource(IKeyCurrencyPersistence& keys, IDisposer& disposer));

  bool Counts(HudResourceType type) const override;
  ReadOnlyProperty<double> Value(HudResourceType type) const override;

 private:
  std::vector<ReadOnlyProperty<double>> values_;
};

// "You received:" a forged key, which flies to its counter.
class KeyForgeFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(KeyForgeFeedbackStrategy(KeyForgeFeedback request, const KeyForgeConfig& config, IEventBus& bus))
      : request_(request), config_(config), bus_(bus) {}

  FeedbackVto GetFeedbackVto() const override;
  void ShowFeedback(Node& item) override;

 private:
  KeyForgeFeedback request_;
  const KeyForgeConfig& config_;
  IEventBus& bus_;
};

// The swarms of a melting's particles: of the `shown` strongest boosts, one per factor, strongest first, with the
// picture of its first boost and as many particles as boosts of about that factor.
std::vector<std::pair<std::string, int>> MeltedBoostSwarms(std::vector<MeltedBoost> melted, std::size_t shown);

// content/views/key_forge/melting_clock.xml: the clock of the melting popup, with its racing hand and its flash.
class KeyForgeMeltingConfirmedPopupView final : public View, public IPooledView {
 public:
  void ResetView() override;

  Image& Face = Child<Image>("Face");
  Image& Hand = Child<Image>("Hand");
  Image& Flash = Child<Image>("Flash");
};

// "The forge is roaring!": the clock grows and shakes while its hand turns three times, a flash lights up as the
// melted boosts fly into the fire, and the face ends with a punch. When the popup moves on, the forge shows its new
// time.
class KeyForgeMeltingConfirmedFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(KeyForgeMeltingConfirmedFeedbackStrategy(KeyForgeMeltingFeedback request, const KeyForgeConfig& config,
                                                     const GenericFeedbackConfig& feedback,
                                                     IViewPool<KeyForgeMeltingConfirmedPopupView>& views,
                                                     IEventBus& bus))
      : request_(std::move(request)), config_(config), feedback_(feedback), views_(views), bus_(bus) {}

  FeedbackVto GetFeedbackVto() const override;
  void ShowFeedback(Node& item) override;
  void CloseFeedback() override;

 private:
  void PlayClock(KeyForgeMeltingConfirmedPopupView& view);
  void ReleaseParticles(Node& source);

  KeyForgeMeltingFeedback request_;
  const KeyForgeConfig& config_;
  const GenericFeedbackConfig& feedback_;
  IViewPool<KeyForgeMeltingConfirmedPopupView>& views_;
  IEventBus& bus_;
  Handle<KeyForgeMeltingConfirmedPopupView> view_;
  Tween clock_;
};

}  // namespace lw
