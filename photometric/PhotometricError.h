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

// What a check says about a line of a file: a warning is something readers
// disagree on; the reader's refusal is the one error.
struct PhotometricFinding {
  int line;
  bool error;
  std::string text;
};
using PhotometricFindings = std::vector<PhotometricFinding>;
