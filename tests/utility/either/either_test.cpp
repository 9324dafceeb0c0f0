/*
 * Checks that a chain of steps hands its value on until the first error, and that the two cases
 * stay apart though both hold a string.
 */
#include "utility/either/either.h"

#include <gtest/gtest.h>

#include <string>

namespace lw {
namespace {

TEST(Either, AChainStopsAtTheFirstErrorEvenWhenBothCasesShareAType) {
  using Step = Either<std::string, std::string>;
  const auto append = [](const std::string& text) {
    return text.size() < 2 ? Step::CreateA(text + "+") : Step::CreateB("too long: " + text);
  };
  const auto length = [](const std::string& text) { return static_cast<int>(text.size()); };
  const Step fine = Step::CreateA("a").SelectManyA(append);
  std::string error;

  fine.HandleB([](const std::string&) { ADD_FAILURE(); });
  // The value is already "a+", two characters long, so the first append turns it into the error,
  // and the second append and the length are skipped.
  fine.SelectManyA(append).SelectManyA(append).SelectA(length).HandleB([&](const std::string& text) { error = text; });

  EXPECT_EQ(fine.Unify(length, [](const std::string&) { return -1; }), 2);
  EXPECT_EQ(error, "too long: a+");
}

}  // namespace
}  // namespace lw
