#include "photometric/FileMetadata.h"

#include <cmath>

namespace {

std::string OneLineField(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

FileMetadata MetadataOf(const PhotometricData& data) {
  FileMetadata m;
  if (data.eulumdat) {
    const EulumdatHeader& h = *data.eulumdat;
    m.manufacturer = h.company;
    m.luminaire = h.luminaireName;
    m.catalogueNumber = h.luminaireNumber;
    m.testReport = h.reportNumber;
    m.issueDate = h.dateUser;
    if (!h.lampSets.empty()) m.lamp = h.lampSets.front().type;
  } else {
    m.manufacturer = data.Keyword("MANUFAC");
    m.luminaire = data.Keyword("LUMINAIRE");
    m.catalogueNumber = data.Keyword("LUMCAT");
    m.lamp = data.Keyword("LAMP");
    if (m.lamp.empty()) m.lamp = data.Keyword("LAMPCAT");
    m.testReport = data.Keyword("TEST");
    m.laboratory = data.Keyword("TESTLAB");
    m.issueDate = data.Keyword("ISSUEDATE");
    if (m.issueDate.empty()) m.issueDate = data.Keyword("DATE");
  }
  for (std::string* field : {&m.manufacturer, &m.luminaire, &m.catalogueNumber, &m.lamp, &m.testReport,
                             &m.laboratory, &m.issueDate}) {
    *field = OneLineField(*field);
  }
  m.absolute = data.Absolute();
  m.lampCount = data.lampCount;
  m.lumensPerLamp = data.Absolute() ? 0 : data.lumensPerLamp;
  m.inputWatts = std::isfinite(data.inputWatts) && data.inputWatts > 0 ? data.inputWatts : 0;
  return m;
}
