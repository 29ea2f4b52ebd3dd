#pragma once
// The photometry readout: the figures of the curve and the sample under the
// pointer, as lines of text in the strip right of the "Reset" button
// (kStrip* in model/WindowLayout.h).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Photometry.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"

// The sample of the curve that the pointer is over: its angle (a whole
// degree, 0..90; 0..180 in the chart's wide view) and its intensity in
// candela; and the intensity that the pointer's row sets there (what a drag
// at that point would store), where the pointer's row is known.
// Where known, also what the sample becomes after a short click there and
// after a one-second hold (model/EditForecast.h), which then take the
// place of the row's own intensity in the sample line.
struct PointedSample {
  int angleDeg = 0;
  double intensityCd = 0;
  std::optional<double> hereCd;
  std::optional<double> clickCd = std::nullopt;
  std::optional<double> holdCd = std::nullopt;
};

// The three lines of the readout, top to bottom; the last is empty while the
// pointer is over no sample.
struct ReadoutText {
  std::string figures;  // "6.28 lm, peak 1.00 cd at 0°"
  std::string cones;    // "beam > 180°, field > 180°"
  std::string sample;   // "45°: 1.00E+3 cd, here 1.07E+3 cd"
  friend bool operator==(const ReadoutText&, const ReadoutText&) = default;
};

// Pixel height of one readout line; three fill the strip's 36 rows.
inline constexpr int kReadoutLineHeight = 12;

// The lines for `figures` and `sample`, in the texts of model/PhotometryText.h.
// `fits(line)` tells whether a line fits the strip's width: where the first
// line "<flux> lm, peak <peak> cd at <angle>" does not, the peak's angle
// moves to the head of the second line ("1.80E+308 lm, peak 1.80E+308 cd",
// "at 90°, beam 20.0°, field 30.0°"), which then fits every figure. A
// sample line "<angle>: <intensity> cd, here <intensity> cd" that does not
// fit loses its first unit ("90°: 1.80E+308, here 3.93E+12 cd").
ReadoutText ReadoutTextOf(const PhotometricFigures& figures, const std::optional<PointedSample>& sample,
                          const std::function<bool(const std::string&)>& fits);
// ReadoutTextOf with the width of the window font on `canvas` against the
// strip's width.
ReadoutText ReadoutTextFor(const TCanvas& canvas, const PhotometricFigures& figures,
                           const std::optional<PointedSample>& sample);

// Fills the strip with `background` and writes the lines in the canvas's
// font and font colour, one kReadoutLineHeight below the other from the
// strip's top-left corner. Nothing outside the strip is painted, however
// long a line. Afterwards the brush is clear.
void DrawReadoutOn(TCanvas& canvas, const ReadoutText& text, TColor background);

// The figures line, the cones line and the sample line, each alone.
std::string FluxAndPeakLine(const PhotometricFigures& figures, bool withPeakAngle);
std::string ConesLine(const PhotometricFigures& figures, bool withPeakAngle);
std::string SampleLine(const PointedSample& sample, bool withFirstUnit = true);
// The sample line of a sample with a click and a hold forecast, fullest
// form first: "50°: 0.233 cd > click 46.9 cd, hold 56.0 cd", then with
// fewer units ("50°: 0.233 > click 46.9, hold 56.0 cd", then without the
// last), then without the words ("50°: 0.233 > 46.9 > 56.0 cd"), without
// the unit, without the sample's value ("50°: > 46.9 > 56.0"), and last
// the sample alone ("50°: 0.233 cd"), for values too long for the strip.
std::vector<std::string> ForecastLineForms(const PointedSample& sample);
// The intensity straight down and the peak against it:
// "I(0°) 1.00 cd, peak/nadir 2.00"; the ratio "n/a" where I(0°) is 0.
std::string NadirLine(double nadirCd, double peakCd);
