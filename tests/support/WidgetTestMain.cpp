// Test main for the window tests: the real application object, headless.

#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/Application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
