/*
 * Counts, shortens, renumbers and logs the notes that reading a damaged savegame gathers. Notes
 * stay data until Tell turns them into log lines, so a list can still hide some or change their
 * paths.
 */
#include "savegame/storage/damaged_fillers.h"

namespace lw::damaged {
namespace {

constexpr std::string_view LinePrefix = "The savegame's ";

// The losses within one list of which each has a line; a list of any length logs a few lines.
constexpr std::size_t ShownPerList = 5;

}  // namespace

// Nulls and empty containers count as nothing: an object with 1 and a list of 2 and null holds two
// values.
std::size_t PlainValuesIn(const Json& json) {
  if (json.IsNull()) return 0;
  if (!json.IsArray() && !json.IsObject()) return 1;
  std::size_t count = 0;
  if (json.IsArray()) {
    for (const Json& element : json.Elements()) count += PlainValuesIn(element);
  } else {
    for (const JsonMember& member : json.Members()) count += PlainValuesIn(member.Value);
  }
  return count;
}

void NotedLines::Log(LogLevel, const std::string& message, const std::exception* cause) {
  const std::string line = cause ? message + ' ' + cause->what() : message;
  Note note{Note::Kind::Line, {}, line, 0, true};
  // The prefix and path are taken off because Tell puts them back, and because Renumber can only
  // change a path kept apart from the text.
  if (std::string_view(line).starts_with(std::string(LinePrefix) + path_)) {
    note.Path = path_;
    note.Text = line.substr(LinePrefix.size() + path_.size());
  }
  into_.Notes.push_back(std::move(note));
}

std::optional<Note> CountListLosses(const std::string& path, Outcome& list) {
  std::size_t losses = 0;
  for (Note& note : list.Notes) {
    if (note.What != Note::Kind::Loss || note.Counted) continue;
    // Marked so that an outer list, which closes later, does not count this loss again. With eight
    // losses here, five keep their lines and the returned note speaks of 3 more.
    note.Counted = true;
    note.Shown = ++losses <= ShownPerList;
  }
  if (losses <= ShownPerList) return std::nullopt;
  return Note{Note::Kind::Line, path,
              fmt::format(" lost {} more of its fields or entries, which take their defaults or are left out",
                          losses - ShownPerList),
              0, true};
}

void Renumber(Outcome& entry, const std::string& list, std::size_t from, std::size_t to) {
  const std::string old = fmt::format("{}/{}", list, from);
  for (Note& note : entry.Notes) {
    // The slash check keeps entry 1 from matching entry 12. Moved from 12 to 7, a path ending in
    // 12/Name ends in 7/Name.
    if (!note.Path.starts_with(old) || (note.Path.size() > old.size() && note.Path[old.size()] != '/')) continue;
    note.Path = fmt::format("{}/{}{}", list, to, note.Path.substr(old.size()));
  }
}

void Tell(const Note& note, ILogger& logger) {
  if (note.What == Note::Kind::LostQuietly || !note.Shown) return;
  // The text goes in as an argument, since braces in it would otherwise be read as placeholders.
  if (note.Path.empty() && note.What == Note::Kind::Line) return logger.Warning("{0}", note.Text);
  logger.Warning("The savegame's {0}{1}", note.Path, note.Text);
}

}  // namespace lw::damaged
