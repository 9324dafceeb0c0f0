#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/json.h"
#include "engine/json/read_apart_text.h"
#include "standins/standin_file.h"

namespace lw {

class IDisposer;
class IEventBus;
class ILogger;
class IRemoteOfferDataService;

// The messaging service as it runs on this machine. Each entry of stand_in_messages.json in the data folder (an array
// of objects of text extras) is handed to the offers on a later frame after a game level is ready, until the game has
// taken it; a damaged file hands the entries that read whole, and tells of its damage once. The entries taken are
// remembered in stand_in_messages_handed.json, also across runs (a damaged one keeps what reads of it, and one of
// which nothing reads is set aside; entries that cannot be noted there are handed again, and the offers take them as
// the same offers). A debug option hands a typed message.
class StandInMessaging {
 public:
  // A list's entries, read straight from its text.
  using EntriesReading = ApartReading<std::vector<Json>>;

  LW_INJECT(StandInMessaging(IRemoteOfferDataService& offers, IEventBus& bus, ILogger& logger, IDisposer& disposer));

  // A JSON object of text extras, handed on the next frame. One that does not parse is refused with a warning.
  void Send(const std::string& message);

 private:
  // The handed messages among the entries read; throws when it holds none but is not empty.
  std::vector<std::string> HandedEntries(EntriesReading& reading, const JsonApart& apart) const;
  // The texts of the entries waiting in the file that read whole.
  std::vector<std::string> WaitingEntries();
  void HandNewEntries();
  // Whether the game has taken the entry.
  bool Hand(const std::string& entry);

  IRemoteOfferDataService& offers_;
  ILogger& logger_;
  IDisposer& disposer_;
  StandInFile handedFile_;
  std::vector<std::string> handed_;
  bool handedReadable_ = true;
  // The hash of the file's text whose damage was told of last.
  std::optional<std::size_t> toldOf_;
};

}  // namespace lw
