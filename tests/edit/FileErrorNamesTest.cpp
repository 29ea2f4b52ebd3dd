// The window's file errors keep their number and their message and name
// their file (its last path part) in their detail, and for a file that was
// read, the line where the strict reader finds the fault.

#include <gtest/gtest.h>

#include <string>

#include "edit/FileErrorNames.h"
#include "formats/FileReading.h"
#include "support/TempFolder.h"

namespace {

TEST(FileErrorNames, SaveErrorsNameTheFileAndKeepTheirMessage) {
  const struct {
    int code;
    std::string message;
  } cases[] = {
      {kErrorDiskFull, "Disk full"},
      {kErrorFileNotFound, "File not found"},
      {kErrorAccessDenied, "File access denied"},
      {40, "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    const EInOutError named = SaveErrorNamingTheFile(EInOutError(c.code, c.message), "/home/user/lamp.ies");
    EXPECT_EQ(named.ErrorCode, c.code);
    EXPECT_EQ(named.what(), c.message);
    EXPECT_EQ(named.Detail, "lamp.ies");
  }
  // A refusal of the curve is about no file.
  const EInOutError curve = SaveErrorNamingTheFile(EInOutError(kErrorInvalidNumericInput, "No light"), "/x/a.ldt");
  EXPECT_STREQ(curve.what(), "No light");
  EXPECT_EQ(curve.Detail, "");
}

TEST(FileErrorNames, LoadErrorsNameTheFileAndTheStrictReadersLine) {
  TempFolder folder;
  const std::string header = "IESNA:LM-63-2002\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0 0 0\r\n1 1 20\r\n";
  const struct {
    std::string file;
    std::string message;
    std::string detail;
  } cases[] = {
      // Cut in its values (line 5): the strict reader's line for the end.
      {folder.Write("cut.ies", header + "0 45 90 0 250 100\r\n"), "The file ends before its data are complete",
       "cut.ies, line 5"},
      {folder.Write("comma.ies", header + "0 45 90 0 250,5 100 10\r\n"), "Invalid numeric input", "comma.ies, line 5"},
      {folder / "missing.ies", "File not found", "missing.ies"},
  };
  for (const auto& c : cases) {
    // The file read once as Load reads it: the curve's refusal, named with
    // the line of the strict reader's finding in the same value.
    try {
      const FileReading reading = ReadFileNamed(c.file);
      ASSERT_TRUE(reading.curveError) << c.file << " was read";
      ASSERT_TRUE(reading.finding) << c.file;
      const EInOutError& error = *reading.curveError;
      const EInOutError named = LoadErrorNamingTheFile(error, c.file, reading.finding->Line);
      EXPECT_EQ(named.ErrorCode, error.ErrorCode);
      EXPECT_STREQ(named.what(), error.what()) << "the message stays as the reader gave it";
      EXPECT_EQ(named.what(), c.message);
      EXPECT_EQ(named.Detail, c.detail);
    } catch (const EInOutError& error) {
      // Not to be read at all: no line to name.
      const EInOutError named = LoadErrorNamingTheFile(error, c.file);
      EXPECT_EQ(named.ErrorCode, error.ErrorCode);
      EXPECT_EQ(named.what(), c.message);
      EXPECT_EQ(named.Detail, c.detail);
    }
  }
  // A refusal that names its own line (a table's) keeps its detail to the
  // name, and a system's error names no line even with a finding at hand.
  const EInOutError tableLine(kErrorInvalidNumericInput, "Line 2: \"x\" is not a number");
  EXPECT_EQ(LoadErrorNamingTheFile(tableLine, "/d/t.csv", 9).Detail, "t.csv");
  EXPECT_EQ(LoadErrorNamingTheFile(EInOutError(kErrorAccessDenied, "File access denied"), "/d/a.ies", 9).Detail,
            "a.ies");
  EXPECT_EQ(LoadErrorNamingTheFile(EInOutError(kErrorReadBeyondEnd, "The file ends"), "/d/a.ies", 9).Detail,
            "a.ies, line 9");
}

}  // namespace
