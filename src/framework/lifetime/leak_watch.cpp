/*
 * Finds out who adds to a container level by walking the call stack and tallying the function
 * names. Each counted addition skips the frames that only pass items on and is booked on the first
 * function left. The tallies are shared by the levels, so a warning about one level also lists
 * additions made to others.
 */
#include "framework/lifetime/leak_watch.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <span>

#include "engine/core/errors.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"
#include "utility/text/colors.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// Without its parameters; empty for a function that the program does not export.
std::string FunctionAt(void* address) {
  Dl_info symbol{};
  if (!dladdr(address, &symbol) || !symbol.dli_sname) return {};
  // The demangler allocates with malloc, hence std::free. It gives null for a name that is not
  // mangled, and the raw symbol is used then.
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(symbol.dli_sname, nullptr, nullptr, nullptr), std::free);
  const std::string name = demangled ? demangled.get() : symbol.dli_sname;
  // "lw::Foo::Bar(int)" becomes "lw::Foo::Bar"; a name without a parenthesis is kept whole.
  return name.substr(0, name.find('('));
}

bool OnlyPassesItemsOn(const std::string& function) {
  // "Dispos" also matches this helper's own class, whose frames come before the caller's.
  constexpr std::string_view Plumbing[] = {
      "Dispos", "lw::rx::", "lw::detail::", "Observable<", "lw::After", "lw::Every"};
  return function.empty() ||
         std::ranges::any_of(Plumbing, [&](auto part) { return function.find(part) != function.npos; });
}

std::string CallerOfAdd() {
  // Frames run from the innermost outwards; a caller beyond the 24th is counted as "unknown".
  void* frames[24];
  for (void* frame : std::span(frames, backtrace(frames, std::size(frames)))) {
    if (std::string function = FunctionAt(frame); !OnlyPassesItemsOn(function)) return function;
  }
  return "unknown";
}

}  // namespace

std::string ToColoredDisposerName(DisposerType type) {
  // Indexed by the enum's value, so the order must follow DisposerType: Project, 2, gets magenta.
  constexpr const char* Colors[] = {ColorHelper::ConsoleBlue, ColorHelper::ConsoleGreen, ColorHelper::ConsoleMagenta,
                                    ColorHelper::ConsoleOrange};
  if (!IsDefined(type)) throw ArgumentOutOfRangeError("type");
  return RichTextStringHelper::Colorize(EnumName(type), Colors[static_cast<int>(type)]);
}

void DebugDisposerMemoryLeakHelper::HandleMemoryLeakWarning(int itemCount, DisposerType type) {
  // Tested first, so that the costly stack walk is spared for sub-contexts and while the
  // preference is off.
  if (type == DisposerType::SubContext || !preferences_.DisposerAdvancedLogsActive.Get()) return;
  ++additionsByCaller_[CallerOfAdd()];
  if (itemCount > 0 && itemCount % MaxEntriesBeforeLogging == 0) {
    Logger("Disposer").Warning("{0} holds {1} items:\n{2}", ToColoredDisposerName(type), itemCount, Report());
  }
}

void DebugDisposerMemoryLeakHelper::SetAdvancedLogsActive(bool active) {
  preferences_.DisposerAdvancedLogsActive.Set(active);
}

std::string DebugDisposerMemoryLeakHelper::Report() const {
  constexpr std::size_t TopCallersToBeLogged = 30;
  std::vector<std::pair<std::string, int>> callers(additionsByCaller_.begin(), additionsByCaller_.end());
  // Stable, so callers with equal counts stay in the map's alphabetical order.
  std::ranges::stable_sort(callers, [](const auto& a, const auto& b) { return a.second > b.second; });
  callers.resize(std::min(callers.size(), TopCallersToBeLogged));
  std::string report;
  for (const auto& [caller, count] : callers) report += Format("{0}: {1}\n", caller, count);
  return report;
}

}  // namespace lw
