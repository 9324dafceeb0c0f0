/*
 * Keeps unsent events as lines of JSON in memory and in a file. Each entry has a growing position,
 * which gives the order of age; the lists of due and failed events hold only positions, and an id
 * leads to its position through positions_. A taken event keeps its entry until Delete, so it is
 * still in the file while it is under way. Whatever an append cannot express marks the file as
 * stale and starts a timer, after which UpdateFile writes all entries anew.
 */
#include "analytics/data_platform/event_cache.h"

#include <algorithm>
#include <optional>

#include "engine/core/strings.h"
#include "engine/files/files.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {

EventCache::EventCache(std::string path, int capacity, ILogger& logger, IDisposer& owner)
    : path_(std::move(path)), capacity_(capacity), logger_(logger) {
  TryFile([this] { Load(); });
  owner.OnDisposal([this] {
    rewriteTimer_.Dispose();
    if (entries_.empty()) {
      TryFile([this] { files::Remove(path_); });
    } else if (isFileStale_) {
      UpdateFile();
    }
  });
}

void EventCache::Load() {
  const std::string content = files::ReadIfExists(path_).value_or("");
  if (content.empty()) return;
  size_t lines = 0, damaged = 0;
  std::string firstDamage;
  for (size_t begin = 0; begin < content.size(); ++lines) {
    // The last line may lack its line break: find then gives npos, which the minimum turns into
    // the end of the content.
    const size_t end = std::min(content.find('\n', begin), content.size());
    if (std::optional<std::string> damage = LoadLine(std::string_view(content).substr(begin, end - begin))) {
      if (damaged++ == 0) firstDamage = std::move(*damage);
    }
    begin = end + 1;
  }
  // A damaged file costs its damaged lines and one line of the log, however many there are.
  if (damaged > 0) {
    logger_.Warning("{0} of the event cache's {1} lines could not be read and are left out, the first as {2}", damaged,
                    lines, firstDamage);
  }
  // What is appended to a line that was cut short would be lost with it.
  if (damaged > 0 || content.back() != '\n') UpdateFile();
}

std::optional<std::string> EventCache::LoadLine(std::string_view line) {
  try {
    const std::string eventId = EventDto::Parse(line).EventId;
    if (positions_.contains(eventId)) throw JsonError("The id " + eventId + " was read before", 0);
    Insert({eventId, std::string(line) + '\n'});
    return std::nullopt;
  } catch (const JsonError& error) {
    constexpr int LongestReason = 200;
    return std::string(FirstCharacters(error.what(), LongestReason));
  }
}

void EventCache::AddOrUpdate(SharedEvent event) {
  std::string line = event->Serialize();
  line += '\n';
  latest_ = std::move(event);
  if (const auto known = positions_.find(latest_->EventId); known != positions_.end()) {
    entries_.at(known->second).Line = std::move(line);
    RewriteSoon();
    return;
  }
  const bool isOnDisk = TryFile([&] { files::Append(path_, line); });
  Insert({latest_->EventId, std::move(line)});
  if (!isOnDisk) RewriteSoon();
}

void EventCache::Insert(Entry entry) {
  positions_[entry.EventId] = nextPosition_;
  due_.push_back(nextPosition_);
  entries_[nextPosition_++] = std::move(entry);
  if (Count() > capacity_) DropOldest();
}

void EventCache::DropOldest() {
  // Drops a tenth at once, so that the next drop is far off: with a capacity of 2000, the 2001st
  // event brings the count down to 1800. Below a capacity of 10 the tenth is 0 and only the
  // surplus goes.
  while (Count() > std::max(capacity_ - capacity_ / 10, 0)) {
    positions_.erase(entries_.begin()->second.EventId);
    entries_.erase(entries_.begin());
  }
  // TakeNext looks positions up with at(), which throws for one that has gone, so both lists are
  // cleared of them.
  const auto isGone = [this](Position position) { return !entries_.contains(position); };
  due_.remove_if(isGone);
  failed_.remove_if(isGone);
  RewriteSoon();
}

EventCache::SharedEvent EventCache::TakeNext() {
  if (due_.empty()) return nullptr;
  const Position position = due_.front();
  due_.pop_front();
  const Entry& entry = entries_.at(position);
  if (latest_ && latest_->EventId == entry.EventId) return std::exchange(latest_, nullptr);
  return std::make_shared<EventDto>(EventDto::Parse(entry.Line));
}

void EventCache::Delete(const std::string& eventId) {
  const auto known = positions_.extract(eventId);
  if (!known) return;
  entries_.erase(known.mapped());
  entries_.empty() ? UpdateFile() : RewriteSoon();
}

// An event that was dropped while it was out stays dropped.
void EventCache::PutBack(SharedEvent event) {
  const auto known = positions_.find(event->EventId);
  if (known == positions_.end()) return;
  failed_.push_back(known->second);
  // The id is known here, so this replaces the line and keeps the raised retry count for the next
  // run.
  AddOrUpdate(std::move(event));
}

void EventCache::RewriteSoon() {
  constexpr double DelaySeconds = 1;
  isFileStale_ = true;
  // A running timer is not restarted, so steady changes cannot put the write off: it comes a
  // second after the first of them.
  if (!rewriteTimer_.IsRunning()) After(rewriteTimer_, DelaySeconds, [this] { UpdateFile(); });
}

void EventCache::UpdateFile() {
  rewriteTimer_.Clear();
  std::string content;
  for (const auto& [position, entry] : entries_) content += entry.Line;
  // After a failed write the file stays stale, and a later rewrite or the end of the owner tries
  // again.
  isFileStale_ = !TryFile([&] { content.empty() ? files::Empty(path_) : files::Replace(path_, content); });
}

bool EventCache::TryFile(const Action& operation) {
  try {
    operation();
    return true;
  } catch (const IoError& error) {
    logger_.Error(error, "The event cache could not be accessed");
    return false;
  }
}

}  // namespace lw
