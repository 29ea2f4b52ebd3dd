#pragma once
// What a photometric file says about its luminaire, in the same words for
// either format: LM-63's keywords ([MANUFAC], [LUMINAIRE], [LUMCAT],
// [LAMP], [TEST], [TESTLAB], [ISSUEDATE], or [DATE] before 2002) and the
// lamp line, or EULUMDAT's header (company, luminaire name and number, the
// first lamp set's type, the report number, date/user). A field the file
// does not give is empty. Texts are one line each, blanks at the ends
// dropped.

#include <string>

#include "photometric/PhotometricData.h"

struct FileMetadata {
  std::string manufacturer;
  std::string luminaire;
  std::string catalogueNumber;
  std::string lamp;
  std::string testReport;
  std::string laboratory;
  std::string issueDate;
  // Lamps and lumens per lamp (0 lumens for absolute photometry), and the
  // input watts; watts 0 where the file gives none.
  double lampCount = 1;
  double lumensPerLamp = 0;
  bool absolute = false;
  double inputWatts = 0;
};

FileMetadata MetadataOf(const PhotometricData& data);
