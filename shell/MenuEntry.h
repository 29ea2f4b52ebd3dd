#pragma once
// One entry of the main window's context menu, as the menu's table lists
// it: the caption, the shortcuts (active in the whole window, shown in the
// menu), when the menu offers it and what it does. A separator is an entry
// without a caption.

#include <QKeySequence>
#include <QList>
#include <functional>

struct TMenuEntry {
  const char* caption = nullptr;  // UTF-8; null for a separator
  QList<QKeySequence> shortcuts = {};
  // Whether the menu offers the entry as it opens; empty for always. The
  // shortcut stays live either way.
  std::function<bool()> enabledWhen = {};
  // The entry's work, run through RunHandler (never during a drag).
  std::function<void()> call = {};
};

// A separator between groups of entries.
inline TMenuEntry MenuSeparator() { return {}; }
