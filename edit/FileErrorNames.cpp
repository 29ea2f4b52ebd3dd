#include "edit/FileErrorNames.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "formats/TableFile.h"
#include "formats/PhotometricFile.h"
#include "platform/FileRead.h"

namespace {

std::string ShownName(const std::string& fileName) {
  const std::string last = std::filesystem::path(fileName).filename().string();
  return last.empty() ? fileName : last;
}

// The line where the strict reader refuses the file, if it does.
std::optional<int> StrictLineOf(const std::string& fileName) {
  try {
    ParsePhotometricFile(ReadWholeFile(fileName), fileName);
  } catch (const EPhotometricFile& refusal) {
    return refusal.Line;
  } catch (const std::exception&) {
    // Not to be read again: no line to tell.
  }
  return std::nullopt;
}

}  // namespace

EInOutError LoadErrorNamingTheFile(const EInOutError& error, const std::string& fileName) {
  std::string place = ShownName(fileName);
  // The content's faults (an end before the data, a malformed number, a
  // refused header) rather than the system's; a table names its own line.
  const bool content = error.ErrorCode == kErrorReadBeyondEnd || error.ErrorCode == kErrorInvalidNumericInput;
  const std::string message = error.what();
  const bool namesALine = message.find("line ") != std::string::npos || message.find("Line ") != std::string::npos;
  if (content && !namesALine && !IsTableFileName(fileName)) {
    if (const std::optional<int> line = StrictLineOf(fileName)) place += ", line " + std::to_string(*line);
  }
  return EInOutError(error.ErrorCode, message, place);
}

EInOutError SaveErrorNamingTheFile(const EInOutError& error, const std::string& fileName) {
  // A refusal of the curve (one a format cannot carry) is about no file.
  if (error.ErrorCode == kErrorInvalidNumericInput) return error;
  return EInOutError(error.ErrorCode, error.what(), ShownName(fileName));
}
