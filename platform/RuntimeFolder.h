#pragma once
// The folder for the user's run-time files that Qt looks for in
// XDG_RUNTIME_DIR. Where the variable is not set (a session without a
// login manager: ssh, cron, CI, a build), Qt falls back to a folder of its
// own in the temporary folder and says so on standard error at every start
// ("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ..."). Setting
// the variable to that same folder, made safe first, leaves Qt nothing to
// say.

#include <string>

// Where XDG_RUNTIME_DIR is unset or empty: makes (or takes) the folder
// "runtime-USER" in the temporary folder ($TMPDIR, else /tmp), the one Qt
// would fall back to, and sets XDG_RUNTIME_DIR to it; the folder's name.
// The folder is taken only when it is a real folder (no link) owned by the
// effective user, and its permissions are made 0700; otherwise, or where the
// variable is set already, nothing changes and the result is empty (Qt then
// makes its own choice and says so).
std::string ProvideRuntimeFolder();

// The same with the temporary folder `temporaryFolder`.
std::string ProvideRuntimeFolderIn(const std::string& temporaryFolder);
