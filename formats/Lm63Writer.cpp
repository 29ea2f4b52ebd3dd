#include "formats/Lm63Writer.h"

#include <string_view>

#include "formats/ExportText.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Values separated by single spaces, a new line wherever the next one would
// make the line longer than 132 bytes; the list ends with a line end.
class ValueLines {
 public:
  explicit ValueLines(std::string& file) : file_(file) {}
  void Add(std::string_view value) {
    if (length_ > 0 && length_ + 1 + value.size() > kLm63LineLength) {
      file_ += kLineEnd;
      length_ = 0;
    }
    if (length_ > 0) {
      file_ += ' ';
      ++length_;
    }
    file_ += value;
    length_ += value.size();
  }
  void End() {
    file_ += kLineEnd;
    length_ = 0;
  }

 private:
  std::string& file_;
  std::size_t length_ = 0;
};

}  // namespace

std::vector<Lm63Keyword> DrawnCurveKeywords(const LuminaireInfo& info, const IssueDate& date) {
  return {{"TEST", kNoTestReport},
          {"TESTLAB", kNoTestLab},
          {"ISSUEDATE", IssueDateText(date)},
          {"MANUFAC", FieldText(info.manufacturer, kDefaultManufacturer)},
          {"LUMINAIRE", FieldText(info.luminaire, kDefaultLuminaire)},
          {"LAMP", FieldText(info.lamp, kDefaultLamp)}};
}

std::string FormatLm63File(const Curve& curve, const LuminaireInfo& info, const IssueDate& date) {
  const CandelaValues candela = CandelaOf(curve);
  const std::string watts = ShortestRealText(InputWattsOf(info));

  std::string file;
  file.reserve(4096);
  file += "IESNA:LM-63-2002";
  file += kLineEnd;
  for (const Lm63Keyword& keyword : DrawnCurveKeywords(info, date)) {
    AppendLm63Keyword(file, "[" + keyword.name + "]", keyword.value, Lm63MoreLines::BlanksDropped);
  }
  file += "TILT=NONE";
  file += kLineEnd;
  file += "1 -1 1 91 1 1 2 -0.090 -0.090 0.000";
  file += kLineEnd;
  file += "1.0 1 ";
  file += watts;
  file += kLineEnd;

  ValueLines lines(file);
  for (int n = 0; n < kCurveSamples; ++n) lines.Add(std::to_string(n));
  lines.End();
  lines.Add("0");
  lines.End();
  for (const double value : candela) lines.Add(ShortestRealText(value));
  lines.End();
  return file;
}
