#include "playtest/sweep.h"

#include <algorithm>
#include <optional>
#include <ranges>

#include "engine/scene/node.h"
#include "engine/ui/element_registry.h"
#include "engine/ui/screen_listing.h"
#include "engine/ui/template_library.h"
#include "playtest/played_game.h"
#include "playtest/player.h"

namespace lw {
namespace {

// Long enough for a panel to open or close, and for what a tap asked of the stand-ins to come back.
constexpr double AfterTap = 0.8;
constexpr double AfterBack = 0.5;
constexpr int MostBacks = 3;
constexpr int MostTapsHome = 12;

// The name of the template root around a text's outermost "panel" node. Most panels hold their body right under that
// root, but one that follows a place on the map holds it in a node of its own, whose name says nothing of the panel.
std::optional<std::string> TemplateAboveBody(const Node* text) {
  const Node* body = nullptr;
  for (const Node* node = text; node; node = node->Parent()) {
    if (node->Name() == "panel") body = node;
  }
  for (const Node* node = body ? body->Parent() : nullptr; node; node = node->Parent()) {
    const auto* origin = node->Get<TemplateOrigin>();
    if (origin && !origin->Element().RootOf.empty()) return node->Name();
  }
  return std::nullopt;
}

std::set<std::string> ReachableNow() {
  std::set<std::string> paths;
  for (const ListedButton& button : ListReachableButtons()) paths.insert(button.Path);
  return paths;
}

// A tap may take a button away or bring one, as a purchase does: a screen that mostly has the same buttons is the same.
bool IsAlike(const std::set<std::string>& one, const std::set<std::string>& other) {
  std::vector<std::string> common;
  std::ranges::set_intersection(one, other, std::back_inserter(common));
  return 10 * common.size() >= 9 * std::max(one.size(), other.size());
}

}  // namespace

void Sweep::Run(int depth, std::vector<std::string> avoided) {
  avoided_ = std::move(avoided);
  avoided_.insert(avoided_.end(), {"ConfirmQuit", "OpenConsole"});
  startsInPlay_ = game_.IsBackInPlay();
  start_ = ReachableNow();
  seen_.insert(start_);
  std::vector<std::string> trail;
  Explore(depth, trail);
  Replay({});
}

void Sweep::Explore(int depth, std::vector<std::string>& trail) {
  Note();
  if (depth == 0) return;
  const Screen here = ReachableNow();
  ancestors_.push_back(here);
  for (const std::string& path : here) {
    // A button that shows on many screens, as the counters' do, opens the same wherever it is tapped: it is tapped on
    // the first screen that shows it.
    const bool isInherited = std::ranges::any_of(ancestors_ | std::views::take(trail.size()),
                                                 [&path](const Screen& screen) { return screen.contains(path); });
    if (IsAvoided(path) || isInherited || !tapped_.insert(path).second) continue;
    if (!IsOn(here, trail) && !ComeBackTo(here, trail)) {
      if (!trail.empty()) break;
      continue;
    }
    if (!TapPath(path)) continue;
    const Screen now = ReachableNow();
    if (IsOn(here, trail) || !seen_.insert(now).second) continue;
    trail.push_back(path);
    trails_.push_back(trail);
    Explore(depth - 1, trail);
    trail.pop_back();
  }
  ancestors_.pop_back();
}

// The main screen is there while nothing covers it, whichever part of the mine it shows.
bool Sweep::IsOn(const Screen& screen, const std::vector<std::string>& trail) const {
  return trail.empty() && startsInPlay_ ? game_.IsBackInPlay() : IsAlike(ReachableNow(), screen);
}

bool Sweep::IsAtStart() const {
  return startsInPlay_ ? game_.IsBackInPlay() : IsAlike(ReachableNow(), start_);
}

// The back key first, unless a tap has closed more than that already; failing that, the taps of the trail again from
// the start.
bool Sweep::ComeBackTo(const Screen& screen, const std::vector<std::string>& trail) {
  for (int backs = 0; backs < MostBacks && !IsBehind(trail); ++backs) {
    player_.GoBack();
    player_.Wait(AfterBack);
    if (IsOn(screen, trail)) return true;
  }
  return Replay(trail) && IsOn(screen, trail);
}

// Whether what shows is one of the screens on the way here, or the main screen.
bool Sweep::IsBehind(const std::vector<std::string>& trail) const {
  if (game_.IsBackInPlay() && !trail.empty()) return true;
  const Screen now = ReachableNow();
  const auto before = ancestors_.begin() + static_cast<std::ptrdiff_t>(std::min(trail.size(), ancestors_.size()));
  return std::any_of(ancestors_.begin(), before, [&now](const Screen& screen) { return IsAlike(now, screen); });
}

// A sweep that starts elsewhere than on the main screen comes back to its start by the back key alone.
bool Sweep::Replay(const std::vector<std::string>& trail) {
  for (int backs = 0; !IsAtStart(); ++backs) {
    if (!startsInPlay_ && game_.IsBackInPlay()) return false;
    if (backs == MostTapsHome) return false;
    player_.GoBack();
    player_.Wait(AfterBack);
  }
  return std::ranges::all_of(trail, [this](const std::string& path) { return TapPath(path); });
}

bool Sweep::TapPath(const std::string& path) {
  const std::vector<ListedButton> buttons = ListReachableButtons();
  const auto button = std::ranges::find(buttons, path, &ListedButton::Path);
  if (button == buttons.end()) return false;
  player_.Tap(button->TapPoint);
  player_.Wait(AfterTap);
  return true;
}

bool Sweep::IsAvoided(const std::string& path) const {
  return std::ranges::any_of(avoided_, [&path](const std::string& name) {
    return ('/' + path + '/').find('/' + name + '/') != std::string::npos;
  });
}

void Sweep::Note() {
  for (const ListedText& text : ListVisibleTexts()) {
    // A panel's body is the node "panel" under its root: it is named by its template, or else by the node above it.
    const std::size_t body = text.Path.find("/panel/");
    if (body == std::string::npos || body == 0 || text.Covered) continue;
    if (std::optional<std::string> name = TemplateAboveBody(text.Source)) {
      panels_.insert(*name);
      continue;
    }
    const std::size_t slash = text.Path.rfind('/', body - 1);
    const std::size_t root = slash == std::string::npos ? 0 : slash + 1;
    panels_.insert(text.Path.substr(root, body - root));
  }
  for (CrowdedText& text : ListCrowdedTexts()) {
    auto [at, isNew] = findings_.try_emplace({static_cast<int>(text.Problem), text.Path, text.OtherPath}, text);
    if (!isNew) at->second.Excess = std::max(at->second.Excess, text.Excess);
  }
}

std::vector<CrowdedText> Sweep::Findings() const {
  std::vector<CrowdedText> findings;
  for (const auto& [key, text] : findings_) findings.push_back(text);
  return findings;
}

}  // namespace lw
