/*
 * Gives each gem type a balance that is backed by its savegame record, creating the records that
 * are missing.
 */
#include "mine/economy/gems.h"

#include "analytics/transactions.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"

namespace lw {

GemCurrencyModel::GemCurrencyModel(Savegame& savegame, ITransactionHandlerService& reports,
                                   ITransactionDataGenerator& lines) {
  RecordList<GemSavegame>& records = savegame.Resources->Gems;
  for (const GemType type : EnumValues<GemType>()) {
    const auto id = static_cast<int>(type);
    auto record = FindRecord(records, &GemSavegame::GemId, id);
    if (!record) record = AddRecord(records, id);
    // The balance receives the record together with a pointer to its amount, so it works on the
    // savegame's own number and not on a copy.
    balances_.Set(type, CashBalance({record, &record->GemAmount}, lines.CreateGemsTransactionData(type, 0), reports));
  }
}

}  // namespace lw
