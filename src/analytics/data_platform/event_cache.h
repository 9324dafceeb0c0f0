#pragma once

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "analytics/data_platform/event_dto.h"
#include "engine/core/disposable.h"

namespace lw {

class ILogger;

// The events that the hub has not accepted yet, oldest first, mirrored in a file with one on each line.
//
// A new event is appended at once. Other changes replace the file atomically, a second later or when the owner ends,
// so that a burst of them costs one write. A crash in between sends an event twice, but loses none. A cache that the
// hub has emptied empties its file rather than removing it, since creating the file anew for the next event would cost
// several times as much as appending to it; once the owner ends, an empty cache has no file. File errors are logged,
// and the events live on in memory.
class EventCache {
 public:
  // Reads the file, skipping damaged lines, of which one line of the log tells. Beyond `capacity` events, the oldest
  // tenth is dropped.
  EventCache(std::string path, int capacity, ILogger& logger, IDisposer& owner);

  // Events are handed in and out whole, rather than moved from place to place on their way to the hub.
  using SharedEvent = std::shared_ptr<EventDto>;

  // An event that is already there keeps its place. The cache takes the event over.
  void AddOrUpdate(SharedEvent event);
  int Count() const { return static_cast<int>(entries_.size()); }

  // Hands out each event once, or null. The taker then deletes it, or puts it back, where it rests until RetryFailed.
  SharedEvent TakeNext();
  void Delete(const std::string& eventId);
  void PutBack(SharedEvent event);
  void RetryFailed() { due_.splice(due_.begin(), failed_); }

 private:
  using Position = std::int64_t;
  struct Entry {
    std::string EventId;
    std::string Line;
  };

  void Load();
  // Why the line could not be read, or nothing once it is in.
  std::optional<std::string> LoadLine(std::string_view line);
  void Insert(Entry entry);
  void DropOldest();
  void RewriteSoon();
  void UpdateFile();
  bool TryFile(const Action& operation);

  std::string path_;
  int capacity_;
  ILogger& logger_;
  std::map<Position, Entry> entries_;
  std::unordered_map<std::string, Position> positions_;
  Position nextPosition_ = 0;
  std::list<Position> due_;
  std::list<Position> failed_;
  // The event that was added or updated last, as it was given. It is usually the next to be handed out, and reading its
  // line back would cost more than all the rest of publishing it.
  SharedEvent latest_;
  bool isFileStale_ = false;
  SerialDisposable rewriteTimer_;
};

}  // namespace lw
