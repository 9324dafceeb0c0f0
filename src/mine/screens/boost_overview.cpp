/*
 * Lists the boosts at work in the open mine and shows how they turn the plain rate into the total.
 * The controller rebuilds all the lines whenever the tab, a watched factor or rate, or the set of
 * boosts changes, and between rebuilds only the timers touch them. The lines belong to a
 * disposable of their own, which is emptied before each rebuild and goes with the panel.
 */
#include "mine/screens/boost_overview.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "mine/economy/boosts.h"
#include "mine/economy/idle_cash.h"
#include "mine/screens/figures.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

BoostOverviewLineView::BoostOverviewLineView(BoostSource source, double factor) {
  // The name of the enum value is part of the node name, the sprite key and the text term: Video
  // gives "VideoLine", "icon-Video" and "BoostSourceVideo". Renaming a value therefore means
  // renaming those too.
  const std::string name(EnumName(source));
  GetNode().SetName(name + "Line");
  Child<Image>("Icon").SetSprite(Data().Text("icon-" + name));
  Child<Label>("Title").SetTerm("BoostSource" + name);
  Child<Label>("Detail").SetTerm("BoostForever");
  Child<Label>("Factor").SetText(FactorText(factor));
}

void BoostOverviewLineView::SetTimeLeft(double seconds) {
  Child<Label>("Detail").SetText(ScriptLocalization::Get("TimeLeft", NumberFormatter::ConvertTimeToString(seconds)));
}

BoostOverviewLineView& BoostOverviewView::AddLine(IDisposer& owner, BoostSource source, double factor) {
  auto& line = Instantiate<BoostOverviewLineView>("economy/boost_line", Child("Rows"), source, factor);
  line.GetNode().DestroyWith(owner);
  return line;
}

void BoostOverviewView::SetTotal(double plainPerSecond, double factor) {
  Child("NoBoosts").SetActive(factor <= 1);
  Child<Label>("Plain/Value").SetText(CashPerSecondText(plainPerSecond));
  Child<Label>("Boosts/Value").SetText(FactorText(factor));
  // A plain rate of 200 with a factor of 3 gives a total of 600.
  Child<Label>("Total/Value").SetText(CashPerSecondText(plainPerSecond * factor));
}

BoostOverviewController::BoostOverviewController(BoostOverviewView& view,
                                                 const OpenBoostOverviewButtonClickedEvent& request,
                                                 ICurrentProductionBoostProvider& boosts, IdleCashModel& idleCash,
                                                 IEventBus& bus, IDisposer& disposer)
    : view_(view), boosts_(boosts), idleCash_(idleCash) {
  CloseOnBackButton(disposer, view);
  view.Tabs.Select(request.ShowIdle ? BoostOverviewView::IdleTab : BoostOverviewView::IncomeTab);
  disposer.Add(Disposable::Of(lines_));
  // The tab is selected above, so a first Show() already finds the one that was asked for.
  MergeAsUnit(view.Tabs.Selected(), boosts.CurrentIdleIncreaseFactor(), idleCash.DollarPerSecondWithoutBoosts(),
              bus.OnEvent<ProductionIncreaseBoostAddedEvent, ProductionIncreaseBoostExpiredEvent>())
      .Subscribe(disposer, [this] { Show(); });
}

void BoostOverviewController::Show() {
  const bool isIdle = view_.Tabs.Selected().Value() == BoostOverviewView::IdleTab;
  lines_.Clear();
  for (const BoostGroup& group : boosts_.ActiveGroups()) {
    const BoostSource source = group.BuffType == BuffType::Multiplicative ? BoostSource::Video : BoostSource::Item;
    BoostOverviewLineView& line = view_.AddLine(lines_, source, group.Factor);
    // The timer's subscription is owned by the line it writes to, so the captured reference is not
    // used after a rebuild has destroyed that line.
    boosts_.GetActiveTimerWithGroup(group).Subscribe(
        line, [&line](std::int64_t seconds) { line.SetTimeLeft(static_cast<double>(seconds)); });
  }
  if (const double factor = boosts_.PermanentFactor().Value(); factor > 0)
    view_.AddLine(lines_, BoostSource::CashDoubler, factor);
  // This factor applies to idle income alone, so its line is left out on the income tab; a factor
  // of 0 gives no line on either.
  if (const double factor = boosts_.PermanentIdleFactor().Value(); isIdle && factor > 0)
    view_.AddLine(lines_, BoostSource::IdleDoubler, factor);

  if (isIdle) {
    view_.SetTotal(idleCash_.DollarPerSecondWithoutBoosts().Value(), boosts_.CurrentIdleIncreaseFactor().Value());
  } else {
    // The income tab starts from the automated rate, without a manual share.
    view_.SetTotal(idleCash_.Throughput().Automated.Rate(), boosts_.CurrentIncreaseFactor().Value());
  }
}

}  // namespace lw
