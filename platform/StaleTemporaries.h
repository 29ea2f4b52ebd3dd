#pragma once
// The temporary files that replacing a file leaves in its folder
// (FileReplace.h) while it writes: ".Project1-save-" followed by 16
// lower-case hexadecimal digits and ".tmp". A write that is killed leaves
// its temporary behind; the next write to the folder removes it.

#include <chrono>
#include <string>
#include <string_view>

inline constexpr std::string_view kTemporaryPrefix = ".Project1-save-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";
inline constexpr std::size_t kTemporaryDigits = 16;

// The name of a temporary with the tag `tag`, such as
// ".Project1-save-00000000000000ff.tmp".
std::string TemporaryName(unsigned long long tag);

// True for a name of exactly the temporaries' pattern.
bool IsTemporaryName(std::string_view name);

// How old a temporary must be (by its last change) before it counts as
// left behind: a write in progress changes its file far more often.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// Removes from `folder` the files of the temporaries' pattern that are
// regular files (not links, folders or anything else), owned by the
// process's effective user and unchanged for longer than
// kStaleTemporaryAge; nothing else is touched. A folder that cannot be read
// or a file that cannot be removed is left as it is, silently: this is
// tidying, never a reason for a write to fail.
void RemoveStaleTemporaries(const std::string& folder);
