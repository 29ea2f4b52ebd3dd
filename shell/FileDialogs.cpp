#include "shell/FileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include "shell/FileSystemNames.h"

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QStringLiteral(")");
  }
  return filters.join(QStringLiteral(";;"));
}

bool TFileDialog::Execute() {
  if (dialog_.isNull()) {
    dialog_ = new QFileDialog(owner_);
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setAcceptMode(forSaving_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::AnyFile);
    if (forSaving_) dialog_->setOption(QFileDialog::DontConfirmOverwrite);
  }
  QFileDialog& dialog = *dialog_;
  dialog.setNameFilter(QtNameFilters(Filter));
  if (!FileName.empty()) dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(FileName)));
  const int result = dialog.exec();
  // A kept dialog hides instead of closing; its name completer's list would
  // stay on screen.
  for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
    if (completer->popup() != nullptr) completer->popup()->hide();
  }
  if (result != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  FileName = FileSystemName(chosen.front());
  return true;
}
