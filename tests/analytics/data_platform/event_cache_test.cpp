/*
 * Drives an event cache against a real file in a temporary folder, and compares what it hands out
 * with what the file holds. A test opens a cache on path_, adds, takes, puts back or deletes
 * events, and reads the stored ids back through StoredIds. Clearing owner_ ends the cache, and
 * another Open on the same path then plays the next start. The file may lag behind the calls, so
 * some tests let time run with RunSeconds before they look at it again.
 */
#include "analytics/data_platform/event_cache.h"

#include <filesystem>

#include "engine/core/strings.h"
#include "engine/files/files.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

class EventCacheTest : public testing::Test {
 protected:
  // The cache belongs to owner_, so the reference must not be used after owner_.Clear(). path_ is
  // read at the call, which lets a test change it first.
  EventCache& Open(int capacity = 100) { return Make<EventCache>(owner_, path_, capacity, log_, owner_); }
  static std::string Line(const std::string& id) { return EventDto{id}.Serialize() + '\n'; }
  static EventCache::SharedEvent Event(std::string id) { return std::make_shared<EventDto>(EventDto{std::move(id)}); }
  std::string StoredIds() const {
    std::string ids;
    const std::string content = files::Read(path_);
    for (const std::string_view line : Split(Trim(content), '\n')) ids += EventDto::Parse(line).EventId;
    return ids;
  }

  TemporaryFolder folder_;
  std::string path_ = folder_.File("cache");
  LogLines log_;
  // Declared last and so destroyed first: a cache that is still owned ends while its folder and
  // its log exist.
  CompositeDisposable owner_;
};

// Each damaged line costs itself, and all of them one line of the log, which counts them: rubbish, a line of no event,
// an id read before, an empty line, a line cut short, and an event one of whose members does not read, of the wrong
// kind or damaged by structure, which is no longer the event that was cached.
TEST_F(EventCacheTest, SkipsDamagedLinesAndKeepsTheRest) {
  const std::string damagedMembers = R"({"EventId":"e","EventVersion":"x"})"
                                     "\n"
                                     R"({"EventId":"f","Payload":[1]],"OnWifi":true})"
                                     "\n"
                                     R"({"EventId":"g","Progress":{"a":1 // note},"OnWifi":true})"
                                     "\n"
                                     R"({"EventId":"h","EventName":"x"y"})"
                                     "\n";
  files::Append(path_,
                Line("a") + "rubbish\n{}\n" + Line("b") + Line("a") + damagedMembers + "\n" + Line("c").substr(0, 40));
  // The cut line before it has no line break, so a plain append would glue d to it. That d reads
  // back shows that it got a line of its own.
  Open().AddOrUpdate(Event("d"));
  EXPECT_EQ(StoredIds(), "abd");
  ASSERT_EQ(log_.Lines.size(), 1u);
  // The 11 lines are a, rubbish, {}, b, a again, the four with a bad member, the empty one and the
  // cut c. Only the first a and b are good, which leaves 9.
  EXPECT_TRUE(log_.Lines[0].starts_with("9 of the event cache's 11 lines could not be read")) << log_.Lines[0];
}

TEST_F(EventCacheTest, HandsEachEventOutOnceUntilItIsRetried) {
  EventCache& cache = Open();
  for (const char* id : {"a", "b", "c"}) cache.AddOrUpdate(Event(id));
  const EventCache::SharedEvent first = cache.TakeNext();
  cache.Delete(cache.TakeNext()->EventId);
  first->AmountOfSentRetries = 1;
  cache.PutBack(first);
  EXPECT_EQ(cache.TakeNext()->EventId, "c");
  EXPECT_FALSE(cache.TakeNext());
  cache.RetryFailed();
  EXPECT_EQ(cache.TakeNext()->AmountOfSentRetries, 1);

  owner_.Clear();
  // Taking an event leaves it in the file and only Delete removes it: b is gone, while a and c
  // were taken and are still stored.
  EXPECT_EQ(StoredIds(), "ac");
  EventCache& reopened = Open();
  EXPECT_EQ(reopened.TakeNext()->AmountOfSentRetries, 1);
  reopened.Delete("a");
  reopened.Delete("c");
  EXPECT_EQ(files::Read(path_), "");
  owner_.Clear();
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

// The latest event is handed out as it was given, without reading its line back. It must be what the file holds.
TEST_F(EventCacheTest, HandsOutWhatTheFileWouldGiveBack) {
  const auto event = [](const char* id, int retries) {
    EventCache::SharedEvent made = Event(id);
    made->AmountOfSentRetries = retries;
    // Values that a trip through text could change: a fraction with no exact binary form, a whole
    // number held as a double, and a byte that is not valid UTF-8.
    made->Payload = Json::Object({{"Share", 0.1}, {"Whole", 2.0}, {"Text", "\xff"}});
    return made;
  };
  const auto takeAll = [](EventCache& cache) {
    std::vector<std::string> lines;
    while (const EventCache::SharedEvent taken = cache.TakeNext()) lines.push_back(taken->Serialize());
    return lines;
  };
  EventCache& cache = Open();
  cache.AddOrUpdate(event("a", 0));
  cache.AddOrUpdate(event("b", 0));
  cache.AddOrUpdate(event("a", 2));
  cache.AddOrUpdate(event("c", 0));
  cache.AddOrUpdate(event("c", 1));
  const std::vector<std::string> handedOut = takeAll(cache);

  owner_.Clear();
  EXPECT_EQ(handedOut, takeAll(Open()));
  // Only the second c carries one retry, so the update has replaced the first c.
  EXPECT_EQ(EventDto::Parse(handedOut.at(2)).AmountOfSentRetries, 1);

  EventCache& reopened = Open();
  const EventCache::SharedEvent failed = reopened.TakeNext();
  failed->AmountOfSentRetries = 3;
  reopened.PutBack(failed);
  reopened.RetryFailed();
  EXPECT_EQ(reopened.TakeNext()->AmountOfSentRetries, 3);
}

TEST_F(EventCacheTest, OnlyAppendsWhenPublishingAndDropsTheOldestLater) {
  EventCache& cache = Open(10);
  for (char id = 'a'; id <= 'l'; ++id) cache.AddOrUpdate(Event({id}));
  // Twelve events exceed the capacity of 10, yet all are still stored. The surplus of two, a and
  // b, goes once time has run.
  EXPECT_EQ(StoredIds(), "abcdefghijkl");
  RunSeconds(1.1);
  EXPECT_EQ(StoredIds(), "cdefghijkl");
  EXPECT_EQ(cache.TakeNext()->EventId, "c");
}

TEST_F(EventCacheTest, LogsAFileErrorAndCatchesUpAfterIt) {
  path_ = folder_.File("missing/cache");
  Open().AddOrUpdate(Event("a"));
  EXPECT_EQ(log_.Lines.size(), 1u);
  files::CreateFolder(folder_.File("missing"));
  RunSeconds(1.1);
  EXPECT_EQ(StoredIds(), "a");
}

}  // namespace
}  // namespace lw
