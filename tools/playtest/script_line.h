#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"

namespace lw {

// A line that makes no sense, or that asks for something which does not hold.
LW_ERROR(PlaytestFailure, Error);

struct ScriptWord {
  std::string Text;
  bool IsQuoted = false;
};

// The words of one line, up to its comment, to be taken from the left. Within quotes, \" \\ and \n are escapes.
class ScriptLine {
 public:
  explicit ScriptLine(std::string_view text);

  bool AtEnd() const { return next_ == words_.size(); }
  bool NumberIsNext() const;

  // `what` names the expected thing for the failure when it is not there.
  ScriptWord Word(std::string_view what);
  double Number(std::string_view what);
  void RequireEnd() const;

 private:
  std::vector<ScriptWord> words_;
  std::size_t next_ = 0;
};

// The text as a script would write it.
std::string Quoted(std::string_view text);

}  // namespace lw
