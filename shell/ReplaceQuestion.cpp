/*
 * Asks before an export overwrites an existing regular file, naming only the file's last path
 * part.
 */
#include "shell/ReplaceQuestion.h"

#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

bool MayReplace(QWidget* parent, const std::string& fileName) {
  struct stat info {};
  // A failed stat, as for a missing file, or a directory answers true without asking.
  if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  const QString shown = QFileInfo(QFile::decodeName(QByteArray::fromStdString(fileName))).fileName();
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(),
                  QStringLiteral("%1 already exists. Replace it?").arg(shown), QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
