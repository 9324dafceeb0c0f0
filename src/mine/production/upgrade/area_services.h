/*
 * Gathers references to seven shared services, so that an area's model takes one argument in place
 * of seven. It owns none of them, and the models hold a reference to the bundle itself, so both
 * the bundle and what it points to must outlive them.
 */
#pragma once

#include "engine/container/inject.h"

namespace lw {

class EconomyLedger;
class IBonusTree;
class ICashModel;
class IMineProgressionPersistence;
class IPremiumCurrencyUpdater;
class ISuperCashReductionAbTestFeature;
struct MineSavegame;

// What the models of the open mine's three areas work with. The game level binds it.
struct AreaServices {
  LW_INJECT(AreaServices(MineSavegame& mine, ICashModel& cash, IBonusTree& bonuses, IPremiumCurrencyUpdater& superCash,
                         IMineProgressionPersistence& progression, ISuperCashReductionAbTestFeature& superCashReduction,
                         EconomyLedger& ledger))
      : Mine(mine),
        Cash(cash),
        Bonuses(bonuses),
        SuperCash(superCash),
        Progression(progression),
        SuperCashReduction(superCashReduction),
        Ledger(ledger) {}

  MineSavegame& Mine;
  ICashModel& Cash;
  IBonusTree& Bonuses;
  IPremiumCurrencyUpdater& SuperCash;
  IMineProgressionPersistence& Progression;
  ISuperCashReductionAbTestFeature& SuperCashReduction;
  // Const, unlike the other six, so through this bundle the ledger can only be read.
  const EconomyLedger& Ledger;
};

}  // namespace lw
