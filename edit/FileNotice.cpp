#include "edit/FileNotice.h"

#include <exception>
#include <utility>

#include "photometric/CurveNotice.h"
#include "photometric/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "photometric/Lm63Photometry.h"
#include "platform/FileRead.h"

namespace {

std::vector<std::string> shownNotice;

}  // namespace

std::vector<std::string> FileNoticeOf(const std::string& fileName, bool eulumdat) {
  try {
    const std::string bytes = ReadWholeFile(fileName);
    const PhotometricData data = eulumdat ? ReadEulumdatPhotometry(bytes) : ReadLm63Photometry(bytes);
    return FileNoticeOfData(data);
  } catch (const std::exception&) {
    // A file that only the curve's reader takes: nothing to say about it.
    return {};
  }
}

std::vector<std::string> FileNoticeOfData(const PhotometricData& data) {
  return CurveNoticeForms(ComputeFileFigures(data));
}

void SetFileNotice(std::vector<std::string> forms) { shownNotice = std::move(forms); }

const std::vector<std::string>& FileNoticeForms() { return shownNotice; }
