/*
 * Fills the statistics panel when its view is initialized: first a line for each unlocked cash
 * type, then the overall counts, then a row for each mine. The counts are written once, while
 * rates, factors, net worths and boost colours arrive through subscriptions bound to the view's
 * disposer. Each line or row must be told its cash type before any amount, because its setters
 * format money with the type they remember. The per-type totals are added up here from the single
 * mines' rates, apart from the figures that the model reads.
 */
#include "features/platform/ui/statistics_panel.h"

#include <memory>

#include "domain/mine_identifier.h"
#include "features/platform/platform_events.h"
#include "features/platform/statistics_panel_model.h"
#include "localization/script_localization.h"
#include "map/model/map_model.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/idle_cash.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// Shared by the idle cash and the income factor of a row; a figure without a boost goes back to
// usual_.
const Color Boosted{1.0f, 0.78f, 0.1f};

}  // namespace

// Must be called before SetNetWorth and SetTotalIdleCash, which format with the type stored here.
// Changing the type later renews the caption but not the amounts already written.
void CashStatisticsView::SetCashType(lw::CashType cash) {
  cash_ = cash;
  Caption.SetText(GetLocalizedCashName(cash));
}

void CashStatisticsView::SetNetWorth(double amount) {
  NetWorthValue.SetText(NumberFormatter::MoneyMinifyFormat(amount, cash_));
}

// The amount is shortened for its cash type and followed by a slash and the localized word for
// seconds.
void CashStatisticsView::SetTotalIdleCash(double perSecond) {
  IdleCashValue.SetText(
      Format("{0}/{1}", NumberFormatter::MoneyMinifyFormat(perSecond, cash_), ScriptLocalization::Get("sec")));
}

// Must come before SetIdleCash, which uses the stored cash type. The name is set as it is given,
// so it has to be localized already.
void MineStatisticsView::SetMine(const std::string& name, lw::CashType cash) {
  cash_ = cash;
  MineNameText.SetText(name);
}

void MineStatisticsView::SetIdleCash(double perSecond) {
  IdleCashText.SetText(
      Format("{0}/{1}", NumberFormatter::MoneyMinifyFormat(perSecond, cash_), ScriptLocalization::Get("sec")));
}

// The icon is part of the text itself, put in front of the formatted factor.
void MineStatisticsView::SetIncomeFactor(double factor) {
  IncomeFactorText.SetText(InLineStringSpriteService::GetIncomeFactorIcon() + NumberFormatter::Factor(factor));
}

void MineStatisticsView::SetIdleCashBoosted(bool boosted) {
  IdleCashText.SetColor(boosted ? Boosted : usual_);
}

void MineStatisticsView::SetIncomeFactorBoosted(bool boosted) {
  IncomeFactorText.SetColor(boosted ? Boosted : usual_);
}

// The new line becomes a child of the layout group, and the caller gets a reference to fill it.
CashStatisticsView& StatisticsPanelView::AddCashStatisticsView() {
  return Instantiate<CashStatisticsView>("platform/statistics_cash", CashLayoutGroup);
}

MineStatisticsView& StatisticsPanelView::AddMineStatisticsView() {
  return Instantiate<MineStatisticsView>("platform/statistics_mine", MineLayoutGroup);
}

// Nothing is read here; the services are kept by reference until the click event opens the panel,
// and so must outlive this controller.
StatisticsPanelController::StatisticsPanelController(ViewMaker<StatisticsPanelView> createView,
                                                     const StatisticsPanelModel& figures,
                                                     const IAllMinesIdleCashProvider& idleCash,
                                                     const IUnlockedCashTypesProvider& cashTypes,
                                                     const IMineIdentifierData& mineData,
                                                     const INetworthProvider& netWorths)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      figures_(figures),
      idleCash_(idleCash),
      cashTypes_(cashTypes),
      mineData_(mineData),
      netWorths_(netWorths) {
  Subscribe<OpenStatisticButtonClickedEvent>([this] { OpenPanel(); });
}

void StatisticsPanelController::InitializeView() {
  StatisticsPanelView& view = Panel();
  AddCashLines(view);
  // The view's disposer owns the combined boost properties made in Read, so they last just as long
  // as the row subscriptions below that listen to them.
  const StatisticsPanelFigures model = figures_.Read(ViewDisposer());
  view.LevelsText.SetText(std::to_string(model.Levels));
  view.WorkersOverallText.SetText(std::to_string(model.SumOfWorkerTotals()));
  view.ManagersOverallText.SetText(std::to_string(model.SumOfManagerTotals()));
  view.ShaftsOverallText.SetText(std::to_string(model.SumOfShaftTotals()));
  // The map is ordered by mine id, so the rows come out ascending.
  for (const auto& [mineId, data] : model.Mines) {
    MineStatisticsView& row = view.AddMineStatisticsView();
    row.SetMine(mineData_.GetMineName(mineId), mineData_.GetCashType(mineId));
    row.NumberOfWorkersText.SetText(std::to_string(data.WorkerTotal));
    row.NumberOfManagersText.SetText(std::to_string(data.ManagerTotal));
    row.NumberOfShaftsText.SetText(std::to_string(data.ShaftTotal));
    // Each lambda holds a reference to its row, so the row must exist for as long as the view's
    // disposer keeps the subscription.
    data.IdleCash.Subscribe(ViewDisposer(), [&row](double perSecond) { row.SetIdleCash(perSecond); });
    data.IncomeFactor.Subscribe(ViewDisposer(), [&row](double factor) { row.SetIncomeFactor(factor); });
    data.IdleCashBoosted.Subscribe(ViewDisposer(), [&row](bool boosted) { row.SetIdleCashBoosted(boosted); });
    data.IncomeFactorBoosted.Subscribe(ViewDisposer(), [&row](bool boosted) { row.SetIncomeFactorBoosted(boosted); });
  }
}

// For each cash type this collects the rates of the mines that pay in it and keeps their total
// current. The mines are fetched once at the top, so the set of mines behind a total doesn't
// change while the view lasts.
void StatisticsPanelController::AddCashLines(StatisticsPanelView& view) {
  const OrderedMap<int, IIdleCashPerSecondProvider*> idle = idleCash_.AllMinesIdleCash();
  for (const CashType cash : cashTypes_.AllUnlockedCashTypes()) {
    CashStatisticsView& line = view.AddCashStatisticsView();
    line.SetCashType(cash);
    // A cash type without a net worth entry gets no subscription, and its net worth text is left
    // untouched.
    if (const ReadOnlyProperty<double>* netWorth = netWorths_.AllNetWorths().Find(cash))
      netWorth->Subscribe(ViewDisposer(), [&line](double amount) { line.SetNetWorth(amount); });
    std::vector<Observable<double>> rates;
    for (const auto& [mineId, provider] : idle) {
      // A null provider is skipped, and a mine counts towards the one type that its provider
      // names.
      if (provider && provider->CashType() == cash) rates.push_back(provider->IdleCashPerSec());
    }
    // The sum follows every change of each mine's rate.
    auto sum = std::make_shared<std::vector<double>>(rates.size(), 0.0);
    // Written before any rate arrives, so a type in which no mine pays shows zero.
    line.SetTotalIdleCash(0);
    for (size_t i = 0; i < rates.size(); ++i) {
      // All the lambdas of one line share the vector through the pointer, which keeps it alive
      // after this method returns; i is the mine's own slot. With rates 5 and 3 the line shows 8,
      // and when the first turns to 7 it shows 10.
      rates[i].Subscribe(ViewDisposer(), [&line, sum, i](double perSecond) {
        (*sum)[i] = perSecond;
        // The total is added up anew from all slots at each change, so rounding errors from
        // earlier changes don't build up.
        double total = 0;
        for (const double rate : *sum) total += rate;
        line.SetTotalIdleCash(total);
      });
    }
  }
}

}  // namespace lw
