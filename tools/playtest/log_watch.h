#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"

namespace lw {

// Notes the Error and Critical lines of the engine and the game, and tells the announced ones from the rest.
class LogWatch {
 public:
  // Needs the engine to be up.
  void Start();

  // From now on, lines that contain this text are in order.
  void Announce(std::string text) { announcements_.push_back({std::move(text)}); }
  // The lines since the last call that nobody announced.
  std::vector<std::string> TakeUnannounced();
  std::vector<std::string> UnmetAnnouncements() const;

 private:
  struct Announcement {
    std::string Text;
    bool IsMet = false;
  };

  // Shared with a log sink, which cannot be taken back.
  std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
  std::vector<Announcement> announcements_;
  CompositeDisposable subscription_;
};

}  // namespace lw
