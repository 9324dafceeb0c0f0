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
#include "engine/json/mapping.h"
#include "engine/platform/platform.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "shop/offers/offers_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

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

std::vector<std::string> StandInMessaging::HandedEntries(const JsonApart& apart) const {
  const Json& list = apart.Value;
  if (!list.IsArray()) list.ThrowExpected("an array of messages");
  std::vector<std::string> handed;
  std::size_t unread = 0;
  for (const Json& entry : list.Elements()) {
    if (entry.IsString()) {
      handed.push_back(entry.AsString());
    } else if (!UnreadableReason(entry)) {  // damage is told of by its kind
      ++unread;
    }
  }
  if (handed.empty() && (list.Size() > 0 || !apart.Whole)) list.ThrowExpected("a message among its entries");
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
  handedReadable_ = handedFile_.ReadApart([this](JsonApart& apart) { handed_ = HandedEntries(apart); }) !=
                    StandInFileRead::Unreadable;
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
  const JsonApart read = ReadFileApart(*text, MessagesFile, [this, tell](const std::string& line) {
    if (tell) logger_.Warning("{0}", line);
  });
  const Json& entries = read.Value;
  if (!entries.IsArray()) {
    if (tell) logger_.Warning("{0} is no list of messages; no message is handed", MessagesFile);
    return {};
  }
  std::optional<std::size_t> cutInto;
  if (!read.Whole && !read.OpenPath.empty()) cutInto = std::stoul(read.OpenPath.front());  // a list's place
  std::vector<std::string> waiting;
  for (std::size_t index = 0; const Json& entry : entries.Elements()) {
    if (index++ == cutInto || HoldsUnreadable(entry)) continue;  // told of by its kind, or as cut short
    waiting.push_back(entry.ToString());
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
