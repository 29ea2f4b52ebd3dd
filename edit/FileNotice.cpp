#include "edit/FileNotice.h"

#include "formats/DamageNotice.h"
#include "photometric/CurveNotice.h"
#include "photometric/FileFigures.h"

std::vector<std::string> FileNoticeOfReading(const FileReading& reading) {
  if (reading.whole) return FileNoticeOfData(*reading.whole);
  // The curve's reader took a file that the strict reader refuses: the
  // curve may not be what the file meant.
  if (reading.finding) return DamageNoticeForms(*reading.finding, reading.format == FileFormat::Eulumdat);
  return {};
}

std::vector<std::string> FileNoticeOfData(const PhotometricData& data) {
  return CurveNoticeForms(ComputeFileFigures(data));
}
