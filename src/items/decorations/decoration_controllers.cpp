/*
 * Connects the decoration models to what the player sees: the decoration in use at the warehouse,
 * the tiles of the selection panel and the large preview in it. The controllers react to
 * subscriptions and draw through DecorationBuilder, which ties each view it makes to the lifetime
 * it is given. Clearing that lifetime removes the old preview before the next is built. A tap at
 * the warehouse publishes the command that opens the panel, a tap on a tile goes to its model, and
 * a change of the selection leads to ShowSelected.
 */
#include "items/decorations/decoration_controllers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "items/decorations/decorations_events.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {

void DecorationBuilder::Build(const IDecorationConfigEntry& entry, Node& parent, IDisposer& owner) {
  switch (entry.Kind()) {
    case CosmeticType::None: return;
    case CosmeticType::Flag: {
      SceneWarehouseFlagView& flag = flags_.Instantiate(parent);
      flag.Show(entry);
      flag.GetNode().DestroyWith(owner);
      return;
    }
    case CosmeticType::Static: {
      StaticDecorationView& ornament = ornaments_.Instantiate(parent);
      ornament.Show(entry);
      ornament.GetNode().DestroyWith(owner);
      return;
    }
  }
  // Reached only by a value that no case names. With no default in the switch, a compiler can warn
  // when a new kind lacks its case.
  throw ArgumentOutOfRangeError(Format("Decoration {0} is of no kind the game knows", entry.DecorationId()));
}

WarehouseDecorationsController::WarehouseDecorationsController(WarehouseDecorationsView& view,
                                                               IDecorationSelectionModel& selection,
                                                               IDecorationsConfig& config,
                                                               IDecorationTutorialModel& tutorial,
                                                               DecorationBuilder& builder) {
  // The tap leads somewhere only once the decorations are open to the player: until then there is no button.
  tutorial.IsFeatureUnlocked().Subscribe(Disposer(),
                                         [&view](bool unlocked) { view.SetDecorationButtonActive(unlocked); });
  // The value is read again at the moment of the tap, so the command goes out only while the
  // feature is unlocked, whatever the button shows.
  view.DecorationButton.OnClick().Subscribe(Disposer(), [this, &tutorial] {
    if (tutorial.IsFeatureUnlocked().Value()) Publish<OpenDecorationsInventoryPanelCommand>();
  });
  selection.Active().Subscribe(Disposer(), [this, &view, &config, &builder](int id) {
    // The old decoration goes before the lookup, so an id without an entry leaves the place empty
    // instead of showing the former one.
    shown_.Clear();
    const IDecorationConfigEntry* entry = config.GetDecorationData(id);
    if (!entry)
      throw ContentError("config/decorations.json", 0, Format("Decorations config for ID {0} is not set up yet.", id));
    builder.Build(*entry, view.Decoration, shown_);
  });
}

// The constructor does all the work and the object keeps no state. The subscriptions belong to the
// given disposer and hold references, so the tile, the models and the config must outlive it.
DecorationTileController::DecorationTileController(DecorationTileView& tile, WarehouseDecorationModel& model,
                                                   IDecorationSelectionModel& selection,
                                                   const IDecorationsConfig& config, IDecorationTutorialModel& tutorial,
                                                   DecorationBuilder& builder, IDisposer& disposer) {
  builder.Build(model.Entry(), tile.Preview, disposer);
  tile.Button.OnClick().Subscribe(disposer, [&model] { model.OnSelected(); });
  model.IsUnlocked().Subscribe(disposer, [&tile](bool unlocked) { tile.SetLocked(!unlocked); });
  model.IsNew().Subscribe(disposer, [&tile](bool isNew) { tile.SetNewNotificationVisible(isNew); });
  tile.TutorialArrow.SetActive(false);
  // The tiles of all other decorations stop here and keep their arrow off.
  if (model.Id() != config.TutorialDecorationId()) return;
  // All three conditions must hold. If the tutorial decoration is 7 and the default is 1, the
  // arrow shows on tile 7 while 1 is selected, and goes once the player selects 7.
  const auto update = [&tile, &model, &selection, &tutorial, &config] {
    tile.TutorialArrow.SetActive(tutorial.IsTutorialActive().Value() && model.IsUnlocked().Value() &&
                                 selection.Selected().Value() == config.DefaultDecorationId());
  };
  // Each of the three values can change alone, so each one runs the whole test again.
  tutorial.IsTutorialActive().Subscribe(disposer, update);
  model.IsUnlocked().Subscribe(disposer, update);
  selection.Selected().Subscribe(disposer, update);
}

DecorationSelectionPanelController::DecorationSelectionPanelController(
    ViewMaker<DecorationSelectionPanelView> createView, IDecorationData& data, IDecorationsConfig& config,
    DecorationModelPool& models, IDecorationSelectionModel& selection, IDecorationTutorialModel& tutorial,
    DecorationPurchase& purchase, IConsumableItemModelPool& items, IViewFactory<DecorationTileView>& tiles,
    DecorationBuilder& builder)
    : LegacyLazyPanelController(createView, ClosedView::Released),
      data_(data),
      config_(config),
      models_(models),
      selection_(selection),
      tutorial_(tutorial),
      purchase_(purchase),
      items_(items),
      tiles_(tiles),
      builder_(builder) {
  // No view is touched at construction; what needs one waits for InitializeView.
  Subscribe<OpenDecorationsInventoryPanelCommand>([this] { OpenPanel(); });
}

void DecorationSelectionPanelController::InitializeView() {
  DecorationSelectionPanelView& view = Panel();
  // The shown decoration's preview goes first, while the tiles and the view are whole.
  ViewDisposer().OnDisposal([this] { selected_.Clear(); });
  for (const int id : data_.GetIds()) {
    WarehouseDecorationModel* model = models_.Get(id);
    // An id without a model or with a disabled entry gets no tile and no place in tileViews_. The
    // lookups below therefore take a missing id as not shown, not as an error.
    if (!model || !model->Entry().IsEnabled()) continue;
    DecorationTileView& tile = tiles_.Instantiate(view.Tiles);
    tile.GetNode().DestroyWith(ViewDisposer());
    tileViews_.emplace(id, &tile);
    Make<DecorationTileController>(ViewDisposer(), tile, *model, selection_, config_, tutorial_, builder_,
                                   ViewDisposer());
  }
  // The loop above has to come first: this handler and ShowSelected both look the id up in
  // tileViews_. A single check mark moves from tile to tile, and is hidden when the decoration in
  // use has no tile.
  selection_.Active().Subscribe(ViewDisposer(), [this, &view](int id) {
    const auto tile = tileViews_.find(id);
    if (tile == tileViews_.end()) return view.CheckMark.SetActive(false);
    view.CheckMark.SetParent(tile->second->Button.GetNode());
    view.CheckMark.SetActive(true);
  });
  selection_.Selected().Subscribe(ViewDisposer(), [this](int id) { ShowSelected(id); });
  view.EquipButton.OnClick().Subscribe(ViewDisposer(), [this] { selection_.ConfirmChoice(); });
  // Taking a decoration off means putting the default one in use. The id is set first, because
  // ConfirmChoice takes none.
  view.UnequipButton.OnClick().Subscribe(ViewDisposer(), [this] {
    selection_.SetDecoration(config_.DefaultDecorationId());
    selection_.ConfirmChoice();
  });
}

// The map holds bare pointers to tiles that end with the view. It must be emptied, since emplace
// keeps an existing key and a leftover entry would still point at the old tile.
void DecorationSelectionPanelController::OnViewReleased() {
  tileViews_.clear();
}

// An id without a tile returns before anything is cleared, so the former selection stays on
// display. Past that check the model can be dereferenced, as a tile is made only for an id whose
// model was found.
void DecorationSelectionPanelController::ShowSelected(int id) {
  const auto tile = tileViews_.find(id);
  if (tile == tileViews_.end()) return;
  WarehouseDecorationModel& model = *models_.Get(id);
  DecorationSelectionPanelView& view = Panel();
  // Ends the former preview and the subscriptions made for it. Without this, a tap on the buy
  // button would also run the handler of an earlier selection.
  selected_.Clear();
  view.SelectionGlow.SetParent(tile->second->Button.GetNode());
  view.SelectionGlow.SetSiblingIndex(0);
  view.SelectionGlow.SetActive(true);
  view.Name.SetText(model.Name());
  // Only ornaments use the static anchor. Kind None gets the flag anchor, but the builder makes
  // nothing for it.
  builder_.Build(model.Entry(), model.Entry().Kind() == CosmeticType::Static ? view.StaticAnchor : view.FlagAnchor,
                 selected_);
  // The text is made anew with the lock, because its header colour depends on the lock state at
  // the time of the call.
  model.IsUnlocked().Subscribe(selected_, [this, &view, &model](bool unlocked) {
    view.Lock.SetActive(!unlocked);
    view.UnlockText.SetText(GetUnlockConditions(model, items_));
  });
  model.State().Subscribe(selected_, [&view](DecorationState state) {
    // The cheat changes only this local copy, and so only what the view displays. The model's
    // state stays Unavailable, and the arrow below reads the model.
    if (state == DecorationState::Unavailable && DecorationPersistence::CheatAllFlagsUnlocked())
      state = DecorationState::Available;
    // The view receives a bare number, so the values of DecorationState must stay in step with
    // what the view expects.
    view.SetState(static_cast<int>(state));
  });
  // While the tutorial runs, its arrow points at the button that puts an owned decoration in use.
  const auto arrow = [this, &view, &model] {
    view.TutorialArrow.SetActive(tutorial_.IsTutorialActive().Value() &&
                                 model.State().Value() == DecorationState::Available);
  };
  model.State().Subscribe(selected_, arrow);
  tutorial_.IsTutorialActive().Subscribe(selected_, arrow);
  // An offer wins over a price in super cash: a nonzero offer id opens the offer and skips the
  // rest. With neither an offer nor a super cash item, the buy button gets no handler.
  if (model.OfferId() != 0) {
    view.BuyText.SetText(ScriptLocalization::Get("Buy"));
    view.BuyButton.OnClick().Subscribe(selected_, [this, offer = model.OfferId()] { purchase_.OpenOffer(offer); });
    return;
  }
  if (!model.UnlockableWithSuperCash()) return;
  IConsumableItem* item = items_.GetConsumableItem(model.ConsumableId());
  if (!item) return;
  view.BuyText.SetText(NumberFormatter::MinifySuperCash(item->Costs()));
  // The handler keeps the item's pointer, so the item has to stay alive until selected_ is
  // cleared.
  view.BuyButton.OnClick().Subscribe(selected_, [this, item] { purchase_.ConfirmPurchase(*item); });
}

void DecorationSelectionPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  selection_.ResetSelection();
}

std::string GetUnlockConditions(const WarehouseDecorationModel& model, const IConsumableItemModelPool& items) {
  const std::string color = model.IsUnlocked().Value() ? "#3fc23a" : "#ffc72e";
  const std::string header =
      Format("<color={0}>{1}</color>", color, ScriptLocalization::Get("AvatarSelectionUnlockRequirements"));
  std::string criteria = ScriptLocalization::Get(model.UnlockCriteriaTerm());
  // The localized rule serves as a format for the price: "Costs {0}" with a price shown as "500"
  // becomes "Costs 500". Without an item for the consumable id, the rule is used as it is.
  if (model.UnlockableWithSuperCash()) {
    if (const IConsumableItem* item = items.GetConsumableItem(model.ConsumableId()))
      criteria = Format(criteria, NumberFormatter::MinifySuperCash(item->Costs()));
  }
  return Format("{0}\n{1}", header, criteria);
}

}  // namespace lw
