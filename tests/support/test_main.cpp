#include <gtest/gtest.h>

#include "engine/core/process_wide.h"

namespace {

// Every test starts in a process that has no state left from the one before.
class ProcessReset final : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { lw::ResetProcessWide(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ProcessReset);
  return RUN_ALL_TESTS();
}
