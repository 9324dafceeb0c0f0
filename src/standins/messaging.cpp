#include "standins/messaging.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/json/file_apart.h"
#include "engine/json/json.h"
#include "engine/json/json_shape.h"
#include "engine/json/mapping.h"
#include "engine/platform/platform.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "shop/offers/offers_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Each entry of a list kept as it stands, however many.
StandInMessaging::EntriesReading Entries() {
  return StandInMessaging::EntriesReading(ShapeOf<std::vector<Json>>(), {.MaxEntries = SIZE_MAX});
}

std::string DataPath(const char* name) {
  return Platform::Get().DataDir + '/' + name;
}

constexpr auto MessagesFile = "stand_in_messages.json";

// Whether a value that did not read stands anywhere within it.
bool HoldsUnreadable(const Json& value) {
  if (UnreadableReason(value)) return true;
  if (value.IsArray()) {
    for (const Json& element : value.Elements())
      if (HoldsUnreadable(element)) return true;
  } else if (value.IsObject()) {
    for (const JsonMember& member : value.Members())
      if (HoldsUnreadable(member.Value)) return true;
  }
  return false;
}

// Throws JsonError for anything but an object; values that are not texts are given as their JSON text.
InAppMessage ToMessage(const Json& entry) {
  if (!entry.IsObject()) entry.ThrowExpected("an object of text extras");
  InAppMessage message;
  for (const JsonMember& member : entry.Members()) {
    message[member.Key] = member.Value.IsString() ? member.Value.AsString() : member.Value.ToString();
  }
  return message;
}

}  // namespace

std::vector<std::string> StandInMessaging::HandedEntries(EntriesReading& reading, const JsonApart& apart) const {
  if (!reading.ReadAList()) throw JsonError("expected an array of messages", 1);
  // An entry in whose place damage stands is told of by its kind.
  std::size_t damaged = 0;
  reading.TellMisses([&damaged](const std::string&, const std::string&) { ++damaged; });
  std::vector<std::string> handed;
  std::size_t unread = 0;
  for (const Json& entry : reading.Value()) {
    if (entry.IsString()) {
      handed.push_back(entry.AsString());
    } else {
      ++unread;
    }
  }
  if (handed.empty() && (unread + damaged > 0 || !apart.Whole))
    throw JsonError("expected a message among its entries", 1);
  if (unread > 0) logger_.Warning("The list of handed messages leaves out {0} entries that are no messages", unread);
  return handed;
}

StandInMessaging::StandInMessaging(IRemoteOfferDataService& offers, IEventBus& bus, ILogger& logger,
                                   IDisposer& disposer)
    : offers_(offers),
      logger_(logger),
      disposer_(disposer),
      handedFile_("stand_in_messages_handed.json", "The list of handed messages", logger) {
  // Damaged, it is set aside, and all messages count as new: the offers take a message again as the same offer.
  // What reads of a damaged one stays handed; one of which nothing reads is set aside.
  EntriesReading reading = Entries();
  handedReadable_ =
      handedFile_.ReadApartInto(ShapeOf<std::vector<Json>>(), reading.Filler(), [this, &reading](JsonApart& apart) {
        handed_ = HandedEntries(reading, apart);
      }) != StandInFileRead::Unreadable;
  bus.OnEvent<GameSceneInitializedEvent>().Subscribe(disposer,
                                                     [this] { Post(disposer_, [this] { HandNewEntries(); }); });
}

// The file is read apart, and each entry is handed as its whole text: an entry that holds a damaged value anywhere
// costs itself, since handed without it, it would be another message than the one handed once the file is mended. So
// does the entry that a cut went into, whose texts may be what the cut took.
std::vector<std::string> StandInMessaging::WaitingEntries() {
  std::optional<std::string> text;
  try {
    text = files::ReadIfExists(DataPath(MessagesFile));
  } catch (const std::exception& error) {
    logger_.Warning(error, "{0} could not be read; no message is handed", MessagesFile);
    return {};
  }
  if (!text) return {};
  // Every game scene reads the file again: the damage of one text is told once.
  const std::size_t textHash = std::hash<std::string_view>{}(*text);
  const bool tell = std::exchange(toldOf_, textHash) != textHash;
  EntriesReading reading = Entries();
  const JsonApart read = ReadFileApartInto(*text, ShapeOf<std::vector<Json>>(), reading.Filler(), MessagesFile,
                                           [this, tell](const std::string& line) {
                                             if (tell) logger_.Warning("{0}", line);
                                           });
  if (!reading.ReadAList()) {
    if (tell) logger_.Warning("{0} is no list of messages; no message is handed", MessagesFile);
    return {};
  }
  // An entry in whose place damage stands is left out as it is read, and told of by its kind.
  reading.TellMisses([](const std::string&, const std::string&) {});
  std::vector<Json>& entries = reading.Value();
  // The cut went into the last entry read, where it went into one.
  if (!read.Whole && !read.OpenPath.empty() && !entries.empty()) entries.pop_back();
  std::vector<std::string> waiting;
  for (const Json& entry : entries) {
    if (!HoldsUnreadable(entry)) waiting.push_back(entry.ToString());  // told of by its kind
  }
  return waiting;
}

void StandInMessaging::HandNewEntries() {
  if (!handedReadable_) return;  // which were handed is not known: none is handed twice
  std::unordered_set<std::string> known(handed_.begin(), handed_.end());
  std::vector<std::string> fresh;
  for (std::string& key : WaitingEntries()) {
    if (known.insert(key).second) fresh.push_back(std::move(key));
  }
  // A message is noted as handed once the game has taken it: refused, or its offer written to disk. One whose save
  // failed comes again at the next start.
  std::vector<std::string> taken;
  for (const std::string& entry : fresh) {
    if (Hand(entry)) taken.push_back(entry);
  }
  if (taken.empty()) return;
  handedFile_.Change(
      handed_, [&taken](std::vector<std::string>& handed) { handed.insert(handed.end(), taken.begin(), taken.end()); },
      [](const std::vector<std::string>& handed) { return ToJsonText(handed); });
}

void StandInMessaging::Send(const std::string& message) {
  Post(disposer_, [this, message] { Hand(message); });
}

bool StandInMessaging::Hand(const std::string& entry) {
  InAppMessage message;
  // A message's extras are free-form, each member handed on as its text, so the entry is read as a document.
  try {
    message = ToMessage(Json::Parse(entry));
  } catch (const std::exception& error) {
    logger_.Warning(error, "A message that is no object of text extras was not handed");
    return true;
  }
  try {
    return offers_.HandleInAppMessage(message);
  } catch (const std::exception& error) {
    // Counted as taken, so that it does not fail again at every start.
    logger_.Warning(error, "A message could not be taken by the offers");
    return true;
  }
}

}  // namespace lw
