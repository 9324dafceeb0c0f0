/*
 * Shows one calendar as a panel, with a grid of days, the current day's offer and the time until
 * the next one, and lists the calendars as widgets on the HUD. The panel controller finds the
 * calendar from the offer id in the opening command, sets the look, makes a cell with its own
 * controller for each day, and then follows the current day, which replaces the shown offer and
 * repaints the cells. Paid offers go to the store, while free ones are claimed and saved from
 * here. The widgets follow the same day and offer states, and open the panel when clicked.
 */
#include "shop/specials/mystery_calendar_panel.h"

#include <cstdlib>

#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "savegame/model/savegame_events.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_interfaces.h"
#include "shop/shown_price.h"
#include "shop/specials/mystery_calendar.h"
#include "ui/feedback/particle_targets.h"
#include "ui/hud/carousel_model.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Text that does not parse gives the default Color instead of an error.
Color Colour(const std::string& text) {
  return Color::Parse(text).value_or(Color{});
}

// Null for a null offer as well as for one of another kind, so callers need a single test.
CalendarOfferModel* AsCalendarOffer(IIapOffer* offer) {
  return dynamic_cast<CalendarOfferModel*>(offer);
}

}  // namespace

// Exactly one of the four fills is on: active or inactive, each in its ordinary or free form. The
// two frames likewise exclude each other. A free day that is not today, for example, shows the
// free picture, the free frame and the inactive free fill.
void MysteryCalendarDayView::UpdateDayVisuals(bool today, bool free) {
  ActiveDayBackground.GetNode().SetActive(today && !free);
  InactiveDayBackground.GetNode().SetActive(!today && !free);
  FreeDayImage.GetNode().SetActive(free);
  FreeDayFrame.GetNode().SetActive(free);
  FreeDayFill.GetNode().SetActive(today && free);
  FreeDayInactiveFill.GetNode().SetActive(free && !today);
  Frame.GetNode().SetActive(!free);
}

// For days shown around the calendar that have no offer. It switches off every other mark itself,
// because UpdateDayVisuals is not called for such a cell.
void MysteryCalendarDayView::ShowAdditionalDay() {
  AdditionalDayOverlay.SetActive(true);
  Frame.GetNode().SetActive(true);
  for (Node* hidden :
       {&ActiveDayBackground.GetNode(), &InactiveDayBackground.GetNode(), &PastDayOverlay, &BoughtCheckMark,
        &FreeDayFrame.GetNode(), &FreeDayFill.GetNode(), &FreeDayInactiveFill.GetNode(), &FreeDayImage.GetNode()})
    hidden->SetActive(false);
}

// Switches off the three marks that UpdateDayVisuals leaves alone, so that a cell used again does
// not keep them from its former day.
void MysteryCalendarDayView::ResetView() {
  AdditionalDayOverlay.SetActive(false);
  PastDayOverlay.SetActive(false);
  BoughtCheckMark.SetActive(false);
}

// The line lives as long as its owner: when the owner is disposed of, the line's node goes with
// it.
CalendarItemView& CalendarOfferView::AddItem(IDisposer& owner, const std::string& sprite, const std::string& amount,
                                             const std::string& kind) {
  auto& line = Instantiate<CalendarItemView>("specials/calendar_item", Items);
  line.GetNode().DestroyWith(owner);
  line.Picture.SetSprite(sprite);
  line.Amount.SetText(amount);
  line.Kind.SetText(kind);
  return line;
}

// Destroys all children of Items, whether or not AddItem made them.
void CalendarOfferView::ClearItems() {
  for (Node* item : Items.Children()) item->Destroy();
}

void MysteryCalendarPanelView::SetRemainingTime(std::int64_t seconds) {
  Remaining.SetRemainingTime(ScriptLocalization::Get(
      "MysteryCalendarNextIn", NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds))));
}

// The cells are square and share TotalCellSize, so more days per row make smaller cells. A count
// below 1 leaves the grid as it is and avoids a division by zero.
void MysteryCalendarPanelView::DaysPerRow(int days) {
  GridLayout* grid = Days.Get<GridLayout>();
  if (!grid || days < 1) return;
  const auto cell = static_cast<float>(TotalCellSize / days);
  grid->SetCells({cell, cell}, days);
}

void MysteryCalendarPanelView::CalendarPreferredHeight(float height) {
  DaysScroll.GetNode().SetHeight(height);
}

void MysteryCalendarPanelView::CanScrollDays(bool canScroll) {
  DaysScroll.SetEnabled(canScroll);
}

// The delayed enabling is cancelled first; left pending from an earlier ScrollToCurrentDay, it
// would switch scrolling on again after this call.
void MysteryCalendarPanelView::StopScrollMovement() {
  enableScroll_.Clear();
  DaysScroll.StopMovement();
  DaysScroll.SetEnabled(false);
  DaysScroll.SetOffset({});
}

// Puts the cell's row at the top of the window: with 7 columns, cell 16 is in row 2, so the offset
// is two cell heights and two spacings. Scrolling is enabled after a delay in unscaled time, which
// the game's time scale does not stretch. Without a grid, or with a negative index, nothing is
// moved or scheduled.
void MysteryCalendarPanelView::ScrollToCurrentDay(int cellIndex) {
  const GridLayout* grid = Days.Get<GridLayout>();
  if (!grid || cellIndex < 0) return;
  const int row = cellIndex / grid->Columns();
  DaysScroll.SetOffset({0, (grid->CellSize().Y + grid->Settings().Spacing.Y) * static_cast<float>(row)});
  After(
      enableScroll_, ScrollEnableDelayTimeInSeconds, [this] { DaysScroll.SetEnabled(true); }, TimeBase::Unscaled);
}

// Sets once what stays the same for the cell; UpdateView repaints what depends on the current day.
// The day may lie outside the calendar, in which case the offer is null.
MysteryCalendarDayController::MysteryCalendarDayController(MysteryCalendarDayView& view, int day, IIapOffer* offer,
                                                           IMysteryCalendarModel& calendar,
                                                           const MysteryCalendarConfig& config, IDisposer& disposer)
    : view_(view), day_(day), offer_(offer), calendar_(calendar), config_(config) {
  view.Button.OnClick().Subscribe(disposer, [this] { OnButtonClicked(); });
  // Works for days before the start too: with a start on 1 December, day 0 shows 30 and day -1
  // shows 29.
  view.DayText.SetText(ScriptLocalization::CalendarDayOfMonth(calendar.GetDate(day).Day()));
  const MysteryCalendarConfig::MysteryCalendarData& look = config.Look(calendar.CalendarId());
  view.DayText.SetColor(Colour(look.ActiveDayTextColor));
  view.Frame.SetColor(Colour(look.DayFrameColor));
  view.FreeDayImage.SetSprite(config.Pictures(calendar.CalendarId()).FreeGraphic);
  view.FreeDayFrame.SetColor(Colour(look.DayFreeFrameColor));
  view.ActiveDayBackground.SetColor(Colour(look.ActiveDayColor));
  view.InactiveDayBackground.SetColor(Colour(look.InactiveDayColor));
  view.FreeDayFill.SetColor(Colour(look.FreeActiveDayColor));
  view.FreeDayInactiveFill.SetColor(Colour(look.FreeInactiveDayColor));
  // Returns before the subscriptions, so a change of day never paints an additional day as past or
  // current.
  if (IsAdditionalDay()) {
    view.ShowAdditionalDay();
    return;
  }
  calendar.CurrentDay().Subscribe(disposer, [this](int currentDay) { UpdateView(currentDay); });
  if (offer_)
    offer_->IsAlreadyBought().Subscribe(disposer, [&view](bool bought) { view.BoughtCheckMark.SetActive(bought); });
}

// A past day loses its free look, even if its offer was free: on day 4, a free day 3 appears as an
// ordinary inactive cell under the past overlay.
void MysteryCalendarDayController::UpdateView(int currentDay) {
  const bool expired = day_ < currentDay;
  view_.PastDayOverlay.SetActive(expired);
  const CalendarOfferModel* offer = AsCalendarOffer(offer_);
  const bool free = offer && offer->IsFree() && !expired;
  view_.UpdateDayVisuals(day_ == currentDay, free);
  const MysteryCalendarConfig::MysteryCalendarData& look = config_.Look(calendar_.CalendarId());
  view_.DayText.SetColor(Colour(day_ == currentDay ? look.ActiveDayTextColor : look.InactiveDayTextColor));
}

void MysteryCalendarDayController::OnButtonClicked() {
  const int currentDay = calendar_.CurrentDay().Value();
  const bool bought = offer_ && offer_->IsAlreadyBought().Value();
  const int id = calendar_.CalendarId();
  std::string text;
  // Must be tested first, because additional days have numbers as well: on day 5, the additional
  // day 0 would otherwise get the text of a missed day.
  if (IsAdditionalDay()) {
    text = ScriptLocalization::Get(config_.Look(id).AdditionalDayBannerKey);
  } else if (day_ < currentDay) {
    text = config_.GetPastDayBannerText(id, bought);
  } else if (day_ > currentDay) {
    text = ScriptLocalization::Get(config_.Look(id).FutureDayBannerKey);
  } else {
    text = config_.GetCurrentDayBannerText(id, bought);
  }
  GlobalBus().Publish(OpenTextBannerEvent{text});
  // The current day can be an additional one, for example day 25 of a calendar with 24 offers, and
  // then there is no offer to point at.
  if (!bought && day_ == currentDay && !IsAdditionalDay()) GlobalBus().Publish(AnimateCurrentOfferCommand{});
}

// The order matters: the look sets the columns that scrolling reads, and CreateDays finds the cell
// that ScrollDays scrolls to. Everything subscribed here hangs on the panel's disposer, except
// what belongs to the shown offer alone, which hangs on shownOffer_.
MysteryCalendarPanelController::MysteryCalendarPanelController(
    MysteryCalendarPanelView& view, const OpenMysteryCalendarPanelCommand& command,
    IMysteryCalendarModelPool& calendars, const MysteryCalendarConfig& config, IIapOfferModelProvider& offers,
    IIapService& store, IIapModel& storeState, IConsumableSpriteService& sprites, IConsumableItemModelPool& items,
    IViewPool<MysteryCalendarDayView>& days, IInterstitialOfferInteractionModel& interactions, IUiClockPool& clocks,
    ITransformTargetService& targets, IEventBus& bus, ILogger& logger, IDisposer& disposer)
    : view_(view),
      calendar_(calendars.GetMysteryCalendarModel(command.OfferId)),
      config_(config),
      offers_(offers),
      store_(store),
      storeState_(storeState),
      sprites_(sprites),
      items_(items),
      days_(days),
      bus_(bus),
      disposer_(disposer),
      shownOffer_(CustomLifecycle::Create(disposer)),
      shine_(CustomLifecycle::Create(disposer)) {
  // All that follows uses calendar_, so without one the constructor must end here. The panel is
  // closed through After rather than from within its own construction.
  if (!calendar_) {
    logger.Warning("The offer {0} is in no mystery calendar", command.OfferId);
    After(disposer, 0, [&view] { view.ClosePanelWithAnimation(); });
    return;
  }
  SetUpLook(calendar_->CalendarId());
  CreateDays();
  // Also covers a panel left open over midnight: the new day's offer is marked as seen and
  // replaces the old one.
  calendar_->CurrentDay().Subscribe(disposer, [this](int day) {
    DismissOfferNotification(day);
    ShowOffer(day);
  });
  calendar_->CurrentOfferRemainingSeconds().Subscribe(
      disposer, [&view](std::int64_t seconds) { view.SetRemainingTime(seconds); });
  TickingClock(clocks, view.Remaining.ClockParent, calendar_->CurrentOfferRemainingSeconds(), disposer);
  ScrollDays();
  // Closing, the panel flies to the HUD's offer widget, where the player finds the calendar again.
  view.Target = targets.GetTarget(TransformTargetType::Widget);
  view.Offer.BuyButton.OnClick().Subscribe(disposer, [this] { OnBuyButtonClicked(); });
  bus.OnEvent<AnimateCurrentOfferCommand>().Subscribe(disposer, [this] { AnimateCurrentOffer(); });
  // Opened by itself, the panel closes only by its button.
  if (Button* background = view.ClosingBackground())
    background->SetInteractable(command.OpeningReason == InterstitialOpeningReason::Manually);
  // The offer is looked up at closing time, so after midnight it may be another than the one the
  // panel was opened with.
  view.OnPanelClosedCallback().Subscribe(
      disposer, [this, &interactions] { interactions.EndRecording(calendar_->GetCurrentOfferId()); });
  CloseOnBackButton(disposer, view);
  // A calendar that has ended, or a store that cannot sell, closes the panel; from the next frame, so that it opens
  // first.
  After(disposer, 0, [this, &view, &disposer] {
    CombineLatest(calendar_->CalendarIsActive(), store_.Initialized(), [](bool active, bool ready) {
      return active && ready;
    }).Subscribe(disposer, [&view](bool open) {
      if (!open) view.ClosePanelWithAnimation();
    });
  });
}

void MysteryCalendarPanelController::SetUpLook(int calendarId) {
  const MysteryCalendarConfig::MysteryCalendarData& look = config_.Look(calendarId);
  const MysteryCalendarConfig::MysteryCalendarSprites& pictures = config_.Pictures(calendarId);
  if (Label* headline = view_.Headline()) headline->SetTerm(look.TitleKey);
  view_.HeaderGraphic.SetSprite(pictures.HeaderGraphic);
  view_.BackgroundTile.SetSprite(pictures.BackgroundTile);
  view_.BackgroundTile.SetColor(Colour(look.BackgroundTileColor));
  view_.BackgroundGradient.SetColor(Colour(look.BackgroundGradientColor));
  view_.Offer.Header.SetColor(Colour(look.OfferHeaderColor));
  view_.Border.SetColor(Colour(look.BorderColor));
  view_.DaysPerRow(look.DaysPerRow);
  view_.CalendarPreferredHeight(look.CalendarPreferredHeight);
  // Stays off while the cells are being made; ScrollDays applies the configured value afterwards.
  view_.CanScrollDays(false);
}

// Runs from the additional days before to those after: with 24 offers, 2 days before and 3 after,
// day goes from -1 to 27, which makes 29 cells.
void MysteryCalendarPanelController::CreateDays() {
  view_.StopScrollMovement();
  const MysteryCalendarConfig::MysteryCalendarData& look = config_.Look(calendar_->CalendarId());
  const int last = calendar_->DurationInDays() + look.AdditionalDaysAfter;
  const int today = calendar_->CurrentDay().Value();
  currentDayCell_ = 0;
  int cells = 0;
  for (int day = 1 - look.AdditionalDaysBefore; day <= last; ++day) {
    IIapOffer* offer = nullptr;
    if (day >= 1 && day <= calendar_->DurationInDays()) {
      offer = offers_.GetIapOffer(calendar_->GetOfferIdAtDay(day));
      // A day whose offer does not exist has no cell.
      if (!offer) continue;
    }
    // Counts cells, not days, since days without an offer are skipped. With 2 additional days
    // before, day 5 is cell 6; if day 3 has no cell, it is cell 5. If no shown day has come yet,
    // the index stays 0.
    if (day <= today) currentDayCell_ = cells;
    ++cells;
    MysteryCalendarDayView& cell = days_.Spawn(disposer_, view_.Days);
    // "Day1" for the calendar's first day, for the scripts that play the game.
    cell.GetNode().SetName("Day" + std::to_string(day));
    Make<MysteryCalendarDayController>(disposer_, cell, day, offer, *calendar_, config_, disposer_);
  }
}

void MysteryCalendarPanelController::ScrollDays() {
  const bool canScroll = config_.Look(calendar_->CalendarId()).CanScrollDays;
  view_.CanScrollDays(canScroll);
  // Otherwise the grid stays still, as CreateDays left it.
  if (canScroll) view_.ScrollToCurrentDay(currentDayCell_);
}

// Seen: the day's offer opens the calendar by itself no more.
void MysteryCalendarPanelController::DismissOfferNotification(int day) {
  if (IIapOffer* offer = offers_.GetIapOffer(calendar_->GetOfferIdAtDay(day))) offer->SetOfferVisualized();
}

// Resetting shownOffer_ first ends the old offer's subscriptions, so it can no longer change the
// button or the price of the new one. If the day has no offer, offer_ stays null and
// OnBuyButtonClicked does nothing.
void MysteryCalendarPanelController::ShowOffer(int day) {
  shownOffer_.Reset();
  view_.Offer.ClearItems();
  offer_ = offers_.GetIapOffer(calendar_->GetOfferIdAtDay(day));
  if (!offer_) return;
  for (const IapPackageLine& line : offer_->Packages()) ShowItem(line);
  const CalendarOfferModel* calendarOffer = AsCalendarOffer(offer_);
  const bool free = calendarOffer && calendarOffer->IsFree();
  CombineLatest(offer_->IsPurchasable(), offer_->IsAlreadyBought(), [](bool purchasable, bool bought) {
    return std::pair{purchasable, bought};
  }).Subscribe(shownOffer_, [this, free](std::pair<bool, bool> state) {
    const auto [purchasable, bought] = state;
    view_.Offer.BoughtMark.SetActive(bought);
    // Both flags are needed: an offer of any day but the last stays purchasable after it was
    // bought.
    view_.Offer.BuyButton.SetInteractable(purchasable && !bought);
    // Bought comes before free, so a claimed free day reads as purchased.
    if (bought) {
      view_.Offer.Price.SetTerm("Purchased");
    } else if (free) {
      view_.Offer.Price.SetTerm("Free");
    } else {
      view_.Offer.Price.SetText(ShownPrice(storeState_.GetMetaData(*offer_)));
    }
  });
}

// The line and its click handler both hang on shownOffer_, so the handler, which refers to the
// line's view, ends together with it.
void MysteryCalendarPanelController::ShowItem(const IapPackageLine& line) {
  IConsumableItem* entry = items_.GetConsumableItem(line.ItemId);
  // An item that this game does not know is not granted either.
  if (!entry) return;
  IConsumable& item = entry->Consumable();
  CalendarItemView& view = view_.Offer.AddItem(shownOffer_, sprites_.GetConsumableSprite(line.ItemId),
                                               "x" + std::to_string(line.Amount), ConsumableTexts::GetKind(item));
  view.InfoButton.OnClick().Subscribe(shownOffer_, [this, &view, &item] {
    bus_.Publish(ConsumableInfoButtonClickedEvent{.TooltipBoundaries = &view_.Offer.Items,
                                                  .ArrowPosition = view.InfoButton.GetNode().WorldPosition(),
                                                  .Consumable = &item});
  });
}

// Asks the offer itself again instead of relying on the button's state. This also stops a second
// claim of a free day, because Buy sets the bought flag at once. A paid offer is only handed to
// the store here; the panel changes when the offer's own flags do.
void MysteryCalendarPanelController::OnBuyButtonClicked() {
  if (!offer_ || !offer_->IsPurchasable().Value() || offer_->IsAlreadyBought().Value()) return;
  const CalendarOfferModel* calendarOffer = AsCalendarOffer(offer_);
  if (!calendarOffer || !calendarOffer->IsFree()) {
    store_.PurchaseProduct(*offer_);
    return;
  }
  // A free day is claimed at once, and stored at once: it is given once, whenever the game ends.
  offer_->Buy("");
  bus_.Publish(SaveSavegameNowCommand{});
  bus_.Publish(FreeOfferCollectedEvent{offer_});
}

// Fades in and back out within ShinyEffectDuration: with 0.8 seconds, 0.4 up and 0.4 down, as the
// second loop runs backwards. The active node marks a running animation, so further taps are
// ignored until OnComplete hides it.
void MysteryCalendarPanelController::AnimateCurrentOffer() {
  if (view_.Offer.Shine.IsActiveSelf()) return;
  shine_.Reset();
  view_.Offer.Shine.SetActive(true);
  view_.Offer.Shine.SetAlpha(0);
  TweenFade(shine_, view_.Offer.Shine, 1, config_.ShinyEffectDuration / 2)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([this] { view_.Offer.Shine.SetActive(false); });
}

void MysteryCalendarPanelInstaller::Install(Container& context) {
  context.Create<MysteryCalendarPanelController>();
}

// Keeps one payload per calendar, which is listed on the HUD while the offer of the current day
// can be bought.
MysteryCalendarWidgets::MysteryCalendarWidgets(IMysteryCalendarModelPool& calendars, IIapOfferModelProvider& offers,
                                               const MysteryCalendarConfig& config, WidgetPool& widgets) {
  for (IMysteryCalendarModel* calendar : calendars.Models()) {
    auto widget = std::make_shared<WidgetPayload>(
        WidgetPayload{.Picture = Sprite::Named(config.Pictures(calendar->CalendarId()).WidgetGraphic),
                      .RemainingSeconds = calendar->CurrentOfferRemainingSeconds(),
                      .OnClickAction = [calendar] {
                        // The offer is read at the click, so a widget listed for several days
                        // opens the calendar with the offer of that day.
                        GlobalBus().Publish(OpenMysteryCalendarPanelCommand{calendar->GetCurrentOfferId(),
                                                                            InterstitialOpeningReason::Manually});
                      }});
    // Holds the subscription to one day's offer at a time. Without the Clear at a new day,
    // yesterday's offer could still remove the widget when it stops being purchasable.
    auto& serial = Make<SerialDisposable>(Disposer());
    calendar->CurrentDay().Subscribe(Disposer(), [&offers, &widgets, &serial, calendar, widget](int) {
      serial.Clear();
      IIapOffer* offer = offers.GetIapOffer(calendar->GetCurrentOfferId());
      if (!offer) return;
      offer->IsPurchasable().Subscribe(serial, [&widgets, widget](bool purchasable) {
        const ReactiveCollection<Widget>& pool = widgets.AvailableWidgetPayloads;
        // The pool itself tells whether the widget is listed, so when one purchasable day follows
        // another it is not added twice.
        const bool listed = pool.Contains(widget);
        if (purchasable && !listed) pool.Add(widget);
        if (!purchasable && listed) pool.Remove(widget);
      });
    });
  }
}

}  // namespace lw
