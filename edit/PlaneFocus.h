#pragma once
// The planes in focus of a whole distribution, and the chart's curve of
// them: how an edit of that curve changes the distribution.
//
// The chart edits one curve of 91 natural-log samples (0..90 degrees). Of a
// distribution of several C-planes it shows the planes in focus: one plane,
// or all of them as their mean. An edit of the curve changes the
// distribution by a factor at each gamma angle, the edited curve's
// intensity over the one before, so that every plane in focus keeps its
// ratio to the others and the planes out of focus keep every value.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/Curve.h"
#include "model/WideCurve.h"
#include "photometric/PhotometricData.h"

// All planes (no plane), or the plane of `PhotometricData::horizontal` with
// this index.
struct PlaneFocus {
  std::optional<std::size_t> plane;
  friend bool operator==(const PlaneFocus&, const PlaneFocus&) = default;
};

// The mean of the planes in focus at gamma index `v`: the plane's value, or
// the mean over every plane weighted as the readers weigh the planes of a
// file's curve (PlaneMean, formats/Resample.h), rounded to a double.
double FocusValueAt(const PhotometricData& data, PlaneFocus focus, std::size_t v);
// FocusValueAt at every gamma index, the weights worked out once.
std::vector<double> FocusValues(const PhotometricData& data, PlaneFocus focus);

// The chart's curve of `focus`: the focus values at the data's gamma
// angles, a value below 0.001 cd taken as 0.001, their natural logarithm
// resampled to the 91 whole degrees as the readers do (formats/Resample.h;
// all planes through PlaneMean::MeanCurve, as Load's reading of a file of
// several LM-63 planes).
Curve FocusCurveOf(const PhotometricData& data, PlaneFocus focus);

// `data` after its focus curve went from `from` to `to` (both curves of
// the 0..90 chart). At each gamma angle g of 0..90 the change d(g) is
// to - from, interpolated linearly between the whole degrees round g:
// - d(g) = 0 changes nothing there (the values stay bit for bit);
// - where the focus value (in double precision) is at least 0.001 cd (what the chart shows as
//   itself), every value in focus at g is multiplied by e^d(g), the new
//   mean over the old: a plane at 0 cd stays at 0;
// - where it is below 0.001 cd (the chart's floor), what the new curve
//   rises above the old, e^to(g) - e^from(g) when more than a millionth of
//   the floor, is added to every value in focus alike; a lowering there
//   changes nothing.
// Angles above 90 and planes out of focus keep every value. Values are
// never negative nor beyond the largest double.
PhotometricData WithFocusCurveChange(const PhotometricData& data, PlaneFocus focus, const Curve& from,
                                     const Curve& to);

// The chart's curve of `focus` over 0..180 degrees (the 0..180 view): the
// 0..90 half as FocusCurveOf gives it, the 91..180 half the natural
// logarithm of the focus values interpolated linearly between the data's
// angles (0.001 cd at the least), and no light (0.001 cd) beyond them.
WideCurve WideFocusCurveOf(const PhotometricData& data, PlaneFocus focus);
// Whether any sample of 91..180 degrees lies above the chart's floor
// (0.001 cd) by more than a millionth of it.
bool HasLightAboveHorizontal(const WideCurve& wide);
// WithFocusCurveChange over the whole 0..180 curve. Where `to` has light
// above the horizontal beyond the data's last gamma angle, the data's range
// first reaches to 180 degrees in the data's last step (a last step that
// passes 180 ends at it), the new angles dark, so that the drawn light
// lands there.
PhotometricData WithFocusWideChange(const PhotometricData& data, PlaneFocus focus, const WideCurve& from,
                                    const WideCurve& to);
// A drawn curve of 0..180 degrees as whole data: one plane, gamma 0..180
// in whole degrees, each value e^wide[k] cd (above 90 degrees, a value at
// the chart's floor is 0), absolute photometry.
PhotometricData WholeOfWideCurve(const WideCurve& wide);

// What the readout says is in focus: "C 45°" (the plane's angle, as short
// as it reads back), "all 73 planes", "the one plane" for a distribution
// of one plane.
std::string FocusText(const PhotometricData& data, PlaneFocus focus);

// The focus `steps` planes on from `focus` (negative: back), in the order
// of the data's planes: from all planes the first step forward goes to the
// first plane and back to the last; stepping past either end comes back
// to all planes. A distribution of one plane has only "all".
PlaneFocus SteppedFocus(const PhotometricData& data, PlaneFocus focus, int steps);
