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

std::vector<std::string> SaveLeavesOutNotice(const PhotometricData& whole, PlaneFocus focus) {
  const std::size_t planes = whole.horizontal.size();
  const bool upward = ComputeFileFigures(whole).upwardFluxLm > 0;
  std::vector<std::string> parts;
  if (planes > 1) {
    parts.push_back(focus.plane ? "the other " + std::to_string(planes - 1) + " planes" : "the planes themselves");
  }
  if (upward) parts.push_back("the light above 90\u00B0");
  if (parts.empty()) return {};
  const std::string saved = planes > 1 ? (focus.plane ? "saved alone" : "saved as their mean") : "saved";
  std::string without = parts.front();
  if (parts.size() == 2) without += " and " + parts.back();
  const std::string keeps = planes > 1 ? "Export keeps every plane" : "Export keeps it";
  return {saved + ", without " + without + "; " + keeps, saved + "; " + keeps, keeps};
}
