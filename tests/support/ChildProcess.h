#pragma once
// Running a piece of a test in a child process of its own: its environment,
// mounts and identity change there, never in the test's process.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>

// What `body` says (empty for all well), run in a forked child and sent
// back through a pipe; "pipe failed", or "the child did not finish" where
// it did not exit.
inline std::string SaidInChild(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    const std::string said = body();
    const ssize_t ignored = write(channel[1], said.data(), said.size());
    (void)ignored;
    _exit(0);
  }
  close(channel[1]);
  std::string said;
  char block[512];
  for (ssize_t got; (got = read(channel[0], block, sizeof block)) > 0;) said.append(block, static_cast<std::size_t>(got));
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? said : "the child did not finish";
}
