#include "report/PageText.h"

QString PageText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  for (QChar& c : shown) {
    const char16_t code = c.unicode();
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code != 0xFFFE && code != 0xFFFF);
    if (!allowed) c = QChar(QChar::ReplacementCharacter);
  }
  return shown;
}
