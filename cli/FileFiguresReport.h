#pragma once
// The figures of what a file holds (photometric/FileFigures.h), for people
// and as JSON lines, beside the flux of the curve that Load draws of it.

#include <string>

#include "photometric/FileFigures.h"

// One JSON object on one line (with its line end), the keys in this order:
// file, flux_lm, downward_flux_lm, upward_flux_lm, peak_cd, peak_c_deg,
// peak_gamma_deg, beam_angle_deg, field_angle_deg, lamp_flux_lm, lor,
// planes, symmetric, curve_flux_lm; numbers in the shortest text that reads
// back to the same double, null where a figure does not apply.
std::string FileFiguresJsonLine(const std::string& fileName, const FileFigures& figures, double curveFluxLm);

// The same figures for people: the file's name, then one line a figure.
std::string FileFiguresBlock(const std::string& fileName, const FileFigures& figures, double curveFluxLm);
