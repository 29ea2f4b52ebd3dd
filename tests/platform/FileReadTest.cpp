#include "platform/FileRead.h"

#include <fcntl.h>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/InOutError.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

using namespace std::string_literals;

// The error a read raises; a failure when it succeeds.
EInOutError ReadError(const std::string& path, std::size_t maxBytes = kMaxReadBytes) {
  try {
    ReadWholeFile(path, maxBytes);
  } catch (const EInOutError& error) {
    return error;
  }
  ADD_FAILURE() << path << " was read";
  return EInOutError(0);
}

void ExpectError(const EInOutError& error, int code, const std::string& message, const std::string& what) {
  EXPECT_EQ(error.ErrorCode, code) << what;
  EXPECT_EQ(error.what(), message) << what;
}

class FileRead : public testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(FileRead, GivesEveryByteOfARegularFile) {
  const std::string bytes = "TILT=NONE\r\n\0\x1a\xff end"s;
  EXPECT_EQ(ReadWholeFile(folder.Write("plain.ies", bytes)), bytes);
  EXPECT_EQ(ReadWholeFile(folder.Write("empty.ies", "")), "");
  const std::string large(3 << 16, 'x');  // more than one read's chunk
  EXPECT_EQ(ReadWholeFile(folder.Write("large.ies", large)), large);
  std::filesystem::create_symlink("plain.ies", folder / "link.ies");
  EXPECT_EQ(ReadWholeFile(folder / "link.ies"), bytes);
}

TEST_F(FileRead, FailuresToOpenCarryTheSystemsError) {
  ExpectError(ReadError(folder / "missing.ies"), kErrorFileNotFound, "File not found", "missing file");
  ExpectError(ReadError(folder / "no-folder/a.ies"), kErrorInvalidFilename,
              "Invalid filename: the folder " + folder / "no-folder" + " does not exist", "missing folder");
  if (::geteuid() != 0) {
    const std::string locked = folder.Write("locked.ies", "x");
    ::chmod(locked.c_str(), 0);
    ExpectError(ReadError(locked), kErrorAccessDenied, "File access denied", "no read rights");
  }
}

// A system error that has no number of the message table says what it is
// in words: a loop of symbolic links, not "I/O error 40".
TEST_F(FileRead, ALoopOfLinksIsSaidInWords) {
  std::filesystem::create_symlink("b.ies", folder / "a.ies");
  std::filesystem::create_symlink("a.ies", folder / "b.ies");
  ExpectError(ReadError(folder / "a.ies"), ELOOP, "Too many levels of symbolic links", "a loop of links");
}

// Nothing but a regular file is opened: a named pipe would wait for a
// writer for good, a device would be read until the memory runs out.
TEST_F(FileRead, WhatIsNotARegularFileIsRefusedWithoutOpeningIt) {
  const std::string fifo = folder / "pipe.ies";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socket = folder / "socket.ies";
  ASSERT_TRUE(BindSocket(socket));
  std::filesystem::create_directory(folder / "folder.ies");
  std::filesystem::create_symlink("/dev/zero", folder / "zero.ies");
  PipeWatchdog watchdog(fifo, PipeWatchdog::Waiting::Reader);
  for (const std::string& path : {fifo, socket, folder / "folder.ies", folder.Path(), "/dev/zero"s, "/dev/urandom"s,
                                  "/dev/null"s, folder / "zero.ies"}) {
    ExpectError(ReadError(path), kErrorNotRegularFile, "Not a regular file", path);
  }
  EXPECT_FALSE(watchdog.Stop()) << "the read waited for a writer";
}

TEST_F(FileRead, AFileOverTheBoundIsRefusedBeforeItIsRead) {
  // Sparse: its size is over 256 MiB, its blocks on the disk are none.
  const std::string sparse = folder.Write("sparse.ies", "");
  const int fd = ::open(sparse.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxReadBytes) + 1), 0);
  ::close(fd);
  ExpectError(ReadError(sparse), kErrorFileTooLarge, "File too large: more than 256 MiB", "sparse file");
}

TEST_F(FileRead, TheBoundHoldsToTheByte) {
  const std::string path = folder.Write("ten.ies", "0123456789");
  EXPECT_EQ(ReadWholeFile(path, 10), "0123456789");
  ExpectError(ReadError(path, 9), kErrorFileTooLarge, "File too large: more than 9 bytes", "one byte over");
  // A regular file that reports no size is held to the bound while it is
  // read.
  ASSERT_EQ(::access("/proc/self/status", R_OK), 0);
  EXPECT_FALSE(ReadWholeFile("/proc/self/status").empty());
  ExpectError(ReadError("/proc/self/status", 16), kErrorFileTooLarge, "File too large: more than 16 bytes",
              "a file that reports no size");
}

}  // namespace
