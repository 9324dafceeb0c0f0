#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"

namespace lw {

class ILogger;

// The store's transactions that a save has held as granted and that the store may not have heard of yet, in a small
// file of their own beside the savegame. Should both savegame files later lose their record of granted purchases, a
// redelivery of one of these is still known as paid. An entry goes once the store no longer delivers it.
class GrantedPurchases {
 public:
  LW_INJECT(GrantedPurchases(ILogger& logger));
  // For tests: the file in another place.
  GrantedPurchases(ILogger& logger, std::string path);

  bool Holds(const std::string& transactionId) const;
  // Written at once. A failure to write is logged once and leaves the savegame's record as the only one.
  void Add(const std::string& transactionId);
  // Drops the entries that are not among these, the transactions that the store still delivers.
  void KeepOnly(const std::vector<std::string>& unfinished);

  // No more are kept: the oldest go first. A store has few purchases unfinished at a time.
  static constexpr std::size_t MaxKept = 64;
  static constexpr std::size_t MaxIdLength = 256;

 private:
  void Load();
  void Write();

  ILogger& logger_;
  std::string path_;
  std::vector<std::string> ids_;
  bool writeFailed_ = false;
};

}  // namespace lw
