#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/crowding.h"
#include "engine/ui/screen_listing.h"

namespace lw {

class IPlayedGame;
class Player;

// Opens whatever the buttons open, as deep as it is asked, and gathers the texts that run out of their room on each
// screen on the way. What a tap opens is told by the buttons that can be reached: a screen is the set of their paths.
class Sweep {
 public:
  Sweep(IPlayedGame& game, Player& player) : game_(game), player_(player) {}

  // Taps every button of this screen, and of each screen that a tap opens, down to `depth` taps from here, but none
  // whose path has one of the `avoided` names, and each path once. It comes back after each by the back key, or by the
  // same taps again from where it began, and tries to end there.
  void Run(int depth, std::vector<std::string> avoided);

  // Each text's crowding once, at its worst, in the order of its paths.
  std::vector<CrowdedText> Findings() const;
  int ScreensSeen() const { return static_cast<int>(seen_.size()); }
  // The taps that led to each screen, in the order in which they opened.
  const std::vector<std::vector<std::string>>& Trails() const { return trails_; }
  // The panels that showed a text on one of the screens, by their root's name.
  const std::set<std::string>& PanelsSeen() const { return panels_; }

 private:
  using Screen = std::set<std::string>;

  void Explore(int depth, std::vector<std::string>& trail);
  bool IsOn(const Screen& screen, const std::vector<std::string>& trail) const;
  bool IsAtStart() const;
  bool ComeBackTo(const Screen& screen, const std::vector<std::string>& trail);
  bool IsBehind(const std::vector<std::string>& trail) const;
  bool Replay(const std::vector<std::string>& trail);
  bool TapPath(const std::string& path);
  bool IsAvoided(const std::string& path) const;
  void Note();

  IPlayedGame& game_;
  Player& player_;
  std::vector<std::string> avoided_;
  // Where the sweep began: the main screen, or a screen that a script has opened.
  bool startsInPlay_ = true;
  Screen start_;
  std::set<Screen> seen_;
  std::set<std::string> tapped_;
  std::vector<std::vector<std::string>> trails_;
  std::set<std::string> panels_;
  // The screens on the way to this one, from the main screen on.
  std::vector<Screen> ancestors_;
  // By kind, text and what it meets.
  std::map<std::tuple<int, std::string, std::string>, CrowdedText> findings_;
};

}  // namespace lw
