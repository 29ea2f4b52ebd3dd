#pragma once
// What the curve leaves out of the file it was loaded from (light above 90
// degrees, C-planes that differ), said in the readout's last line while the
// pointer is over no sample, until the next drag, Reset, Undo, Redo or Load.

#include <string>
#include <vector>

// The notice's forms, fullest first (CurveNoticeForms), of the file
// `fileName` read strictly as EULUMDAT or LM-63; none when the curve shows
// it all. A file that the strict reader refuses gets the strict reader's
// finding (DamageNoticeForms): "damaged file: line 16: ...; read by
// position".
std::vector<std::string> FileNoticeOf(const std::string& fileName, bool eulumdat);

// The notice the readout shows now; empty for none.
void SetFileNotice(std::vector<std::string> forms);
const std::vector<std::string>& FileNoticeForms();
