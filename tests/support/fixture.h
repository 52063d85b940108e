// Shared test fixture: fresh tables, input state and headless back end, fonts and images ready.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace testing_support {

// Texts drawn on the message line in the message colour, oldest first.
std::vector<std::string> messages();
std::string lastMessage();
// Virtual time (us) at which the last message with exactly this text was drawn; -1 if never.
std::int64_t messageTimeUs(const std::string& text);

// Sum of all recorded sleeps in ms.
std::int64_t sleptMs();

class GameTest : public ::testing::Test {
 protected:
  // A fresh program (freshProgram) for every test.
  void SetUp() override;
};

}  // namespace testing_support
