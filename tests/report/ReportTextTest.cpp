// The report's texts as an SVG reader finds them: every field the user
// gives (any bytes) ends up in a page that an XML parser reads, in the title
// and on the page alike.

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "report/Report.h"

namespace {

struct SvgTexts {
  QString title, description;
  std::vector<QString> texts;  // of every <text> element
  QString error;               // the parser's complaint, empty when it read all
};

SvgTexts ReadSvg(const std::string& svg) {
  SvgTexts found;
  QXmlStreamReader reader(QByteArray::fromStdString(svg));
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() == QStringLiteral("title")) {
      found.title = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (reader.name() == QStringLiteral("desc")) {
      found.description = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (reader.name() == QStringLiteral("text")) {
      found.texts.push_back(reader.readElementText(QXmlStreamReader::IncludeChildElements));
    }
  }
  if (reader.hasError()) {
    found.error = reader.errorString() + QStringLiteral(" at line ") + QString::number(reader.lineNumber());
  }
  return found;
}

// How often `text` is on the page. A run of text is cut into several
// elements where a fallback font draws some of its characters: the
// elements are read one after another.
qsizetype TimesShown(const SvgTexts& svg, const QString& text) {
  QString page;
  for (const QString& t : svg.texts) page += t;
  return page.count(text);
}

TEST(ReportTexts, AwkwardNamesGiveAnSvgThatParsesWithTheNamesInIt) {
  struct Case {
    std::string given;  // the bytes of the field
    QString shown;      // the text a reader finds
  };
  const Case cases[] = {
      {"A & B", QStringLiteral("A & B")},
      {"<svg> </title>", QStringLiteral("<svg> </title>")},
      {"a > b < c", QStringLiteral("a > b < c")},
      {"\"double\" and 'single'", QStringLiteral("\"double\" and 'single'")},
      {"&amp; &#x26; &lt;", QStringLiteral("&amp; &#x26; &lt;")},
      {"]]> <!-- -->", QStringLiteral("]]> <!-- -->")},
      {"Leuchte \xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x92\xA1", QString::fromUtf8("Leuchte \xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x92\xA1")},
      // Control characters are blanks, as in the files; blanks at the ends go.
      {std::string("tab\there\x01\x1b[0m\x7f", 15) + "x", QStringLiteral("tab here  [0m  x")},
      {" \x0b edge \x0c ", QStringLiteral("edge")},
      // A byte that is no UTF-8, and characters XML does not allow.
      {"bad \xff byte", QString::fromUtf8("bad \xEF\xBF\xBD byte")},
      {"not \xEF\xBF\xBE a \xEF\xBF\xBF character", QString::fromUtf8("not \xEF\xBF\xBD a \xEF\xBF\xBD character")},
  };
  for (const Case& c : cases) {
    // The same text as the luminaire, the manufacturer and the lamp.
    const ReportContent content{Curve{}, {c.given, c.given, c.given, 18.0}, {2026, 12, 17}};
    const SvgTexts svg = ReadSvg(FormatReport(ReportFormat::Svg, content));
    EXPECT_TRUE(svg.error.isEmpty()) << c.given << ": " << svg.error.toStdString();
    EXPECT_EQ(svg.title.toStdString(), "Photometric report: " + c.shown.toStdString()) << c.given;
    EXPECT_EQ(svg.description.toStdString(), "drawn, not measured") << c.given;
    // The luminaire, the manufacturer and the lamp on page 1, and the
    // luminaire again at the head of page 2.
    EXPECT_EQ(TimesShown(svg, c.shown), 4) << c.given;
    if (::testing::Test::HasFailure()) {
      for (const QString& text : svg.texts) ADD_FAILURE() << "text: " << text.toStdString();
      break;
    }
  }
}

}  // namespace
