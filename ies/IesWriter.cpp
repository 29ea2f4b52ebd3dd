#include "ies/IesWriter.h"

#include "platform/InOutError.h"

// Saving is built in its own step; until then the name rule stands alone.
std::string IesFileName(const std::string& chosenName) {
  const std::string extension = ".ies";
  if (chosenName.size() >= extension.size() &&
      chosenName.compare(chosenName.size() - extension.size(), extension.size(), extension) == 0) {
    return chosenName;
  }
  return chosenName + extension;
}

void SaveIesFile(const std::string&, const Curve&) { throw EInOutError(1, "Saving is not available yet"); }
