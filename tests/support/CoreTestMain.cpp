// Test main for the suites that need no window: a QGuiApplication on the
// offscreen platform (for the window font), and a check that the locale the
// run was meant to use is really in force.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);  // also applies the environment's locale to C
  if (const char* expected = std::getenv("PROJECT1_EXPECT_LOCALE")) {
    const char* actual = std::setlocale(LC_NUMERIC, nullptr);
    if (actual == nullptr || std::strcmp(actual, expected) != 0) {
      std::fprintf(stderr, "locale %s is not installed (LC_NUMERIC is %s)\n", expected,
                   actual ? actual : "unset");
      return 2;
    }
    std::locale::global(std::locale(expected));
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
