/*
 * Reads and replaces one file in the data folder. The two reads that salvage damaged text differ
 * only in the parser they hand to a shared step, which runs inside the plain read, so a callback
 * that throws gets the same set-aside handling in all three. Writes turn an I/O error into a false
 * result, on which the header's Change puts the held value back.
 */
#include "standins/standin_file.h"

#include <vector>

#include "engine/core/errors.h"
#include "engine/files/files.h"
#include "engine/json/file_apart.h"
#include "engine/platform/platform.h"
#include "utility/logging/logger.h"

namespace lw {

std::string StandInFile::Path() const {
  return Platform::Get().DataDir + "/" + name_;
}

StandInFileRead StandInFile::Read(const Callback<void(const std::string&)>& read) const {
  return ReadOrSetAside(Path(), what_, logger_, read);
}

StandInFileRead StandInFile::ReadApart(const Callback<void(JsonApart& read)>& read) const {
  return ReadTold([this](const std::string& text,
                         const Callback<void(const std::string&)>& tell) { return ReadFileApart(text, what_, tell); },
                  read);
}

StandInFileRead StandInFile::ReadApartInto(const JsonShape& shape, JsonFiller& root,
                                           const Callback<void(JsonApart& read)>& read) const {
  // `root` is filled while the text is parsed, before `read` runs, so a refusal by `read` does not
  // undo what `root` took in.
  return ReadTold(
      [this, &shape, &root](const std::string& text, const Callback<void(const std::string&)>& tell) {
        return ReadFileApartInto(text, shape, root, what_, tell);
      },
      read);
}

StandInFileRead StandInFile::ReadTold(
    const Callback<JsonApart(const std::string& text, const Callback<void(const std::string&)>& tell)>& reading,
    const Callback<void(JsonApart& read)>& read) const {
  return Read([this, &reading, &read](const std::string& text) {
    // The damage is told of once the file proves usable; one that is not is told of as set aside alone.
    std::vector<std::string> damage;
    JsonApart apart = reading(text, [&damage](const std::string& line) { damage.push_back(line); });
    // A throw here leaves before the loop below, so the collected lines are dropped with the
    // vector.
    read(apart);
    for (const std::string& line : damage) logger_.Warning("{0}", line);
  });
}

bool StandInFile::Write(std::string_view text) {
  try {
    // Counted down before the disk is touched: after FailWrites(2), two writes return false with
    // one warning between them, and the third replaces the file and logs that it is written again.
    if (failingWrites_ > 0) {
      --failingWrites_;
      throw IoError(Path() + ": No space left on device (a failure asked for)");
    }
    files::Replace(Path(), text, files::Outlasting::Kill);
  } catch (const IoError& error) {
    // A full disk fails every write until there is room: one line for all of them.
    if (!std::exchange(isFailing_, true))
      logger_.Warning(error, "{0} could not be written; it holds what it held", what_);
    return false;
  }
  if (std::exchange(isFailing_, false)) logger_.Info("{0} is written again", what_);
  return true;
}

}  // namespace lw
