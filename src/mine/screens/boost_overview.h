#pragma once

#include "engine/core/enum.h"
#include "framework/contexts/controller_installer.h"
#include "framework/contexts/view_context.h"
#include "ui/widgets/tab_group.h"

namespace lw {

class ICurrentProductionBoostProvider;
class IdleCashModel;
struct OpenBoostOverviewButtonClickedEvent;

LW_ENUM(BoostSource, Video = 0, Item, CashDoubler, IdleDoubler);

// A group of boosts, or a doubler.
class BoostOverviewLineView final : public View {
 public:
  BoostOverviewLineView(BoostSource source, double factor);

  // Until this is called, the line says that it lasts forever.
  void SetTimeLeft(double seconds);
};

class BoostOverviewView final : public PanelView {
 public:
  enum Tab { IncomeTab, IdleTab };

  BoostOverviewLineView& AddLine(IDisposer& owner, BoostSource source, double factor);
  void SetTotal(double plainPerSecond, double factor);

  TabGroup& Tabs = Child<TabGroup>("Tabs");
};

// What multiplies the open mine's income, and its idle income, and for how long.
class BoostOverviewController {
 public:
  LW_INJECT(BoostOverviewController(BoostOverviewView& view, const OpenBoostOverviewButtonClickedEvent& request,
                                    ICurrentProductionBoostProvider& boosts, IdleCashModel& idleCash, IEventBus& bus,
                                    IDisposer& disposer));

 private:
  void Show();

  BoostOverviewView& view_;
  const ICurrentProductionBoostProvider& boosts_;
  const IdleCashModel& idleCash_;
  CompositeDisposable lines_;
};

class BoostOverviewInstaller final
    : public ControllerInstaller<BoostOverviewView, BoostOverviewController, OpenBoostOverviewButtonClickedEvent> {};

}  // namespace lw
