#pragma once
// What the curve leaves out of the file it was loaded from (light above 90
// degrees, C-planes that differ), said in the readout's last line while the
// pointer is over no sample, until the next drag, Reset, Undo, Redo or Load.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "photometric/PhotometricData.h"

// A file read once by the strict reader: its whole data, and the notice's
// forms, fullest first (CurveNoticeForms); none when the curve shows it all.
// A file that the strict reader refuses has no data and the strict reader's
// finding for its notice (DamageNoticeForms): "damaged file: line 16: ...;
// read by position". A table, or a file that cannot be read again, has
// neither.
struct StrictReading {
  std::shared_ptr<const PhotometricData> data;
  std::vector<std::string> notice;
};
// `bytes` are the file's content, read once by the caller for its curve too.
StrictReading ReadFileStrictly(std::string_view bytes, const std::string& fileName, bool eulumdat);
// The notice alone, of the file read here.
std::vector<std::string> FileNoticeOf(const std::string& fileName, bool eulumdat);
// The same of data already read.
std::vector<std::string> FileNoticeOfData(const PhotometricData& data);
