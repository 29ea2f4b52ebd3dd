#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/InOutError.h"

namespace {

TEST(InOutError, NumbersCarryTheirMessages) {
  const std::pair<int, const char*> cases[] = {
      {2, "File not found"},       {3, "Invalid filename"},        {4, "Too many open files"},
      {5, "File access denied"},   {100, "Read beyond end of file"}, {101, "Disk full"},
      {106, "Invalid numeric input"}, {32, "I/O error 32"},          {-7, "I/O error -7"},
  };
  for (const auto& [code, message] : cases) {
    const EInOutError error(code);
    EXPECT_EQ(error.ErrorCode, code);
    EXPECT_STREQ(error.what(), message);
  }
}

TEST(InOutError, ErrorBoxAddsAFullStopOnlyAfterCharactersSortingAfterIt) {
  EXPECT_EQ(ErrorBoxText("File not found"), "File not found.");
  EXPECT_EQ(ErrorBoxText("I/O error 32"), "I/O error 32.");
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("Why?"), "Why?.");
  EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!");
  EXPECT_EQ(ErrorBoxText("a-"), "a-");
  EXPECT_EQ(ErrorBoxText(""), "");
}

// Where an error failed is told beside its message, never in it: the
// message stays the number's own, and the box's line beneath it says where.
TEST(InOutError, TheDetailStaysOutOfTheMessage) {
  const EInOutError plain(kErrorFileNotFound);
  EXPECT_EQ(plain.Detail, "");
  const EInOutError placed(kErrorReadBeyondEnd, "Read beyond end of file", "cut.ies, line 5");
  EXPECT_EQ(placed.ErrorCode, kErrorReadBeyondEnd);
  EXPECT_STREQ(placed.what(), "Read beyond end of file");
  EXPECT_EQ(placed.Detail, "cut.ies, line 5");
  EXPECT_EQ(ErrorBoxDetailText(placed.Detail), "In cut.ies, line 5.");
  EXPECT_EQ(ErrorBoxDetailText("lamp.ies"), "In lamp.ies.");
  EXPECT_EQ(ErrorBoxDetailText(""), "");
}

// The system's error numbers that the message table has no entry for say
// what they mean in English words, whatever the locale, and keep their
// number; the table's numbers keep the table's messages.
TEST(InOutError, SystemErrorsWithoutATableNumberAreWords) {
  const std::pair<int, const char*> cases[] = {
      {ELOOP, "Too many levels of symbolic links"}, {EXDEV, "Cannot move across file systems"},
      {EIO, "Input/output error"},                  {EFBIG, "File too large"},
      {ENAMETOOLONG, "File name too long"},         {EROFS, "File access denied"},
      {ENOSPC, "Disk full"},                        {EMFILE, "Too many open files"},
      {ENOTSUP, "Operation not supported"},         {ESPIPE, "Illegal seek"},
  };
  for (const auto& [code, words] : cases) {
    const EInOutError error = InOutErrorFromErrno(code, "/tmp/x.ies");
    EXPECT_STREQ(error.what(), words) << code;
    EXPECT_EQ(ErrorBoxText(error.what()).find("I/O error"), std::string::npos) << code;
  }
  EXPECT_EQ(InOutErrorFromErrno(ELOOP, "/tmp/x.ies").ErrorCode, ELOOP);
  EXPECT_EQ(SystemErrorWords(ELOOP), "Too many levels of symbolic links");
  // A number the system has no words for.
  EXPECT_EQ(SystemErrorWords(100000), "I/O error 100000");
}

}  // namespace
