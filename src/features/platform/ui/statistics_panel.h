#pragma once

#include <string>
#include <vector>

#include "domain/cash_type.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/platform/statistics_panel_model.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"

namespace lw {

class IAllMinesIdleCashProvider;
class IMineIdentifierData;
class INetworthProvider;
class IUnlockedCashTypesProvider;

// A continent currency's line: what was ever earned in it, and the idle cash of its mines.
class CashStatisticsView final : public View {
 public:
  Label& Caption = Child<Label>("Caption");
  Label& NetWorthValue = Child<Label>("NetWorthValue");
  Label& IdleCashValue = Child<Label>("IdleCashValue");

  void SetCashType(lw::CashType cash);
  void SetNetWorth(double amount);
  void SetTotalIdleCash(double perSecond);
  lw::CashType CashType() const { return cash_; }

 private:
  lw::CashType cash_ = lw::CashType::Regular;
};

// A mine's row: its name and icon, idle cash and income factor (highlighted while boosted), and its counts.
class MineStatisticsView final : public View {
 public:
  Label& MineNameText = Child<Label>("MineNameText");
  Label& IdleCashText = Child<Label>("IdleCashText");
  Label& IncomeFactorText = Child<Label>("IncomeFactorText");
  Label& NumberOfWorkersText = Child<Label>("NumberOfWorkersText");
  Label& NumberOfManagersText = Child<Label>("NumberOfManagersText");
  Label& NumberOfShaftsText = Child<Label>("NumberOfShaftsText");

  void SetMine(const std::string& name, lw::CashType cash);
  void SetIdleCash(double perSecond);
  void SetIncomeFactor(double factor);
  void SetIdleCashBoosted(bool boosted);
  void SetIncomeFactorBoosted(bool boosted);

 private:
  lw::CashType cash_ = lw::CashType::Regular;
  Color usual_ = IdleCashText.GetColor();
};

class StatisticsPanelView final : public PanelView {
 public:
  Node& CashLayoutGroup = Child("CashLayoutGroup");
  Node& MineLayoutGroup = Child("MineLayoutGroup");
  Label& LevelsText = Child<Label>("LevelsText");
  Label& WorkersOverallText = Child<Label>("WorkersOverallText");
  Label& ManagersOverallText = Child<Label>("ManagersOverallText");
  Label& ShaftsOverallText = Child<Label>("ShaftsOverallText");

  CashStatisticsView& AddCashStatisticsView();
  MineStatisticsView& AddMineStatisticsView();
};

// Built afresh at every opening, from the settings' statistics button.
class StatisticsPanelController final : public LegacyLazyPanelController<StatisticsPanelView> {
 public:
  LW_INJECT(StatisticsPanelController(ViewMaker<StatisticsPanelView> createView, const StatisticsPanelModel& figures,
                                      const IAllMinesIdleCashProvider& idleCash,
                                      const IUnlockedCashTypesProvider& cashTypes, const IMineIdentifierData& mineData,
                                      const INetworthProvider& netWorths));

 private:
  void InitializeView() override;
  // The currency lines, each following its net worth and its mines' idle cash.
  void AddCashLines(StatisticsPanelView& view);

  const StatisticsPanelModel& figures_;
  const IAllMinesIdleCashProvider& idleCash_;
  const IUnlockedCashTypesProvider& cashTypes_;
  const IMineIdentifierData& mineData_;
  const INetworthProvider& netWorths_;
};

}  // namespace lw
