/*
 * Counts down to the regular sale of super managers that gems cannot buy yet, and announces each
 * start on the event bus. Loading filters the saved records and tracks those that remain, while
 * AddSale creates or updates one at run time. The savegame and the tracking object share each
 * record, so a change of the seconds reaches the savegame without a separate save step.
 */
#include "features/mainland/super_managers/super_manager_sales.h"

#include <algorithm>

#include "features/mainland/super_managers/super_managers_events.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/mainland_records.h"
#include "utility/logging/logger.h"

namespace lw {

// The parameter is moved from first, so seconds_ reads through record_ and depends on record_
// being declared before it.
SuperManagerSalePersistence::SuperManagerSalePersistence(std::shared_ptr<SuperManagerSaleSavegame> record,
                                                         IDisposer& disposer)
    : record_(std::move(record)), seconds_(record_->SecondsRemainingToRegularSaleStart) {
  // The lambda holds its own shared pointer, so the record lives as long as the subscription.
  seconds_.Subscribe(
      disposer, [record = record_](std::int64_t seconds) { record->SecondsRemainingToRegularSaleStart = seconds; });
}

int SuperManagerSalePersistence::Id() const {
  return record_->Id;
}

SuperManagerSalePoolPersistence::SuperManagerSalePoolPersistence(SuperManagerSalePoolSavegame& record,
                                                                 ISuperManagerData& data, IEventBus& bus,
                                                                 IDisposer& disposer, ILogger& logger)
    : record_(record), data_(data), bus_(bus), disposer_(disposer), logger_(logger) {
  const auto known = data.GetSuperManagerIds();
  // The predicate also tracks what it keeps, which is how a later duplicate is noticed: of the ids
  // 7, 9, 7 the last is dropped and the first 7 stays.
  std::erase_if(record_.Sales, [&](const std::shared_ptr<SuperManagerSaleSavegame>& sale) {
    if (std::ranges::find(known, sale->Id) == known.end()) {
      logger_.Warning("A sale of the unknown super manager {0} is dropped", sale->Id);
      return true;
    }
    // One that gems can buy needs no sale.
    if (data_.CanBeBoughtWithGems(sale->Id)) return true;
    if (sales_.Contains(sale->Id)) {
      logger_.Warning("A second sale of super manager {0} is dropped", sale->Id);
      return true;
    }
    Track(sale);
    return false;
  });
}

void SuperManagerSalePoolPersistence::Track(const std::shared_ptr<SuperManagerSaleSavegame>& sale) {
  auto& persistence = sales_.Set(sale->Id, std::make_unique<SuperManagerSalePersistence>(sale, disposer_));
  const int id = sale->Id;
  // Tells the hiring once, when the seconds first fall below 1 after being above.
  persistence->SecondsRemainingToRegularSaleStart().Pairwise().Subscribe(
      disposer_, [this, id](const Change<std::int64_t>& change) {
        // Going from 3 to 0 publishes, from 0 to -1 does not. A pair needs two values, so a sale
        // loaded at 0 publishes nothing here.
        if (change.Previous >= 1 && change.Current < 1) bus_.Publish(SuperManagerRegularSaleStartedEvent{id});
      });
}

void SuperManagerSalePoolPersistence::AddSale(int id, std::int64_t secondsRemainingToRegularSaleStart) {
  // A known sale only gets new seconds; the watcher set up in Track publishes if they cross below
  // 1.
  if (auto* sale = sales_.Find(id)) {
    (*sale)->SecondsRemainingToRegularSaleStart().Set(secondsRemainingToRegularSaleStart);
    return;
  }
  if (data_.CanBeBoughtWithGems(id)) return;
  auto record = std::make_shared<SuperManagerSaleSavegame>();
  record->Id = id;
  record->SecondsRemainingToRegularSaleStart = secondsRemainingToRegularSaleStart;
  record_.Sales.push_back(record);
  Track(record);
  // A sale that begins at 0 has no earlier value to fall from, so Track's watcher would stay
  // silent. Publishing after Track lets listeners find the sale already started.
  if (secondsRemainingToRegularSaleStart < 1) bus_.Publish(SuperManagerRegularSaleStartedEvent{id});
}

ISuperManagerSalePersistence* SuperManagerSalePoolPersistence::GetSale(int id) const {
  const auto* sale = sales_.Find(id);
  return sale ? sale->get() : nullptr;
}

// False as well for an id without a sale.
bool SuperManagerSalePoolPersistence::SaleStarted(int id) const {
  const ISuperManagerSalePersistence* sale = GetSale(id);
  return sale && sale->SecondsRemainingToRegularSaleStart().Value() < 1;
}

std::vector<int> SuperManagerSalePoolPersistence::ActiveRegularSales() const {
  std::vector<int> started;
  for (const auto& [id, sale] : sales_) {
    if (SaleStarted(id)) started.push_back(id);
  }
  return started;
}

}  // namespace lw
