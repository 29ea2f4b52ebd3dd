#pragma once
// What the curve leaves out of the file it was loaded from (light above 90
// degrees, C-planes that differ), said in the readout's last line while the
// pointer is over no sample, until the next drag, Reset, Undo, Redo or Load.

#include <string>
#include <vector>

#include "formats/FileReading.h"
#include "edit/PlaneFocus.h"
#include "photometric/PhotometricData.h"

// The notice's forms, fullest first, of a file read once: for its whole
// data, what the curve leaves out (CurveNoticeForms), none when the curve
// shows it all; for a file that the strict reader refuses, its finding
// (DamageNoticeForms): "damaged file: line 16: ...; read by position". A
// table has none.
std::vector<std::string> FileNoticeOfReading(const FileReading& reading);
// The same of data already read.
std::vector<std::string> FileNoticeOfData(const PhotometricData& data);

// What a Save of the curve in focus leaves out of the whole distribution
// `whole` (the other planes, the light above 90 degrees), in forms from the
// fullest to the shortest, each saying that Export keeps it: for example
// "saved alone, without the other 72 planes and the light above 90°;
// Export keeps every plane". Empty when the curve holds it all.
std::vector<std::string> SaveLeavesOutNotice(const PhotometricData& whole, PlaneFocus focus);
