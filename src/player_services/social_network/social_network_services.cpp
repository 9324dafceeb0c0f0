/*
 * Reads text values from graph answers, starts the social network's library and reports the game's
 * activation to it. FacebookInitializeService sets a flag once the library is ready;
 * FacebookActivateAppService waits for that flag, reports the first activation and only then
 * listens for returns from the background.
 */
#include "player_services/social_network/social_network_services.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/json_shape.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"

namespace lw {

// Failures all end in an empty string: a request error, an empty or oversized answer, malformed
// JSON, an absent key or a value that is not a string. A caller cannot tell these apart from an
// empty value.
std::string SocialNetworkGraphResult::Text(const std::string& key) const {
  if (!Error.empty() || RawResult.empty() || RawResult.size() > MostResultBytes) return {};
  try {
    // The caller names the member it takes, so the answer's record is made for that one: nothing else is built.
    std::vector<std::pair<std::string_view, std::unique_ptr<JsonShape>>> members;
    members.emplace_back(key, JsonShape::Plain());
    const std::unique_ptr<JsonShape> shape = JsonShape::Record(std::move(members));
    const Json answer = Json::Parse(RawResult, *shape, [](const std::string&, const std::string&) {});
    const Json* value = answer.Find(key);
    return value && value->IsString() ? value->AsString() : std::string{};
  } catch (const std::exception&) {
    return {};
  }
}

FacebookInitializeService::FacebookInitializeService(IFacebookSdk& sdk, IDisposer& disposer) : sdk_(sdk) {
  // The handle is captured by value and shares its state with the member, so the cleanup does not
  // reach through this object.
  disposer.Add(Disposable([flag = initSuccessful_] { flag.Dispose(); }));
}

void FacebookInitializeService::Initialize() {
  if (sdk_.IsInitialized()) return initSuccessful_.Set(true);
  // Init completes on a later frame, so the callback holds the flag and not the service.
  sdk_.Init([flag = initSuccessful_] { flag.Set(true); });
}

FacebookActivateAppService::FacebookActivateAppService(IFacebookSdk& sdk, IFacebookInitializeService& initialize,
                                                       IDispatcher& dispatcher, IDisposer& disposer)
    : sdk_(sdk), initialize_(initialize), dispatcher_(dispatcher), disposer_(disposer) {}

void FacebookActivateAppService::Initialize() {
  // The flag starts false, and without the filter that first value would activate the app before
  // the library is ready.
  initialize_.InitSuccessful().Where([](bool ready) { return ready; }).Subscribe(disposer_, [this](bool) {
    ActivateAndSetup();
  });
}

void FacebookActivateAppService::ActivateAndSetup() {
  // The flag turns true once a run; a second true would only come from a changed library.
  if (std::exchange(activated_, true)) return;
  sdk_.ActivateApp();
  dispatcher_.OnApplicationPauseLeave().Subscribe(disposer_, [this] { sdk_.ActivateApp(); });
}

}  // namespace lw
