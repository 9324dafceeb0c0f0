#include "bench/benchmarks.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "bench/late_game.h"
#include "bench/meters.h"
#include "bench/reference_work.h"
#include "engine/container/container.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/platform/preferences_store.h"
#include "engine/runtime/window.h"
#include "map/camera/camera_movement_model.h"
#include "map/model/map_events.h"
#include "map/model/mine_switch.h"
#include "playtest/script_line.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/storage/savers.h"

namespace lw {
namespace {

using benchmark::State;

enum class Depth { Surface, Bottom };

// How often the reference work runs beside each measurement of a long piece of work, for a median as steady as the
// frames' own.
constexpr int ReferenceRuns = 20;

// The late game at work, with nothing in front of the mine.
struct SettledGame : LateFolder, LateGame {
  explicit SettledGame(int shafts = AllShafts) : LateFolder(shafts), LateGame(Path()) { Settle(); }

  void LookAt(Depth depth, State& state) {
    state.SetLabel(depth == Depth::Surface ? "surface" : "bottom");
    if (depth == Depth::Surface) return;
    GlobalBus().Publish<CameraScrollToBottomCommandEvent>();
    Settle();
  }
};

// Switches callgrind's counting on or off, so that `valgrind --tool=callgrind --collect-atstart=no` counts only what a
// benchmark measures; elsewhere it does nothing.
void ToggleCounting() {
#if __has_include(<valgrind/callgrind.h>)
  CALLGRIND_TOGGLE_COLLECT;
#endif
}

// What comes between two measured frames: presenting, so that each finds the processor's caches as it does in play.
// For counting what a frame touches under `valgrind --tool=callgrind --cache-sim=yes --collect-atstart=no`, where
// presenting would be slow and its threads would share the simulated caches, LODEWORKS_BENCH_EVICT_MB=N writes N
// megabytes instead, which leaves the caches about as cold; only the frames themselves are counted.
class BetweenFrames {
 public:
  BetweenFrames() {
    if (const char* megabytes = std::getenv("LODEWORKS_BENCH_EVICT_MB")) {
      junk_.resize(static_cast<std::size_t>(std::max(std::atoi(megabytes), 0)) << 20);
    }
  }

  void Measure(Samples& frames, LateGame& game) {
    ToggleCounting();
    frames.Add(ProcessorMilliseconds([&] { game.RunFrame(); }));
    ToggleCounting();
    if (junk_.empty()) return game.GetWindow().PresentFrame();
    constexpr std::size_t CacheLine = 64;
    for (std::size_t at = 0; at < junk_.size(); at += CacheLine) ++junk_[at];
    benchmark::DoNotOptimize(junk_.data());
  }

 private:
  std::vector<char> junk_;
};

void Frame(State& state, Depth depth) {
  SettledGame game;
  game.LookAt(depth, state);
  BetweenFrames between;
  ReferenceWork reference;
  Samples frames, references;
  int drawCalls = 0;
  for ([[maybe_unused]] auto iteration : state) {
    between.Measure(frames, game);
    drawCalls = std::max(drawCalls, game.GetWindow().DrawCalls());
    references.Add(reference.Milliseconds());
  }
  game.RequireSound();
  state.counters = {{"FrameMean", frames.Mean()},
                    {"FrameP99", frames.Percentile(99)},
                    {"DrawCalls", drawCalls},
                    {"Floor", references.Median()}};
}

void DrawnFrame(State& state, Depth depth) {
  SettledGame game;
  game.LookAt(depth, state);
  Window& window = game.GetWindow();
  Samples frames, floors;
  for ([[maybe_unused]] auto iteration : state) {
    frames.Add(WallMilliseconds([&] {
      window.HandleEvents();
      game.GetEngine().Step();
      window.ShowFrame();
    }));
    floors.Add(WallMilliseconds([&] { window.PresentFrame(); }));
  }
  game.RequireSound();
  state.counters = {{"DrawnFrame", frames.Median()}, {"Floor", floors.Median()}};
}

// Hands a path to the shell in a variable, which needs no escaping.
std::string ShellWord(const std::string& variable, const std::string& path) {
  setenv(variable.c_str(), path.c_str(), true);
  return "\"$" + variable + "\" ";
}

std::string Program(const std::string& name) {
  return ShellWord("BENCH_PROGRAM", SiblingPath(name));
}

// A start that follows the end of another process at once is the slower, by some 10 ms when it follows an empty
// window's, while the machine is still busy with the process that ended; so each start, the game's and the window's
// alike, waits a moment first, as a player's start does.
void AfterTheLastProcessSettled() {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void Start(State& state) {
  Samples starts, floors;
  for ([[maybe_unused]] auto iteration : state) {
    const LateFolder folder;
    AfterTheLastProcessSettled();
    starts.Add(MillisecondsToFirstLine(Program("bench_start") + ShellWord("BENCH_DATA", folder.Path())));
    AfterTheLastProcessSettled();
    floors.Add(MillisecondsToFirstLine(Program("bench_empty_window")));
  }
  state.counters = {{"Start", starts.Median()}, {"Floor", floors.Median()}};
}

// What a savegame may hold that no start should pay for many times over: a list that a record reads, of 8 MB of short
// entries that the record takes whole or refuses one by one, in this version's file or an older one's; or as much in
// many lists, each within the bound that reading holds every list to, of records that each hold one. Of an older
// file, also as much in a member that no record and no migration knows, of lists within lists, or as numbers where
// texts belong in the many lists.
enum class Bulk { Texts, WrongNumbers, OlderTexts, ManyLists, OlderUnknownMember, OlderWrongNumbers };

bool OfOlderVersion(Bulk bulk) {
  return bulk == Bulk::OlderTexts || bulk == Bulk::OlderUnknownMember || bulk == Bulk::OlderWrongNumbers;
}
bool OfWrongNumbers(Bulk bulk) {
  return bulk == Bulk::WrongNumbers || bulk == Bulk::OlderWrongNumbers;
}

constexpr std::size_t BulkBytes = 8'000'000;

// The savegame of the folder with its granted purchases replaced by a list of about BulkBytes; gives the bytes added.
std::size_t AddBulk(const LateFolder& folder, Bulk bulk) {
  const std::string path = folder.Path() + "/savegame.json";
  const std::string plain = files::Read(path);
  Json savegame = Json::Parse(plain);
  if (OfOlderVersion(bulk)) savegame.Set("Version", savegame.At("Version").AsInt() - 1);
  constexpr std::string_view Placeholder = "\"bulk-of-entries\"";
  const std::string_view placeholder = Placeholder.substr(1, Placeholder.size() - 2);
  const std::string_view entry = OfWrongNumbers(bulk) ? "0," : "\"a\",";
  std::string list = "[";
  list.reserve(BulkBytes + 2);
  if (bulk == Bulk::OlderUnknownMember) {
    // Lists of 100 lists of 100 texts, each list far within any bound.
    savegame.At("Data").Set("BulkOfNestedTexts", placeholder);
    std::string texts = "[";
    for (int text = 0; text < 100; ++text) texts += entry;
    texts.back() = ']';
    std::string lists = "[";
    for (int inner = 0; inner < 100; ++inner) lists += texts + ",";
    lists.back() = ']';
    while (list.size() < BulkBytes) list += lists + ",";
  } else if (bulk == Bulk::ManyLists || bulk == Bulk::OlderWrongNumbers) {
    // Records of the custom attributes last reported, each with 10,000 texts.
    savegame.At("Data").Set("RemoteCustomAttributeSavegame", Json::Object({{"ArrayCustomAttributes", placeholder}}));
    std::string texts = R"({"Key":0,"Value":[)";
    for (int text = 0; text < 10'000; ++text) texts += entry;
    texts.back() = ']';
    texts += "},";
    while (list.size() < BulkBytes) list += texts;
  } else {
    savegame.At("Data").At("Iaps").Set("GrantedTransactionIds", placeholder);
    while (list.size() < BulkBytes) list += entry;
  }
  list.back() = ']';
  std::string text = savegame.ToString();
  text.replace(text.find(Placeholder), Placeholder.size(), list);
  files::Replace(path, text);
  return text.size() - plain.size();
}

// The peak of a start beside the same start without the bulk: what the bulk costs, against its own bytes.
void StartWithBulk(State& state, Bulk bulk) {
  state.SetLabel(bulk == Bulk::Texts                ? "8 MB of texts"
                 : bulk == Bulk::WrongNumbers       ? "8 MB of wrong numbers"
                 : bulk == Bulk::ManyLists          ? "8 MB of texts in many lists"
                 : bulk == Bulk::OlderUnknownMember ? "8 MB of nested texts unknown, older version"
                 : bulk == Bulk::OlderWrongNumbers  ? "8 MB of wrong numbers in many lists, older version"
                                                    : "8 MB of texts, older version");
  const auto peakOf = [bulk](const LateFolder& folder) {
    const std::string damaged = OfWrongNumbers(bulk) ? "damaged" : "";
    return PeakResidentMegabytes(Program("bench_start") + ShellWord("BENCH_DATA", folder.Path()) + damaged).Megabytes;
  };
  Samples added, floors;
  for ([[maybe_unused]] auto iteration : state) {
    const LateFolder plain, bulky;
    const double bytes = static_cast<double>(AddBulk(bulky, bulk));
    added.Add(peakOf(bulky) - peakOf(plain));
    floors.Add(bytes / 1e6);
  }
  state.counters = {{"BulkySavegame", added.Median()}, {"Floor", floors.Median()}};
}

enum class AnswerBulk { CountOfTexts, BoundedListOfRecords };

// The answer to getInitialState of a start, with 4 MB where a count belongs (a list of texts as the count of keys) or
// in a list that the answer bounds (empty offers), in a file of the folder. Gives the bulk's bytes.
std::size_t WriteAnswer(const LateFolder& folder, std::optional<AnswerBulk> bulk) {
  constexpr std::size_t AnswerBulkBytes = 4'000'000;
  std::string text = files::Read(INITIAL_STATE_ANSWER);
  std::string member;
  if (bulk) {
    const bool count = *bulk == AnswerBulk::CountOfTexts;
    member = count ? R"("ForgingState":{"BronzeKeys":[)" : R"("SegmentedOffers":[)";
    const std::size_t start = member.size();
    while (member.size() - start < AnswerBulkBytes) member += count ? R"("x",)" : "{},";
    member.back() = ']';
    member += count ? "}," : ",";
  }
  constexpr std::string_view ResultOpens = R"({"Result":{)";
  text.insert(text.find(ResultOpens) + ResultOpens.size(), member);
  files::Replace(folder.Path() + "/answer.json", text);
  return member.size();
}

// The peak of reading an answer beside the same answer without the bulk: what the bulk costs, against its own bytes.
void AnswerWithBulk(State& state, AnswerBulk bulk) {
  state.SetLabel(bulk == AnswerBulk::CountOfTexts ? "4 MB of texts as a count" : "4 MB of records past a list's bound");
  const auto peakOf = [](const LateFolder& folder) {
    return PeakResidentMegabytes(Program("bench_answer") + ShellWord("BENCH_DATA", folder.Path() + "/answer.json"))
        .Megabytes;
  };
  Samples added, floors;
  for ([[maybe_unused]] auto iteration : state) {
    const LateFolder plain, bulky;
    WriteAnswer(plain, std::nullopt);
    const double bytes = static_cast<double>(WriteAnswer(bulky, bulk));
    added.Add(peakOf(bulky) - peakOf(plain));
    floors.Add(bytes / 1e6);
  }
  state.counters = {{"BulkyAnswer", added.Median()}, {"Floor", floors.Median()}};
}

// A start beside far more preferences than a device gathers: each preference that a start sets writes the whole file,
// so the start grows with the file's length, and no faster.
void StartBesidePreferences(State& state) {
  const auto startBeside = [](int extra) {
    const LateFolder folder;
    PreferencesStore preferences;
    preferences.Open(folder.Path() + "/preferences.json");
    for (int entry = 0; entry < extra; ++entry) preferences.SetInt("Extra." + std::to_string(entry), entry);
    preferences.Save();
    preferences.WaitForDisk();
    return MillisecondsToFirstLine(Program("bench_start") + ShellWord("BENCH_DATA", folder.Path()));
  };
  Samples many, floors;
  for ([[maybe_unused]] auto iteration : state) {
    many.Add(startBeside(100'000));
    floors.Add(startBeside(10'000));
  }
  state.counters = {{"ManyPreferences", many.Median()}, {"PreferencesFloor", floors.Median()}};
}

// Leaving the deep mine and entering it are both measured, and the dearer one counts. Under callgrind with
// --collect-atstart=no, only the switches are counted.
void MineSwitch(State& state) {
  SettledGame game;
  const auto switchTo = [&](MineResource mine) {
    ToggleCounting();
    const double taken = ProcessorMilliseconds([&] {
      game.App().GameContainer()->Resolve<IMineSwitchService>().SwitchTo(mine, true);
      game.AwaitMine();
    });
    ToggleCounting();
    game.Settle();
    return taken;
  };
  ReferenceWork reference;
  Samples leaving, entering, references;
  for ([[maybe_unused]] auto iteration : state) {
    leaving.Add(switchTo(MineResource::Coal));
    entering.Add(switchTo(MineResource::Turquoise));
    for (int run = 0; run < ReferenceRuns; ++run) references.Add(reference.Milliseconds());
  }
  state.counters = {{"Switch", std::max(leaving.Median(), entering.Median())}, {"Floor", references.Median()}};
}

// Opening the map over the mine, until the frame that shows it is batched; it is closed again between openings, as a
// player goes back to the mine.
void MapOpen(State& state) {
  SettledGame game;
  ReferenceWork reference;
  Samples openings, references;
  for ([[maybe_unused]] auto iteration : state) {
    openings.Add(ProcessorMilliseconds([&] {
      GlobalBus().Publish(OpenMapCommand{MapFocus::ActiveMine});
      game.RunFrame();
    }));
    game.Settle();
    for (int run = 0; run < ReferenceRuns; ++run) references.Add(reference.Milliseconds());
  }
  game.RequireSound();
  state.counters = {{"MapOpen", openings.Median()}, {"Floor", references.Median()}};
}

void WriteAndFlush(const std::string& path, const std::string& bytes) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool isWritten = write(file, bytes.data(), bytes.size()) == std::ssize(bytes) && fsync(file) == 0;
  close(file);
  if (!isWritten) throw IoError("Cannot write " + path);
}

void Save(State& state) {
  SettledGame game;
  Container& project = game.App().ProjectContainer();
  const std::string bytes = game.App().SavegameJson();
  Samples saves, floors;
  for ([[maybe_unused]] auto iteration : state) {
    saves.Add(
        WallMilliseconds([&] { project.Resolve<LocalSaver>().Save(project.Resolve<ISavegameProvider>().Current()); }));
    floors.Add(WallMilliseconds([&] { WriteAndFlush(game.Path() + "/floor", bytes); }));
  }
  game.RequireSound();
  state.counters = {{"Save", saves.Median()}, {"Floor", floors.Median()}};
}

// Under callgrind with --collect-atstart=no, only the returns are counted: those after a year, or the short absence,
// as LODEWORKS_BENCH_COUNT_RETURN says ("year" or "short"), or both.
bool CountsReturnAfter(std::string_view absence) {
  const char* counted = std::getenv("LODEWORKS_BENCH_COUNT_RETURN");
  return !counted || !*counted || absence == counted;
}

// With LODEWORKS_BENCH_RETURN_WINDOWS=FILE, each return is noted there as a line `year|short START END`, the
// monotonic clock's nanoseconds, so that a sampling profiler's samples can be kept to the returns (`perf record -k
// CLOCK_MONOTONIC`).
class ReturnWindows {
 public:
  ReturnWindows() {
    if (const char* path = std::getenv("LODEWORKS_BENCH_RETURN_WINDOWS"); path && *path) file_ = std::fopen(path, "w");
  }
  ~ReturnWindows() {
    if (file_) std::fclose(file_);
  }
  ReturnWindows(const ReturnWindows&) = delete;
  ReturnWindows& operator=(const ReturnWindows&) = delete;

  void Note(std::string_view absence, const Action& work) {
    const std::int64_t start = MonotonicNanoseconds();
    work();
    if (file_) fmt::print(file_, "{} {} {}\n", absence, start, MonotonicNanoseconds());
  }

 private:
  static std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  }

  std::FILE* file_ = nullptr;
};

// The floor's absence: ten minutes, or as many minutes as LODEWORKS_BENCH_SHORT_ABSENCE_MINUTES says. Any absence of
// five minutes or more that earned something opens the welcome back and starts a session, and a shorter one pays at
// once and opens nothing, so against a minute a year would measure the welcome back's opening rather than what grows
// with the time away.
TimeSpan ShortAbsence() {
  constexpr int TenMinutes = 10;
  const char* minutes = std::getenv("LODEWORKS_BENCH_SHORT_ABSENCE_MINUTES");
  const int chosen = minutes ? std::atoi(minutes) : 0;
  return TimeSpan::FromMinutes(chosen > 0 ? std::min(chosen, 60 * 24) : TenMinutes);
}

void Return(State& state) {
  SettledGame game;
  Engine& engine = game.GetEngine();
  ReturnWindows windows;
  const auto returnAfter = [&](TimeSpan absence, std::string_view name, bool counted) {
    engine.SetPaused(true);
    engine.GetVirtualClock()->Advance(absence);
    if (counted) ToggleCounting();
    double taken = 0;
    windows.Note(name, [&] {
      taken = ProcessorMilliseconds([&] {
        engine.SetPaused(false);
        game.RunFrame();
      });
    });
    if (counted) ToggleCounting();
    game.Settle();
    return taken;
  };
  const TimeSpan shortAbsence = ShortAbsence();
  const bool countsYears = CountsReturnAfter("year");
  const bool countsShort = CountsReturnAfter("short");
  Samples years, shortReturns;
  for ([[maybe_unused]] auto iteration : state) {
    years.Add(returnAfter(TimeSpan::FromDays(365), "year", countsYears));
    shortReturns.Add(returnAfter(shortAbsence, "short", countsShort));
  }
  game.RequireSound();
  state.counters = {{"Return", years.Median()}, {"Floor", shortReturns.Median()}};
}

enum class Play { Monkey, Tour, MonkeyWithScreenshots };

// A screenshot loads the graphics driver and the textures, which playtest otherwise does without. The monkey that takes
// screenshots plays long enough for the atlas to let go of pages many times.
std::string MemoryScript(Play play, const std::string& shotFile) {
  constexpr int Screenshots = 40;
  const std::string shot = "wait 2\nshot " + Quoted(shotFile) + "\n";
  std::string script = "ready\nwait 120\n";
  if (play == Play::Monkey) return script + "monkey 500\n";
  if (play == Play::Tour) {
    // The lucky wheel and the lucky draw announce themselves on the first day, one after the other.
    const std::string closeAnnouncements = "tap btn_close\nwait 2\ntap btn_close\nwait 2\n";
    return script + shot + closeAnnouncements + "tap Shaft1/LevelButton\n" + shot + "back\nwait 1\ntap MapButton\n" +
           shot;
  }
  for (int round = 0; round < Screenshots; ++round) script += "monkey 50\nshot " + Quoted(shotFile) + "\n";
  return script;
}

int ScreenshotsOf(Play play) {
  return play == Play::Monkey ? 0 : play == Play::Tour ? 3 : 40;
}

// The floor is what the graphics driver takes for as many screenshots of a window of the game's size, measured beside
// the game on the same machine at the same time.
void Memory(State& state, Play play) {
  state.SetLabel(play == Play::Monkey ? "monkey" : play == Play::Tour ? "with screenshots" : "monkey and screenshots");
  for ([[maybe_unused]] auto iteration : state) {
    const LateFolder folder;
    files::Replace(folder.Path() + "/script", MemoryScript(play, "shot.png") + "heap\n");
    const ResidentPeak game = PeakResidentMegabytes(
        Program("playtest") + "--data-dir " + ShellWord("BENCH_DATA", folder.Path()) + "--shots " +
        ShellWord("BENCH_SHOTS", folder.Path()) + ShellWord("BENCH_SCRIPT", folder.Path() + "/script"));
    const ResidentPeak floor =
        PeakResidentMegabytes(Program("bench_empty_window") + "shots " + std::to_string(ScreenshotsOf(play)));
    state.counters = {{"Memory", game.Megabytes},
                      {"Floor", floor.Megabytes},
                      {"Heap", game.HeapMegabytes},
                      {"HeapFloor", floor.HeapMegabytes}};
  }
}

double MeanFrameWith(int shafts) {
  constexpr int Frames = 3600;
  SettledGame game(shafts);
  const double taken = ProcessorMilliseconds([&] { game.Hands().RunFrames(Frames); });
  game.RequireSound();
  return taken / Frames;
}

void Shafts(State& state) {
  Samples deep, shallow;
  for ([[maybe_unused]] auto iteration : state) {
    deep.Add(MeanFrameWith(LateFolder::AllShafts));
    shallow.Add(MeanFrameWith(5));
  }
  state.counters = {{"DeepFrame", deep.Median()}, {"Floor", shallow.Median()}};
}

}  // namespace

void RegisterBenchmarks() {
  using benchmark::RegisterBenchmark;
  RegisterBenchmark("Frame/Surface", Frame, Depth::Surface)->Iterations(1800);
  RegisterBenchmark("Frame/Bottom", Frame, Depth::Bottom)->Iterations(1800);
  RegisterBenchmark("Drawn/Surface", DrawnFrame, Depth::Surface)->Iterations(200);
  RegisterBenchmark("Drawn/Bottom", DrawnFrame, Depth::Bottom)->Iterations(200);
  RegisterBenchmark("Start", Start)->Iterations(7);
  RegisterBenchmark("StartBesidePreferences", StartBesidePreferences)->Iterations(3);
  RegisterBenchmark("StartWithBulk/Texts", StartWithBulk, Bulk::Texts)->Iterations(3);
  RegisterBenchmark("StartWithBulk/WrongNumbers", StartWithBulk, Bulk::WrongNumbers)->Iterations(3);
  RegisterBenchmark("StartWithBulk/OlderTexts", StartWithBulk, Bulk::OlderTexts)->Iterations(3);
  RegisterBenchmark("StartWithBulk/ManyLists", StartWithBulk, Bulk::ManyLists)->Iterations(3);
  RegisterBenchmark("StartWithBulk/OlderUnknownMember", StartWithBulk, Bulk::OlderUnknownMember)->Iterations(3);
  RegisterBenchmark("StartWithBulk/OlderWrongNumbers", StartWithBulk, Bulk::OlderWrongNumbers)->Iterations(3);
  RegisterBenchmark("AnswerWithBulk/CountOfTexts", AnswerWithBulk, AnswerBulk::CountOfTexts)->Iterations(3);
  RegisterBenchmark("AnswerWithBulk/BoundedListOfRecords", AnswerWithBulk, AnswerBulk::BoundedListOfRecords)
      ->Iterations(3);
  RegisterBenchmark("MineSwitch", MineSwitch)->Iterations(7);
  RegisterBenchmark("MapOpen", MapOpen)->Iterations(11);
  RegisterBenchmark("Save", Save)->Iterations(51);
  // A single return varies by a third from one to the next on a shared host, so the medians need many.
  RegisterBenchmark("Return", Return)->Iterations(61);
  RegisterBenchmark("Memory/Undrawn", Memory, Play::Monkey)->Iterations(1);
  RegisterBenchmark("Memory/Drawn", Memory, Play::Tour)->Iterations(1);
  RegisterBenchmark("Memory/DrawnMonkey", Memory, Play::MonkeyWithScreenshots)->Iterations(1);
  RegisterBenchmark("Shafts", Shafts)->Iterations(3);
}

}  // namespace lw
