#pragma once
// Names that are not regular files, for the tests of their refusal: a
// socket, and a guard for tests that hand a named pipe to code that must never open it:
// after `patience` (unless stopped first) it opens the other end of the
// pipe, which frees code that waits in open() for a partner. A regression
// then fails the test (Stop() says the code had to be freed) instead of
// hanging it.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Puts a Unix-domain socket at `path`; false when that fails.
inline bool BindSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

class PipeWatchdog {
 public:
  // The end of the pipe a waiting open() needs to go on: a reader waits for
  // a writer, a writer for a reader.
  enum class Waiting { Reader, Writer };

  PipeWatchdog(const std::string& fifo, Waiting waiting, std::chrono::seconds patience = std::chrono::seconds(10))
      : thread_([this, fifo, waiting, patience] {
          std::unique_lock lock(mutex_);
          if (stopped_.wait_for(lock, patience, [this] { return stop_; })) return;
          hadToFree_ = true;
          if (waiting == Waiting::Reader) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
          } else {
            // Kept open until the guard ends, so that the writer's writes
            // find a reader and the writer goes on to fail the test.
            reader_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          }
        }) {}
  ~PipeWatchdog() {
    Stop();
    if (reader_ >= 0) ::close(reader_);
  }
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  // True when the code under test had to be freed.
  bool Stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    stopped_.notify_one();
    if (thread_.joinable()) thread_.join();
    return hadToFree_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false;
  bool hadToFree_ = false;
  int reader_ = -1;
  std::thread thread_;
};
