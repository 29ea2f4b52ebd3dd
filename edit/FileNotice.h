#pragma once
// What the curve leaves out of the file it was loaded from (light above 90
// degrees, C-planes that differ), said in the readout's last line while the
// pointer is over no sample, until the next drag, Reset, Undo, Redo or Load.

#include <string>
#include <vector>

#include "photometric/PhotometricData.h"

// The notice's forms, fullest first (CurveNoticeForms), of the file
// `fileName` read strictly as EULUMDAT or LM-63; none when the curve shows
// it all or the strict reader does not take the file.
std::vector<std::string> FileNoticeOf(const std::string& fileName, bool eulumdat);
// The same of data already read.
std::vector<std::string> FileNoticeOfData(const PhotometricData& data);

// The notice the readout shows now; empty for none.
void SetFileNotice(std::vector<std::string> forms);
const std::vector<std::string>& FileNoticeForms();
