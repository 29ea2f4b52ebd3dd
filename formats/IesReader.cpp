#include "formats/IesReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "formats/Resample.h"
#include "formats/PhotometricError.h"
#include "model/DecimalNumber.h"

namespace {

constexpr unsigned char kEndOfFileByte = 26;  // Ctrl-Z
constexpr std::size_t kMaxNumberLength = 64;
// Ten numbers on the first header line, three on the second.
constexpr std::size_t kHeaderNumbers = 13;
constexpr std::size_t kMultiplierField = 2;
constexpr std::size_t kVerticalCountField = 3;
constexpr std::size_t kHorizontalCountField = 4;
constexpr std::size_t kPhotometricTypeField = 5;
// The photometric types of LM-63: 1 is type C, the tool's own.
constexpr double kTypeB = 2;
constexpr double kTypeA = 3;

constexpr const char* kNoTiltLineMessage = "Not an IES file: no TILT= line";
constexpr const char* kTooManyAnglesMessage = "More than 999 vertical angles";
constexpr const char* kVerticalCountMessage =
    "Invalid number of vertical angles: a whole number from 1 to 999 is needed";
constexpr const char* kHorizontalCountMessage =
    "Invalid number of horizontal angles: a whole number from 1 to 100000 is needed";
constexpr const char* kTiltCountMessage =
    "Invalid number of tilt angles: a whole number of 0 or more is needed";

using HeaderNumbers = std::array<double, kHeaderNumbers>;

[[noreturn]] void ThrowMalformed() { throw EInOutError(kErrorInvalidNumericInput); }

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsWhole(double value) { return std::isfinite(value) && value == std::floor(value); }

// --- The tilt line -----------------------------------------------------------

enum class LineKind { Other, Tilt, TiltInclude };

// Classifies one line, given without its line feed. Its text is its bytes up
// to the first byte 26, carriage returns left out; the tilt line's text
// begins with "TILT=".
LineKind ClassifyLine(std::string_view line) {
  static constexpr std::string_view kIncludeLine = "TILT=INCLUDE";
  constexpr std::size_t kTiltLength = 5;  // "TILT="
  std::size_t matched = 0;
  bool blanksOnlyAfter = true;
  for (const char c : line) {
    if (c == '\r') continue;
    if (static_cast<unsigned char>(c) == kEndOfFileByte) break;
    if (matched < kIncludeLine.size()) {
      if (c != kIncludeLine[matched]) {
        if (matched < kTiltLength) return LineKind::Other;
        blanksOnlyAfter = false;
        break;
      }
      ++matched;
    } else if (!IsBlank(c)) {
      blanksOnlyAfter = false;
      break;
    }
  }
  if (matched < kTiltLength) return LineKind::Other;
  return matched == kIncludeLine.size() && blanksOnlyAfter ? LineKind::TiltInclude : LineKind::Tilt;
}

struct TiltLine {
  std::size_t next;  // offset of the byte after the line's end
  bool include;
};

// Lines end at a line feed; the last one may end at the end of the data.
std::optional<TiltLine> FindTiltLine(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t feed = bytes.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
    const std::size_t next = feed == std::string_view::npos ? bytes.size() : feed + 1;
    const LineKind kind = ClassifyLine(bytes.substr(start, end - start));
    if (kind != LineKind::Other) return TiltLine{next, kind == LineKind::TiltInclude};
    start = next;
  }
  return std::nullopt;
}

// --- Numbers -------------------------------------------------------------------

// The numbers after the tilt line. The data end at the first byte 26; a
// number missing at the end reads as 0 where Next reads it, and refuses the
// file where Required does.
class NumberReader {
 public:
  explicit NumberReader(std::string_view data)
      : data_(data.substr(0, data.find(static_cast<char>(kEndOfFileByte)))) {}

  // True when only bytes of 32 or less are left.
  bool AtEnd() {
    while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
    return pos_ == data_.size();
  }

  // More than the numbers left can be: each takes at least one byte.
  std::size_t BytesLeft() const { return data_.size() - pos_; }

  double Next() {
    if (AtEnd()) return 0.0;
    return Read();
  }

  // A number that must be there: a file that ends before it is refused.
  double Required() {
    if (AtEnd()) throw EInOutError(kErrorDataIncomplete, kDataIncompleteMessage);
    return Read();
  }

 private:
  double Read() {
    const std::size_t start = pos_;
    const std::size_t limit = std::min(data_.size(), start + kMaxNumberLength);
    while (pos_ < limit && !IsBlank(data_[pos_])) ++pos_;
    return IesNumberValue(data_.substr(start, pos_ - start));
  }

  std::string_view data_;
  std::size_t pos_ = 0;
};

// --- Reading by position -------------------------------------------------------

// The vertical angles up to the first 0 (the first horizontal angle; the
// first vertical angle may itself be 0), then one candela value for each.
Curve ReadByPosition(NumberReader& in) {
  std::array<double, kMaxVerticalAngles> angles{};
  std::size_t n = 0;
  angles[n++] = in.Next();
  for (;;) {
    const double angle = in.Next();
    if (angle == 0) break;
    if (n == angles.size()) throw EInOutError(kErrorAngleCount, kTooManyAnglesMessage);
    angles[n++] = angle;
  }
  std::array<double, kMaxVerticalAngles> values{};
  for (std::size_t k = 0; k < n; ++k) values[k] = LogCandela(in.Required());
  return ResampleToWholeDegrees({angles.data(), n}, {values.data(), n});
}

// --- The photometric type ----------------------------------------------------

// The curve is a distribution around the downward vertical (type C); types
// A and B measure their angles around other axes.
void RefuseOtherPhotometricTypes(const HeaderNumbers& header) {
  const double type = header[kPhotometricTypeField];
  if (type == kTypeB || type == kTypeA) {
    throw EInOutError(kErrorPhotometricType, PhotometricTypeRefusal(static_cast<int>(type)));
  }
}

// --- Reading by the header -----------------------------------------------------

// Files that the positional reading would misread: several horizontal
// planes, or a candela multiplier that matters.
bool DeclaresPlanesOrMultiplier(const HeaderNumbers& header) {
  const double horizontal = header[kHorizontalCountField];
  const double multiplier = header[kMultiplierField];
  return (IsWhole(horizontal) && horizontal >= 2) || (multiplier > 0 && multiplier != 1);
}

std::size_t DeclaredCount(double value, int most, const char* message) {
  if (!(IsWhole(value) && value >= 1 && value <= most)) throw EInOutError(kErrorAngleCount, message);
  return static_cast<std::size_t>(value);
}

// The lamp-to-luminaire geometry, the number of pairs, their angles and
// their factors.
void SkipTiltData(NumberReader& in) {
  in.Next();
  const double pairs = in.Next();
  if (!(IsWhole(pairs) && pairs >= 0)) throw EInOutError(kErrorAngleCount, kTiltCountMessage);
  const double numbers = 2 * pairs;
  std::size_t left = numbers < static_cast<double>(in.BytesLeft()) ? static_cast<std::size_t>(numbers)
                                                                    : in.BytesLeft();
  for (; left > 0 && !in.AtEnd(); --left) in.Next();
}

// The declared numbers of angles, the vertical and the horizontal angles,
// and one plane of candela values per horizontal angle, each value times
// the multiplier; the curve is the weighted mean of the planes. A file that
// ends before its last candela value is refused.
Curve ReadByHeader(NumberReader& in, const HeaderNumbers& header) {
  const std::size_t verticalCount =
      DeclaredCount(header[kVerticalCountField], kMaxVerticalAngles, kVerticalCountMessage);
  const std::size_t horizontalCount =
      DeclaredCount(header[kHorizontalCountField], kMaxHorizontalAngles, kHorizontalCountMessage);
  const long double multiplier = header[kMultiplierField];

  std::vector<double> vertical(verticalCount);
  for (double& angle : vertical) angle = in.Required();
  std::vector<double> horizontal(horizontalCount, 0.0);
  for (double& angle : horizontal) angle = in.Required();

  PlaneMean mean(horizontal, verticalCount);
  for (std::size_t h = 0; h < horizontalCount; ++h) {
    for (std::size_t v = 0; v < verticalCount; ++v) mean.Add(h, v, multiplier * in.Required());
  }
  return mean.MeanCurve(vertical);
}

}  // namespace

double IesNumberValue(std::string_view text) {
  const DecimalNumber number = ReadDecimal(text);
  // The whole text, and more than a sign.
  if (number.length != text.size() || (number.digits == 0 && !number.point && !number.exponent)) ThrowMalformed();
  // "." and a text that begins with its exponent letter.
  if (number.digits == 0) return 0.0;
  if (number.range == DecimalRange::AboveLargest) ThrowMalformed();
  return number.value;
}

Curve ParseIesCurve(std::string_view bytes) {
  const std::optional<TiltLine> tilt = FindTiltLine(bytes);
  if (!tilt) throw EInOutError(kErrorNoTiltLine, kNoTiltLineMessage);
  NumberReader in(bytes.substr(tilt->next));
  if (tilt->include) SkipTiltData(in);
  HeaderNumbers header{};
  for (double& number : header) number = in.Required();
  RefuseOtherPhotometricTypes(header);
  if (tilt->include || DeclaresPlanesOrMultiplier(header)) return ReadByHeader(in, header);
  return ReadByPosition(in);
}

