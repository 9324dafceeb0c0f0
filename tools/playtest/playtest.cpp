/*
 * Runs a script against a game line by line, turning each line's first word into a look at the
 * screen, the log or the savegame, or into an action of the player. RunLine offers the command to
 * RunLooking and then to RunPlaying, which take their arguments from the same ScriptLine. Failures
 * travel as exceptions up to Run, which adds the place in the script and what the screen shows.
 * The log is checked after each frame that the player runs and again after nearly every command,
 * so an unannounced error stops the script close to its cause.
 */
#include "playtest/playtest.h"

#include <fmt/core.h>
#include <malloc.h>

#include <compare>
#include <filesystem>
#include <ostream>

#include "engine/core/strings.h"
#include "engine/json/json.h"
#include "engine/runtime/app_events.h"
#include "engine/ui/crowding.h"
#include "engine/ui/screen_listing.h"
#include "playtest/sweep.h"
#include "playtest/target.h"

namespace lw {
namespace {

// A bare word is parsed, so 5, true and null get their JSON types, while a quoted "5" stays a
// text.
Json ValueOfWord(const ScriptWord& word) {
  try {
    return word.IsQuoted ? Json(word.Text) : Json::Parse(word.Text);
  } catch (const JsonError&) {
    throw PlaytestFailure(word.Text + " is no JSON value; a text needs quotation marks");
  }
}

// Ticks do not survive a double, so two integers are compared as such.
std::partial_ordering CompareNumbers(const Json& left, const Json& right) {
  if (!left.IsNumber() || !right.IsNumber()) throw PlaytestFailure("only numbers are less or greater");
  // Above 2^53 neighbouring integers fall together as doubles: 9007199254740993 would equal
  // 9007199254740992. If either side is not an integer, both are compared as doubles.
  const bool areIntegers = left.GetType() == Json::Type::Integer && right.GetType() == Json::Type::Integer;
  return areIntegers ? left.AsInt64() <=> right.AsInt64() : left.AsDouble() <=> right.AsDouble();
}

// Equality works on values of whatever type; the four orderings go through CompareNumbers and fail
// on anything but numbers.
bool ComparisonHolds(const Json& left, const std::string& comparison, const Json& right) {
  if (comparison == "==" || comparison == "=") return left == right;
  if (comparison == "!=") return left != right;
  if (comparison == "<") return CompareNumbers(left, right) < 0;
  if (comparison == "<=") return CompareNumbers(left, right) <= 0;
  if (comparison == ">") return CompareNumbers(left, right) > 0;
  if (comparison == ">=") return CompareNumbers(left, right) >= 0;
  throw PlaytestFailure("expected one of == != < <= > >=");
}

std::optional<Vec2> ConsentButton() {
  for (const ListedButton& button : ListReachableButtons()) {
    // The slash makes the whole last name match, not just its ending.
    if (button.Path.ends_with("/AcceptConsent")) return button.TapPoint;
  }
  return std::nullopt;
}

std::string DescribeCrowding(const std::vector<CrowdedText>& texts) {
  std::string lines;
  for (const CrowdedText& text : texts) {
    lines += fmt::format("crowded {} {:.0f} {} {} {}\n", NameOf(text.Problem), text.Excess, text.Path, text.OtherPath,
                         Quoted(text.Text));
  }
  return lines;
}

}  // namespace

Playtest::Playtest(PlaytestOptions options, const GameStarter& start, std::ostream& output)
    : options_(std::move(options)), output_(output) {
  // The capture takes the caller's hook before the assignment replaces it; reading it from
  // options_ later would make the lambda call itself. The log starts first, so that errors from
  // that hook are seen too. The lambda holds `this`, as does the player's below, so a Playtest
  // must stay where it was built.
  options_.EngineSetup.BeforeGame = [this, other = options_.EngineSetup.BeforeGame] {
    log_.Start();
    if (other) other();
  };
  game_ = start(options_.EngineSetup);
  player_.emplace(game_->GetEngine(), [this] { CheckLog(); });
  // The monkey keeps references to the game and the player, so it is made last, and as the last
  // member it is destroyed first.
  monkey_.emplace(*game_, *player_, options_.EngineSetup.Seed.value_or(0));
}

void Playtest::Run(std::string_view script, std::string_view scriptName) {
  int number = 0;
  for (const std::string_view text : Split(script, '\n')) {
    // Empty lines and comments count too, so the number matches the script; each call of Run
    // starts again at 1.
    ++number;
    try {
      RunLine(ScriptLine(text));
    } catch (const std::exception& error) {
      throw PlaytestFailure(fmt::format("{}:{}: {}\n  {}\nOn the screen:\n{}", scriptName, number, Trim(text),
                                        error.what(), DescribeScreen()));
    }
  }
}

void Playtest::Quit() {
  game_->GetEngine().Quit();
  try {
    CheckLog();
  } catch (const PlaytestFailure& error) {
    throw PlaytestFailure(fmt::format("on quitting: {}\nOn the screen:\n{}", error.what(), DescribeScreen()));
  }
}

void Playtest::RunLine(ScriptLine line) {
  // An empty line or a mere comment has no words.
  if (line.AtEnd()) return;
  const std::string command = line.Word("a command").Text;
  // The log is not checked after this one, so that a script can announce several errors of the start-up.
  if (command == "expect-error") {
    log_.Announce(line.Word("a text").Text);
    return line.RequireEnd();
  }
  // Looking comes first because RunPlaying throws once the game has quit: a script can still use
  // `see` or `state` after that, but not `tap`.
  if (!RunLooking(command, line) && !RunPlaying(command, line)) throw PlaytestFailure("there is no such command");
  // Leftover words are found only after the command has run, so its effect has already happened
  // when the line fails.
  line.RequireEnd();
  CheckLog();
}

bool Playtest::RunLooking(const std::string& command, ScriptLine& line) {
  if (command == "wait") {
    player_->Wait(line.Number("SECONDS"));
  } else if (command == "see" || command == "no") {
    const Target target = Target::Read(line);
    const bool isWanted = command == "see";
    if (target.IsOnScreen() != isWanted)
      throw PlaytestFailure(target.Describe() + (isWanted ? " is not on screen" : " is on screen"));
  } else if (command == "await") {
    const Target target = Target::Read(line);
    Await(target, line.Number("SECONDS"));
  } else if (command == "screen") {
    output_ << DescribeScreen() << std::flush;
  } else if (command == "crowding") {
    output_ << DescribeCrowding(ListCrowdedTexts()) << std::flush;
  } else if (command == "heap") {
    const struct mallinfo2 heap = mallinfo2();
    // Bytes in use in the arenas plus those in blocks mapped on their own, in millions.
    output_ << fmt::format("heap {:.1f}\n", static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6) << std::flush;
  } else if (command == "shot") {
    game_->GetEngine().SaveScreenshot(ShotPath(line.Word("a file name").Text));
  } else if (command == "state") {
    CheckState(line);
  } else {
    return false;
  }
  return true;
}

// Looked for a tenth of a second at a time, so that a script need not know when a moment drawn by chance comes.
void Playtest::Await(const Target& target, double mostSeconds) {
  constexpr double Step = 0.1;
  for (double waited = 0; !target.IsOnScreen(); waited += Step) {
    // The target is looked for before the limit is tested, so one already there passes even with 0
    // seconds. With a limit of 0.25 it waits three steps and gives up at 0.3.
    if (waited >= mostSeconds) {
      throw PlaytestFailure(fmt::format("{} did not come on screen within {} s", target.Describe(), mostSeconds));
    }
    player_->Wait(Step);
  }
}

std::string Playtest::ShotPath(const std::string& name) const {
  if (options_.ShotFolder.empty()) throw PlaytestFailure("this run has no folder for shots");
  // Normalising folds inner steps up, so one look at the first part is enough: "a/../b" becomes
  // "b" and passes, "a/../../b" becomes "../b" and is refused.
  const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
    throw PlaytestFailure(fmt::format("a shot's name is a file inside the shots folder {}: {} is not",
                                      options_.ShotFolder, Quoted(name)));
  }
  const std::filesystem::path path = std::filesystem::path(options_.ShotFolder) / relative;
  // A name such as "shop/open.png" may ask for a subfolder that does not exist yet.
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

bool Playtest::RunPlaying(const std::string& command, ScriptLine& line) {
  if (AppEvents::Get().IsQuitRequested()) throw PlaytestFailure("the game has quit");
  if (command == "ready") {
    AwaitReady();
  } else if (command == "away") {
    player_->StayAway(line.Number("SECONDS"));
  } else if (command == "zone") {
    player_->ChangeZone(line.Number("HOURS"));
  } else if (command == "tap") {
    player_->Tap(Target::Read(line).PressPoint());
  } else if (command == "hold") {
    // Read in a statement of its own, as `from` is for `drag`: C++ leaves open which argument of a
    // call is evaluated first, and the words must be taken from left to right.
    const Target target = Target::Read(line);
    player_->Hold(target.PressPoint(), line.Number("SECONDS"));
  } else if (command == "drag") {
    const Vec2 from = ReadPoint(line);
    player_->Drag(from, ReadPoint(line));
  } else if (command == "wheel") {
    player_->TurnWheel(line.Number("N"));
  } else if (command == "back") {
    player_->GoBack();
  } else if (command == "type") {
    player_->Type(line.Word("a text").Text);
  } else if (command == "offline" || command == "online") {
    game_->SetOnline(command == "online");
  } else if (command == "option") {
    UseOption(line);
  } else if (command == "home") {
    GoHome();
  } else if (command == "sweep") {
    RunSweep(line);
  } else if (command == "monkey") {
    monkey_->Play(FloorToInt(line.Number("STEPS")));
  } else {
    return false;
  }
  return true;
}

// Taps the consent button whenever it can be reached, and returns only when the game is ready and
// no AcceptConsent is on screen, reachable or not. A quit ends the loop early, with the same
// failure as the time limit.
void Playtest::AwaitReady() {
  const DateTime limit = Clock::UtcNow().AddSeconds(60);
  while (Clock::UtcNow() < limit && !AppEvents::Get().IsQuitRequested()) {
    player_->RunFrames(1);
    if (const std::optional<Vec2> consent = ConsentButton()) {
      player_->Tap(*consent);
    } else if (game_->IsReady() && !FindOnScreen("AcceptConsent")) {
      return;
    }
  }
  throw PlaytestFailure("the mine did not become playable within 60 seconds");
}

// The panels that open by themselves come one after the other, so the main screen has to stay for a moment.
void Playtest::GoHome() {
  constexpr int MostBacks = 12;
  for (int backs = 0;; ++backs) {
    if (game_->IsBackInPlay()) {
      player_->Wait(1);
      // If a panel has opened during that second, this falls through to another press of the back
      // key.
      if (game_->IsBackInPlay()) return;
    }
    // Tested after the look at the screen, so the twelfth press still gets its chance to have
    // worked.
    if (backs == MostBacks) throw PlaytestFailure("the back key does not lead to the main screen");
    player_->GoBack();
    player_->Wait(0.6);
  }
}

void Playtest::RunSweep(ScriptLine& line) {
  const int depth = FloorToInt(line.Number("DEPTH"));
  std::vector<std::string> avoided;
  while (!line.AtEnd()) avoided.push_back(line.Word("a name not to tap").Text);
  Sweep sweep(*game_, *player_);
  // Nothing is printed until the sweep is over, so one broken off by an exception prints no trails
  // or findings. Crowded texts are listed but do not fail the line.
  sweep.Run(depth, std::move(avoided));
  for (const std::vector<std::string>& trail : sweep.Trails()) output_ << "opened " << Join(trail, " > ") << '\n';
  for (const std::string& panel : sweep.PanelsSeen()) output_ << "panel " << panel << '\n';
  output_ << DescribeCrowding(sweep.Findings()) << fmt::format("swept {} screens\n", sweep.ScreensSeen()) << std::flush;
}

// Takes a fresh savegame for each line. With only a pointer it prints the value; with a comparison
// it prints nothing and fails if that does not hold.
void Playtest::CheckState(ScriptLine& line) {
  const std::string pointer = line.Word("a JSON pointer").Text;
  const Json savegame = Json::Parse(game_->SavegameJson());
  const Json* value = savegame.FindPointer(pointer);
  if (!value) throw PlaytestFailure("the savegame has nothing at " + pointer);
  if (line.AtEnd()) {
    output_ << value->ToString() << std::endl;
    return;
  }
  const std::string comparison = line.Word("a comparison").Text;
  if (!ComparisonHolds(*value, comparison, ValueOfWord(line.Word("a value")))) {
    throw PlaytestFailure("the value is " + value->ToString());
  }
}

void Playtest::UseOption(ScriptLine& line) {
  if (options_.EngineSetup.Build != BuildKind::Development) throw PlaytestFailure("debug options need --dev");
  const std::string category = line.Word("a category").Text;
  const std::string name = line.Word("an option's name").Text;
  // No value differs from an empty one: a missing word gives nullopt, "" gives an empty text.
  const std::optional<std::string> value = line.AtEnd() ? std::nullopt : std::optional(line.Word("a value").Text);
  if (const std::string result = game_->UseOption(category, name, value); !result.empty())
    output_ << result << std::endl;
  // Gives the game a frame with the option applied before the next line looks at it.
  player_->RunFrames(1);
}

void Playtest::CheckLog() {
  // Errors are taken even when they are allowed; AllowErrors only keeps them from throwing, and a
  // failure names just the first.
  const std::vector<std::string> errors = log_.TakeUnannounced();
  if (!errors.empty() && !options_.AllowErrors) throw PlaytestFailure("an error was logged: " + errors.front());
}

}  // namespace lw
