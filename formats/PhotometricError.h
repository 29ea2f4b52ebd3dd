#pragma once
// The refusal of a damaged photometric file, naming the line and the field,
// and the findings of a check.

#include <string>
#include <vector>

#include "platform/InOutError.h"

// "line N: field: what is wrong". `line` is the file's line (from 1) where
// the reader found the fault; `detail` the text after "line N: ".
class EPhotometricFile : public EInOutError {
 public:
  EPhotometricFile(int line, const std::string& detail)
      : EInOutError(kErrorInvalidNumericInput, "line " + std::to_string(line) + ": " + detail),
        Line(line),
        Detail(detail) {}
  int Line;
  std::string Detail;
};

// The one wording of the refusal of photometric types B (2) and A (3),
// whose angles go around other axes than the downward vertical, on every
// path that refuses them.
inline std::string PhotometricTypeRefusal(int type) {
  return type == 2 ? "Type B photometry (floodlights) is not read, only type C"
                   : "Type A photometry (automotive lights) is not read, only type C";
}

// What a check says about a line of a file: a warning is something readers
// disagree on; the reader's refusal is the one error.
struct PhotometricFinding {
  int line;
  bool error;
  std::string text;
};
using PhotometricFindings = std::vector<PhotometricFinding>;
