#pragma once

#include <cstdint>
#include <deque>

#include "devtools/debug_option.h"
#include "engine/container/container.h"
#include "engine/core/handle.h"
#include "engine/core/process_wide.h"
#include "engine/core/type_name.h"
#include "framework/events/event_bus.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

// The door through which the developer tools reach the running game: its level, while there is one.
struct CheatContainer {
  static Handle<Container>& Instance() { return ProcessWide<CheatContainer>().Game; }

  Handle<Container> Game;
};

// The names of the three numbers over one stored duration (AbstractDebugOptionsContainer::AddDuration).
struct DebugDurationNames {
  std::string Seconds = "Seconds", Minutes = "Minutes", Hours = "Hours";
};

// A page of the debug console. A subclass adds its options in its constructor, and lives for the whole run; what it
// needs of a savegame or a mine it asks for at each use.
class AbstractDebugOptionsContainer {
 public:
  AbstractDebugOptionsContainer(const AbstractDebugOptionsContainer&) = delete;
  virtual ~AbstractDebugOptionsContainer() = default;

  const std::deque<DebugOption>& Options() const { return options_; }

 protected:
  explicit AbstractDebugOptionsContainer(std::string category) : category_(std::move(category)) {}

  // The category of the options that are added from here on.
  void StartCategory(std::string category) { category_ = std::move(category); }

  DebugOption& AddAction(std::string name, Action run);
  // Without `write` the value is read-only.
  template <class T>
  DebugOption& AddValue(std::string name, Callback<T()> read, Callback<void(T)> write = {});
  template <class T>
  DebugOption& AddField(std::string name, T& field) {
    return AddValue<T>(
        std::move(name), [&field] { return field; }, [&field](T value) { field = std::move(value); });
  }
  template <class T>
  DebugOption& AddPreference(std::string name, Preference<T>& preference, Action afterChange = {}) {
    const auto write = [&preference, afterChange](T value) {
      preference.Set(value);
      if (afterChange) afterChange();
    };
    return AddValue<T>(
        std::move(name), [&preference] { return preference.Get(); }, write);
  }
  // Offers another container's option here too.
  DebugOption& AddShortcut(std::string name, DebugOption original);

  // One stored duration offered as three numbers: its whole seconds, minutes and hours. Each writes the whole
  // duration, so the others read it back in their own unit. They are sorted at `firstPriority` and the two after it,
  // spaced by `step`.
  void AddDuration(std::int64_t& seconds, int firstPriority, int step, DebugDurationNames names = {});

  // A service of the running game. Throws NullReferenceError when there is no such service, or no game scene.
  template <class T>
  static T& GetRegisteredInstance() {
    Container* game = CheatContainer::Instance().Get();
    if (T* instance = game ? game->TryResolve<T>() : nullptr) return *instance;
    throw NullReferenceError(Format("Instance of type {0} is null in CheatContainer.Instance.", TypeName<T>()));
  }
  template <class Event>
  static void Publish(const Event& event = {}) {
    GlobalBus().Publish(event);
  }
  // Safe at any moment: a reload that is asked for during another one follows it.
  static void SafeReloadGame();

 private:
  std::string category_;
  std::deque<DebugOption> options_;
};

template <class T>
DebugOption& AbstractDebugOptionsContainer::AddValue(std::string name, Callback<T()> read, Callback<void(T)> write) {
  DebugOption option{.Type = DebugOption::Kind::Text, .Read = [read] { return ToText(read()); }};
  if (write) option.Write = [write](const std::string& text) { write(ParseOptionValue<T>(text)); };
  if constexpr (std::is_same_v<T, bool>) {
    option.Type = DebugOption::Kind::Switch;
  } else if constexpr (std::is_arithmetic_v<T>) {
    option.Type = DebugOption::Kind::Number;
  } else if constexpr (NamedEnum<T>) {
    option.Type = DebugOption::Kind::Choice;
    for (const T value : EnumValues<T>()) option.Choices.push_back(EnumName(value));
  }
  return AddShortcut(std::move(name), std::move(option));
}

}  // namespace lw
