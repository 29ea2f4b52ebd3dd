/*
 * Builds the LM-63-2002 text of a drawn curve: the edition line, the keyword lines from
 * DrawnCurveKeywords in that order, the tilt line and two fixed header lines, then the angle and
 * candela lists through Lm63ValueLines. Every piece is appended to one string and returned whole.
 */
#include "formats/Lm63Writer.h"

#include <string_view>

#include "formats/ExportText.h"
#include "formats/Lm63ValueLines.h"

std::vector<Lm63Keyword> DrawnCurveKeywords(const LuminaireInfo& info, const IssueDate& date) {
  return {{"TEST", kNoTestReport},
          {"TESTLAB", kNoTestLab},
          {"ISSUEDATE", IssueDateText(date)},
          {"MANUFAC", FieldText(info.manufacturer, kDefaultManufacturer)},
          {"LUMINAIRE", FieldText(info.luminaire, kDefaultLuminaire)},
          {"LAMP", FieldText(info.lamp, kDefaultLamp)}};
}

std::string FormatLm63File(const Curve& curve, const LuminaireInfo& info, const IssueDate& date) {
  // Both conversions run before any text is built, so a curve or watts value that throws leaves no
  // partial file.
  const CandelaValues candela = CandelaOf(curve);
  const std::string watts = ShortestRealText(InputWattsOf(info));

  std::string file;
  file.reserve(4096);
  file += "IESNA:LM-63-2002";
  file += kLm63LineEnd;
  for (const Lm63Keyword& keyword : DrawnCurveKeywords(info, date)) {
    AppendLm63Keyword(file, "[" + keyword.name + "]", keyword.value, Lm63MoreLines::BlanksDropped);
  }
  file += "TILT=NONE";
  file += kLm63LineEnd;
  file += "1 -1 1 91 1 1 2 -0.090 -0.090 0.000";
  file += kLm63LineEnd;
  file += "1.0 1 ";
  file += watts;
  file += kLm63LineEnd;

  // The header declares 91 vertical angles and 1 horizontal, so the lists below must hold
  // kCurveSamples angles, the one angle 0 and one candela value per vertical angle; each End
  // starts the next list on a fresh line.
  Lm63ValueLines lines(file);
  for (int n = 0; n < kCurveSamples; ++n) lines.Add(std::to_string(n));
  lines.End();
  lines.Add("0");
  lines.End();
  for (const double value : candela) lines.Add(ShortestRealText(value));
  lines.End();
  return file;
}
