#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/base_classes.h"
#include "framework/views/view_pool.h"
#include "shop/specials/specials_interfaces.h"
#include "ui/widgets/countdown_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableItemModelPool;
class ICustomLifecycle;
class IIapModel;
class IIapOffer;
class IIapOfferModelProvider;
class IIapService;
class IInterstitialOfferInteractionModel;
class ILogger;
class ITransformTargetService;
class IUiClockPool;
struct IapPackageLine;
struct MysteryCalendarConfig;
struct WidgetPool;

// content/views/specials/calendar_day.xml: one day of the calendar's grid.
class MysteryCalendarDayView final : public View, public IPooledView {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
  Image& Frame = Child<Image>("Button/Frame");
  Image& ActiveDayBackground = Child<Image>("Button/ActiveDayBackground");
  Image& InactiveDayBackground = Child<Image>("Button/InactiveDayBackground");
  Image& FreeDayFill = Child<Image>("Button/FreeDayFill");
  Image& FreeDayInactiveFill = Child<Image>("Button/FreeDayInactiveFill");
  Image& FreeDayFrame = Child<Image>("Button/FreeDayFrame");
  Image& FreeDayImage = Child<Image>("Button/FreeDayImage");
  Node& PastDayOverlay = Child("Button/PastDayOverlay");
  Node& AdditionalDayOverlay = Child("Button/AdditionalDayOverlay");
  Label& DayText = Child<Label>("Button/DayText");
  Node& BoughtCheckMark = Child("Button/BoughtCheckMark");

  // Each widget shows exactly in its state: today or another day, a free offer or not.
  void UpdateDayVisuals(bool today, bool free);
  // A day outside the calendar: its overlay and frame alone.
  void ShowAdditionalDay();
  void ResetView() override;
};

// content/views/specials/calendar_item.xml: an item of today's offer, with its count, its kind and its info button.
class CalendarItemView final : public View {
 public:
  Image& Picture = Child<Image>("Picture");
  Label& Amount = Child<Label>("Amount");
  Label& Kind = Child<Label>("Kind");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");
};

// Today's offer on the calendar: its header, its items, a shine that draws the eye to it, the buy button with its
// price, and the mark once it is bought.
class CalendarOfferView final : public View {
 public:
  Image& Header = Child<Image>("OfferHeader");
  Node& Items = Child("Items");
  Node& Shine = Child("Shine");
  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  Label& Price = Child<Label>("BuyButton/Price");
  Node& BoughtMark = Child("Bought");

  // One line of the offer: an item's picture, its count and what it is, with a button for its tooltip.
  CalendarItemView& AddItem(IDisposer& owner, const std::string& sprite, const std::string& amount,
                            const std::string& kind);
  void ClearItems();
};

// content/views/specials/calendar_panel.xml: the calendar's title and picture, today's offer with its button, the
// time until the next day, and the grid of days.
class MysteryCalendarPanelView final : public PanelView {
 public:
  Image& HeaderGraphic = Child<Image>("HeaderGraphic");
  Image& Border = Child<Image>("Body/Border");
  Image& BackgroundTile = Child<Image>("Body/BackgroundTile");
  Image& BackgroundGradient = Child<Image>("Body/BackgroundGradient");
  CalendarOfferView& Offer = Attach<CalendarOfferView>("Body/Offer");
  CountdownView& Remaining = Attach<CountdownView>("Body/Remaining", "Text");
  ScrollView& DaysScroll = Child<ScrollView>("Body/DaysScroll");
  Node& Days = Child("Body/DaysScroll/Days");

  // "Next offer in 5h 3m 2s".
  void SetRemainingTime(std::int64_t seconds);
  // The grid takes so many days a row, in square cells that share one width whatever their number.
  void DaysPerRow(int days);
  // The height of the window on the grid.
  void CalendarPreferredHeight(float height);
  // Whether the player may scroll the grid.
  void CanScrollDays(bool canScroll);
  // Stops and disables the grid's scrolling, at its top.
  void StopScrollMovement();
  // Scrolls the row of the grid's cell at that index (0 for its first) to the top, and lets the player scroll again
  // a moment later.
  void ScrollToCurrentDay(int cellIndex);

  // The width of a row of day cells, without their spacing.
  static constexpr int TotalCellSize = 400;
  static constexpr double ScrollEnableDelayTimeInSeconds = 0.1;

 private:
  SerialDisposable enableScroll_;
};

// The controller of one day's cell: its look follows the calendar's current day and the offer's purchase; a tap says
// what the day is, and makes today's open offer shine.
class MysteryCalendarDayController {
 public:
  MysteryCalendarDayController(MysteryCalendarDayView& view, int day, IIapOffer* offer, IMysteryCalendarModel& calendar,
                               const MysteryCalendarConfig& config, IDisposer& disposer);

 private:
  bool IsAdditionalDay() const { return day_ < 1 || day_ > calendar_.DurationInDays(); }
  void UpdateView(int currentDay);
  void OnButtonClicked();

  MysteryCalendarDayView& view_;
  int day_;
  IIapOffer* offer_;
  IMysteryCalendarModel& calendar_;
  const MysteryCalendarConfig& config_;
};

// Shows one calendar, from the command that opened it. Today's offer is bought through the store, or, when it is
// free, claimed at once. The panel closes when the calendar ends or the store cannot sell; opened by itself, it closes
// only by its button.
class MysteryCalendarPanelController {
 public:
  LW_INJECT(MysteryCalendarPanelController(
      MysteryCalendarPanelView& view, const OpenMysteryCalendarPanelCommand& command,
      IMysteryCalendarModelPool& calendars, const MysteryCalendarConfig& config, IIapOfferModelProvider& offers,
      IIapService& store, IIapModel& storeState, IConsumableSpriteService& sprites, IConsumableItemModelPool& items,
      IViewPool<MysteryCalendarDayView>& days, IInterstitialOfferInteractionModel& interactions, IUiClockPool& clocks,
      ITransformTargetService& targets, IEventBus& bus, ILogger& logger, IDisposer& disposer));

 private:
  void SetUpLook(int calendarId);
  void CreateDays();
  // A grid that can scroll opens at the row of today.
  void ScrollDays();
  void DismissOfferNotification(int day);
  void ShowOffer(int day);
  void ShowItem(const IapPackageLine& line);
  void OnBuyButtonClicked();
  void AnimateCurrentOffer();

  MysteryCalendarPanelView& view_;
  IMysteryCalendarModel* calendar_;
  const MysteryCalendarConfig& config_;
  IIapOfferModelProvider& offers_;
  IIapService& store_;
  IIapModel& storeState_;
  const IConsumableSpriteService& sprites_;
  const IConsumableItemModelPool& items_;
  IViewPool<MysteryCalendarDayView>& days_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ICustomLifecycle& shownOffer_;
  ICustomLifecycle& shine_;
  IIapOffer* offer_ = nullptr;
  // The place of today's cell in the grid, counting the days before the calendar.
  int currentDayCell_ = 0;
};

class MysteryCalendarPanelInstaller final : public UiViewInstaller<MysteryCalendarPanelView> {
 public:
  using Arguments = TypeList<OpenMysteryCalendarPanelCommand>;

 private:
  void Install(Container& context) override;
};

// Puts each calendar into the HUD's carousel while today's offer can be bought; a tap opens the calendar.
class MysteryCalendarWidgets final : public AbstractController {
 public:
  LW_INJECT(MysteryCalendarWidgets(IMysteryCalendarModelPool& calendars, IIapOfferModelProvider& offers,
                                   const MysteryCalendarConfig& config, WidgetPool& widgets));
};

}  // namespace lw
