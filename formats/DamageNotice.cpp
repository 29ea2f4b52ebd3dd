/*
 * Builds the notice of a strict reader's finding, ending in how the file was read, along with
 * shorter forms for narrow places.
 */
#include "formats/DamageNotice.h"

namespace {

const char* HowRead(bool eulumdat) { return eulumdat ? "; read as far as it goes" : "; read by position"; }

}  // namespace

std::string DamageNotice(const EPhotometricFile& finding, bool eulumdat) {
  return std::string("damaged file: ") + finding.what() + HowRead(eulumdat);
}

std::vector<std::string> DamageNoticeForms(const EPhotometricFile& finding, bool eulumdat) {
  // The shorter forms keep only the finding's line number and drop its message.
  const std::string line = "line " + std::to_string(finding.Line);
  return {DamageNotice(finding, eulumdat), "damaged file: " + line + HowRead(eulumdat), "damaged file: " + line,
          "damaged file"};
}
