#include "standins/messaging.h"

#include <algorithm>

#include "engine/files/files.h"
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
constexpr auto HandedFile = "stand_in_messages_handed.json";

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

StandInMessaging::StandInMessaging(IRemoteOfferDataService& offers, IEventBus& bus, ILogger& logger,
                                   IDisposer& disposer)
    : offers_(offers), logger_(logger), disposer_(disposer) {
  try {
    if (const auto text = files::ReadIfExists(DataPath(HandedFile)))
      handed_ = FromJson<std::vector<std::string>>(Json::Parse(*text));
  } catch (const std::exception& error) {
    logger_.Warning(error, "The handed messages could not be read; all messages count as new");
  }
  bus.OnEvent<GameSceneInitializedEvent>().Subscribe(disposer,
                                                     [this] { Post(disposer_, [this] { HandNewEntries(); }); });
}

void StandInMessaging::HandNewEntries() {
  std::optional<std::string> text;
  Json entries;
  try {
    text = files::ReadIfExists(DataPath(MessagesFile));
    if (!text) return;
    entries = Json::Parse(*text);
    if (!entries.IsArray()) entries.ThrowExpected("an array of messages");
  } catch (const std::exception& error) {
    return logger_.Warning(error, "{0} could not be read; no message is handed", MessagesFile);
  }
  std::vector<std::string> fresh;
  for (const Json& entry : entries.Elements()) {
    const std::string key = entry.ToString();
    if (std::ranges::find(handed_, key) != handed_.end() || std::ranges::find(fresh, key) != fresh.end()) continue;
    fresh.push_back(key);
  }
  if (fresh.empty()) return;
  // Noted before they are handed: a message whose offer fails is not handed again at every start.
  handed_.insert(handed_.end(), fresh.begin(), fresh.end());
  files::Replace(DataPath(HandedFile), ToJsonText(handed_));
  for (const std::string& entry : fresh) Hand(entry);
}

void StandInMessaging::Send(const std::string& message) {
  Post(disposer_, [this, message] { Hand(message); });
}

void StandInMessaging::Hand(const std::string& entry) {
  InAppMessage message;
  try {
    message = ToMessage(Json::Parse(entry));
  } catch (const std::exception& error) {
    return logger_.Warning(error, "A message that is no object of text extras was not handed");
  }
  offers_.HandleInAppMessage(message);
}

}  // namespace lw
