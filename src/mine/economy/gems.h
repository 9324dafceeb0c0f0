#pragma once

#include "domain/gem_type.h"
#include "engine/container/inject.h"
#include "mine/economy/cash_model.h"

namespace lw {

// The balances of the mainland's gems.
class IGemCurrencyModel {
 public:
  virtual ~IGemCurrencyModel() = default;

  virtual CashBalance GetGems(GemType type) const = 0;
};

class GemCurrencyModel final : public Implements<IGemCurrencyModel> {
 public:
  // A gem that the savegame lacks is added, with none.
  LW_INJECT(GemCurrencyModel(Savegame& savegame, ITransactionHandlerService& reports,
                             ITransactionDataGenerator& lines));

  CashBalance GetGems(GemType type) const override { return balances_.At(type); }

 private:
  OrderedMap<GemType, CashBalance> balances_;
};

}  // namespace lw
