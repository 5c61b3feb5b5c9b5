// Tests that switch the naming mode start and end in Europe naming mode, so
// the program-wide NoteLetters table never leaks from one test to the next.
#pragma once

#include <gtest/gtest.h>

#include "theory/theory.h"

class NamingModeTest : public ::testing::Test {
  protected:
    void SetUp() override { ladoris::applyNamingModeToNoteLetters(ladoris::NamingMode::Europe); }
    void TearDown() override { ladoris::applyNamingModeToNoteLetters(ladoris::NamingMode::Europe); }
};
