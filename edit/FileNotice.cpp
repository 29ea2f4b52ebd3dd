#include "edit/FileNotice.h"

#include <exception>
#include <utility>

#include "formats/TableFile.h"
#include "photometric/CurveNotice.h"
#include "formats/DamageNotice.h"
#include "formats/EulumdatPhotometry.h"
#include "photometric/FileFigures.h"
#include "formats/Lm63Photometry.h"
#include "platform/FileRead.h"

StrictReading ReadFileStrictly(std::string_view bytes, const std::string& fileName, bool eulumdat) {
  if (IsTableFileName(fileName)) return {};  // a table holds the curve and nothing more
  try {
    auto data = std::make_shared<const PhotometricData>(eulumdat ? ReadEulumdatPhotometry(bytes)
                                                                 : ReadLm63Photometry(bytes));
    std::vector<std::string> notice = FileNoticeOfData(*data);
    return {std::move(data), std::move(notice)};
  } catch (const EPhotometricFile& finding) {
    // The curve's reader took a file that the strict reader refuses: the
    // curve may not be what the file meant.
    return {nullptr, DamageNoticeForms(finding, eulumdat)};
  } catch (const std::exception&) {
    // Nothing more to say about it.
    return {};
  }
}

std::vector<std::string> FileNoticeOf(const std::string& fileName, bool eulumdat) {
  if (IsTableFileName(fileName)) return {};
  try {
    return ReadFileStrictly(ReadWholeFile(fileName), fileName, eulumdat).notice;
  } catch (const std::exception&) {
    return {};  // the file could not be read again: nothing to say about it
  }
}

std::vector<std::string> FileNoticeOfData(const PhotometricData& data) {
  return CurveNoticeForms(ComputeFileFigures(data));
}
