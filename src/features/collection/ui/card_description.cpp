/*
 * Fills the description area of the collection panel for one card at a time and keeps it current.
 * A command or a change of tab leads to Show, which drops the previous card's subscriptions, sets
 * the fixed look once and then subscribes to the values that grow. Those subscriptions live in
 * lifecycle_, while the ones made in the constructor live as long as the disposer passed in. The
 * selection effect runs apart from this, on its own selection_, and takes its colour from the card
 * shown last.
 */
#include "engine/tween/node_tweens.h"
#include "features/collection/collection_events.h"
#include "features/collection/ui/card_grid.h"
#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/collection_ui_events.h"
#include "features/collection/ui/collection_view.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "mine/economy/mine_resources.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// The card group jumps to this scale on selection and eases back to 1.
constexpr float SelectionScale = 1.1f;
constexpr double SelectionSeconds = 0.5;

}  // namespace

CollectibleDescriptionController::CollectibleDescriptionController(
    CollectionView& panel, ICollectionTabModel& tabs, ICollectiblePool& pool, const CollectionConfig& config,
    IMineIdentifierData& mines, const ContinentResourceEntity& continent, IEventBus& bus, IDisposer& disposer)
    : panel_(panel), config_(config), mines_(mines), continent_(continent) {
  bus.OnEvent<ChangeCollectibleDescriptionCommand>().Subscribe(
      disposer, [this](const ChangeCollectibleDescriptionCommand& command) { Show(command.Collectible); });
  // A tab change while the panel is hidden leaves the description as it is.
  tabs.CurrentActiveTab().Subscribe(disposer, [this, &pool](CollectibleType area) {
    if (panel_.Visible()) Show(&pool.GetActiveCollectible(area));
  });
  // Only plays the effect and does not change the card, so the description must already show the
  // selected card for the tint to match its rarity.
  bus.OnEvent<CollectibleSelectedEvent>().Subscribe(disposer, [this] { PlaySelection(); });
}

void CollectibleDescriptionController::Show(ICollectible* card) {
  // Comes before anything else, or the previous card's level and parts would go on writing into
  // the same view. With a null card this is all that happens to the display: the last look stays,
  // but no longer follows its card.
  lifecycle_.Clear();
  shown_ = card;
  if (!card) return;
  ShowLook(*card);
  FollowProgress(*card);
}

// The card, its animated picture in its area, its flavour and its rarity.
void CollectibleDescriptionController::ShowLook(ICollectible& card) {
  CollectibleDescriptionView& view = panel_.Description;
  const CollectibleIdentifier identifier = card.Identifier();
  view.Card.SetSprite(config_.GetSprite(identifier));
  // Also the source for the rarity text and the selection tint, which read the colour back from
  // the card view; it has to be set before them.
  view.Card.SetRarityColor(config_.GetColor(card.Rarity()));
  view.Card.SetClicked(false);
  view.Card.HideSecondaryEffect();
  view.AnimatedIcon.SetSkeletonData(config_.GetSkeletonData(card.Type(), card.SkeletonId()));
  view.AnimatedIcon.SetAnimation(CollectionConfig::GetSkinName(card.Rarity(), card.Variant()),
                                 CollectionConfig::GetStartingAnimationName(card.Type(), card.Rarity()));
  view.AnimatedIcon.ShowArea(card.Type());
  // Cabin and frame fall back separately, so a card with a cabin but no frame of its own gets its
  // cabin inside the continent's frame.
  if (card.Type() == CollectibleType::Elevator) {
    // A card without a cabin of its own rides in the open mine's, as on the elevator itself.
    view.AnimatedIcon.SetElevatorSprite(
        config_.GetCarSpriteForCollectible(card.Rarity(), card.Variant()).value_or(continent_.ElevatorBackground),
        config_.GetFrameSpriteForCollectible(card.Rarity(), card.Variant()).value_or(continent_.ElevatorFrame));
  }
  view.FlavourText.SetText(config_.GetLocalizedCollectibleFlavourText(identifier));
  view.RarityText.SetText(GetLocalizedRarityName(card.Rarity()));
  view.RarityText.SetColor(view.Card.RarityColor());
}

// The level, the parts to the next one and the boosts, as they grow.
void CollectibleDescriptionController::FollowProgress(ICollectible& card) {
  CollectibleDescriptionView& view = panel_.Description;
  // Level and parts are combined because neither settles the state alone. Level 0 with 3 parts is
  // discovered and shows the unlock image; level 2 with 0 parts is discovered without it; level 0
  // with 0 parts is undiscovered and hides the animated picture.
  CombineLatest(card.Level(), card.Parts(), [](int level, std::int64_t parts) {
    return std::pair{level, parts};
  }).Subscribe(lifecycle_, [&view](std::pair<int, std::int64_t> state) {
    const auto [level, parts] = state;
    const bool discovered = parts > 0 || level > 0;
    view.Card.SetDiscovered(discovered);
    view.Card.SetLevel(level);
    view.UnlockImage.SetActive(parts != 0 && level == 0);
    view.AnimatedIcon.SetActive(discovered);
  });
  CombineLatest(card.Parts(), card.RequiredPartsForNextLevelUp(), [](std::int64_t parts, std::int64_t required) {
    return std::pair{parts, required};
  }).Subscribe(lifecycle_, [&view](std::pair<std::int64_t, std::int64_t> progress) {
    view.Card.SetProgress(progress.first, progress.second);
  });
  // Looked up once per card and copied into the callback, which outlives this method.
  const std::string name = config_.GetLocalizedCollectibleName(card.Identifier());
  card.Level().Subscribe(lifecycle_, [&view, name](int level) {
    // Below level 1 the title is the bare name; at level 3 the level word and the number 3 follow
    // it.
    const std::string levelPart = level < 1 ? "" : ScriptLocalization::Get("Level") + " " + std::to_string(level);
    view.CurrentLevelText.SetText(levelPart.empty() ? name : name + " " + levelPart);
  });
  // ShowBoosts reads both the factor and the level, so a change of either redraws the texts. The
  // callbacks hold a reference to the card, which must therefore outlive its subscriptions in
  // lifecycle_.
  card.ProductionFactor().Subscribe(lifecycle_, [this, &card](double) { ShowBoosts(card); });
  card.Level().Subscribe(lifecycle_, [this, &card](int) { ShowBoosts(card); });
}

// Redraws the whole boost area from the card's current values. The view is reused from card to
// card, so both branches set the multiplier image, its placeholder and the factor text's
// visibility; a node switched in just one of them would keep the state of the card before.
void CollectibleDescriptionController::ShowBoosts(ICollectible& card) {
  CollectibleDescriptionView& view = panel_.Description;
  const bool hasSecondary = card.SecondaryEffect() != CollectibleSecondaryEffect::NoEffect;
  view.SecondaryEffect.SetShown(hasSecondary);
  if (hasSecondary) {
    view.SecondaryEffect.Picture.SetSprite(
        config_.GetSecondaryEffectSprite(card.SecondaryEffect(), card.SecondaryEffectTargetId(), mines_));
  }
  // Stays empty without a secondary effect; the lines that use it are guarded by the same flag.
  const std::string target = hasSecondary ? config_.GetSecondaryEffectTargetString(
                                                card.SecondaryEffect(), card.SecondaryEffectTargetId(), mines_)
                                          : std::string();
  // From level 1 the texts give actual factors. Below that, the code after this block names only
  // what the card would boost and puts the placeholder where the multiplier would be.
  if (card.Level().Value() >= 1) {
    const std::string factor = NumberFormatter::MinifyIncomeFactor(card.ProductionFactor().Value());
    view.FactorDescriptionText.SetText(FormatTexts(config_.GetDescription(card.Type()), {factor}));
    view.MultiplierImage.SetActive(true);
    view.MultiplierPlaceholder.SetActive(false);
    view.IconFactorText.GetNode().SetActive(true);
    view.IconFactorText.SetText(NumberFormatter::Factor(card.ProductionFactor().Value()));
    if (hasSecondary) {
      view.SecondaryEffect.Text.SetText(ScriptLocalization::Get(
          "x{0} {1} Income", NumberFormatter::MinifyIncomeFactor(card.SecondaryEffectFactor().Value()), target));
    }
    return;
  }
  view.FactorDescriptionText.SetText(ScriptLocalization::Get("Boost:") + " " +
                                     config_.GetLocalizedGroupNameWithTransportation(card.Type()));
  view.IconFactorText.GetNode().SetActive(false);
  view.MultiplierImage.SetActive(false);
  view.MultiplierPlaceholder.SetActive(true);
  if (hasSecondary) view.SecondaryEffect.Text.SetText(ScriptLocalization::Get("Boost:") + " " + target);
}

void CollectibleDescriptionController::PlaySelection() {
  CollectibleDescriptionView& view = panel_.Description;
  // A selection that still plays ends where it would have ended, and this one starts from there.
  selection_.Clear();
  // Scale, colour and opacity are set outright, so the effect starts from the same values even
  // when it cuts into an earlier one.
  view.CardGroup.SetScale(SelectionScale);
  view.TintOverlay.SetColor(view.Card.RarityColor());
  view.TintOverlay.GetNode().SetAlpha(1);
  Sequence selection = TweenSequence(selection_);
  // Join starts the shrink together with the fade instead of after it, so the whole effect takes
  // 0.5 s and not 1 s.
  selection.Append(TweenFade(selection, view.TintOverlay.GetNode(), 0, SelectionSeconds).SetEase(Ease::OutSine))
      .Join(TweenScale(selection, view.CardGroup, 1.0f, SelectionSeconds).SetEase(Ease::OutSine));
}

}  // namespace lw
