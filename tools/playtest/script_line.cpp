/*
 * Splits a script line into words once, in the constructor, and then hands them out from left to
 * right by moving next_. Number and RequireEnd look at the next word before they take or refuse
 * it, so a failure leaves it in place.
 */
#include "playtest/script_line.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"

namespace lw {
namespace {

std::string TakeQuoted(std::string_view& rest) {
  std::string text;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] == '"') {
      rest.remove_prefix(i + 1);
      return text;
    }
    // A backslash drops out and the next character stands for itself, except that n becomes a line
    // break.
    const bool isEscape = rest[i] == '\\' && i + 1 < rest.size();
    if (isEscape) ++i;
    text += isEscape && rest[i] == 'n' ? '\n' : rest[i];
  }
  throw PlaytestFailure("a quotation mark is not closed");
}

std::string TakeBare(std::string_view& rest) {
  // A # ends a word even without a space: `back#x` gives `back`.
  const std::string word(rest.substr(0, rest.find_first_of(" \t#")));
  rest.remove_prefix(word.size());
  return word;
}

}  // namespace

ScriptLine::ScriptLine(std::string_view text) {
  for (text = Trim(text); !text.empty() && text[0] != '#'; text = Trim(text)) {
    const bool isQuoted = text[0] == '"';
    words_.push_back({isQuoted ? TakeQuoted(text) : TakeBare(text), isQuoted});
  }
}

bool ScriptLine::NumberIsNext() const {
  // NAN stands in for an unparsable word, so one test refuses both that and infinity.
  return !AtEnd() && !words_[next_].IsQuoted && std::isfinite(ParseDouble(words_[next_].Text).value_or(NAN));
}

ScriptWord ScriptLine::Word(std::string_view what) {
  if (AtEnd()) throw PlaytestFailure("expected " + std::string(what));
  return words_[next_++];
}

double ScriptLine::Number(std::string_view what) {
  if (!NumberIsNext()) throw PlaytestFailure("expected a number for " + std::string(what));
  return *ParseDouble(words_[next_++].Text);
}

void ScriptLine::RequireEnd() const {
  if (!AtEnd()) throw PlaytestFailure("did not expect " + Quoted(words_[next_].Text));
}

std::string Quoted(std::string_view text) {
  // Backslashes go first, or those added for quotes would be doubled.
  return '"' + ReplaceAll(ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\""), "\n", "\\n") + '"';
}

}  // namespace lw
