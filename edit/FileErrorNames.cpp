#include "edit/FileErrorNames.h"

#include <filesystem>

namespace {

std::string ShownName(const std::string& fileName) {
  const std::string last = std::filesystem::path(fileName).filename().string();
  return last.empty() ? fileName : last;
}

}  // namespace

EInOutError LoadErrorNamingTheFile(const EInOutError& error, const std::string& fileName,
                                   std::optional<int> strictLine) {
  std::string place = ShownName(fileName);
  // The content's faults (an end before the data, a malformed number, a
  // refused header) rather than the system's; a table names its own line
  // (and has no strict reader).
  const bool content = error.ErrorCode == kErrorReadBeyondEnd || error.ErrorCode == kErrorInvalidNumericInput;
  const std::string message = error.what();
  const bool namesALine = message.find("line ") != std::string::npos || message.find("Line ") != std::string::npos;
  if (content && !namesALine && strictLine) place += ", line " + std::to_string(*strictLine);
  return EInOutError(error.ErrorCode, message, place);
}

EInOutError SaveErrorNamingTheFile(const EInOutError& error, const std::string& fileName) {
  // A refusal of the curve (one a format cannot carry) is about no file.
  if (error.ErrorCode == kErrorInvalidNumericInput) return error;
  return EInOutError(error.ErrorCode, error.what(), ShownName(fileName));
}
