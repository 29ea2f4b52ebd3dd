#pragma once
// Modal file dialogs with a filter of "description|pattern" pairs and the
// chosen file name.

#include <QPointer>
#include <QString>
#include <string>

class QFileDialog;
class QWidget;

class TFileDialog {
 public:
  // "ies|*.ies": one entry, described "ies", matching "*.ies".
  std::string Filter;
  // The chosen name, as the file system spells it (bytes, also where they
  // are not valid in the locale's encoding: see FileSystemName).
  std::string FileName;

  // Runs the dialog modally; true when the user confirmed a name.
  bool Execute();

 protected:
  TFileDialog(QWidget* owner, bool forSaving) : owner_(owner), forSaving_(forSaving) {}

 private:
  QWidget* owner_;
  bool forSaving_;
  // Built on first use and kept, like the component it stands for: a file
  // dialog built anew for every run leaves some memory behind in Qt each
  // time. Owned by `owner_`.
  QPointer<QFileDialog> dialog_;
};

// Saving: no default extension, no question before replacing a file.
class TSaveDialog : public TFileDialog {
 public:
  explicit TSaveDialog(QWidget* owner) : TFileDialog(owner, true) {}
};

// Opening: the name typed need not belong to an existing file.
class TOpenDialog : public TFileDialog {
 public:
  explicit TOpenDialog(QWidget* owner) : TFileDialog(owner, false) {}
};

// "ies|*.ies" as Qt spells a filter: "ies (*.ies)". Pairs are joined by ";;".
QString QtNameFilters(const std::string& filter);
