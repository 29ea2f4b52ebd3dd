#include "platform/FileSystemCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

int OpenWithMode(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const FileSystemCalls kSystemCalls{&OpenWithMode, &::write,  &::pwrite, &::ftruncate,
                                   &::fsync,      &::posix_fallocate, &::rename};

const FileSystemCalls* current = &kSystemCalls;

}  // namespace

const FileSystemCalls& SystemFileSystemCalls() { return kSystemCalls; }

const FileSystemCalls& CurrentFileSystemCalls() { return *current; }

ScopedFileSystemCalls::ScopedFileSystemCalls(const FileSystemCalls& calls) : previous_(current), calls_(calls) {
  current = &calls_;
}

ScopedFileSystemCalls::~ScopedFileSystemCalls() { current = previous_; }
