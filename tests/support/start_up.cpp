#include <gtest/gtest.h>

#include "board/keys.h"
#include "search/state.h"

namespace {

// Every test starts with what the engine's start-up sets before any table or
// search is touched: the keys, and the search's lines of the board's dump.
struct StartUpEnvironment : ::testing::Environment {
  void SetUp() override {
    InitKeys();
    InstallSearchFaultLines();
  }
};

const auto* const start_up_environment = ::testing::AddGlobalTestEnvironment(new StartUpEnvironment);

}  // namespace
