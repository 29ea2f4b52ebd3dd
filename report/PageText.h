#pragma once
// Text as the pages and the diagrams show it.

#include <QString>
#include <string>

// `text` UTF-8 decoded (a byte that is no UTF-8 becomes U+FFFD), with every
// character that XML 1.0 does not allow (control characters but tab, line
// feed and carriage return; U+FFFE and U+FFFF) replaced by U+FFFD, so that
// an SVG that carries the text parses.
QString PageText(const std::string& text);
