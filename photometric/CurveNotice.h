#pragma once
// What the drawn curve (one downward distribution, 0..90 degrees) leaves
// out of a file: the light above 90 degrees, when it is more than 0.5 % of
// the flux, and the differences between C-planes, when they reach more
// than 1 % of the peak.

#include <string>
#include <vector>

#include "photometric/FileFigures.h"

// For example "51 % of this file's light is above 90°: not in the curve";
// both parts joined by "; "; empty when the curve shows it all.
std::string CurveNotice(const FileFigures& figures);

// The notice in forms from the fullest to the shortest, for a narrow
// place: the upward light's (or else the planes') notice, then shorter
// wordings of it; empty when the curve shows it all.
std::vector<std::string> CurveNoticeForms(const FileFigures& figures);
