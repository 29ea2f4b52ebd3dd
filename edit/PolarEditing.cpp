#include "edit/PolarEditing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/Resample.h"
#include "model/LightModel.h"
#include "model/Smoothing.h"
#include "render/Chart.h"

std::optional<EditTarget> PolarTargetAt(const PolarFrame& frame, double x, double y) {
  const double dx = x - frame.centreX;
  const double dy = y - frame.centreY;
  const double distance = std::hypot(dx, dy);
  if (!(distance > 0) || !(frame.radius > 0)) return std::nullopt;
  const double angle = std::atan2(std::abs(dx), dy) * 180.0 / std::numbers::pi;
  if (!(angle <= kCurveSamples - 0.5)) return std::nullopt;
  const int sample = std::clamp(static_cast<int>(std::lround(angle)), 0, kCurveSamples - 1);
  const double candela = std::max(frame.scale.CandelaAt(distance / frame.radius), 0.001);
  return EditTarget{sample, LogCandela(candela)};
}

void EditCurveAt(TCanvas& canvas, TColor background, Curve& curve, const EditTarget& target, std::int32_t p) {
  CheckReach(p);
  DrawChartOn(canvas, curve, background);
  curve[static_cast<std::size_t>(target.sample)] = target.value;
  SmoothCurve(curve, target.sample, p);
  DrawChartOn(canvas, curve, clRed);
}

void EditCurveOnDiagram(const PolarDrag& drag, TCanvas& canvas, TColor background) {
  if (!drag.active || !drag.target) return;
  EditCurveAt(canvas, background, IntensityCurve, *drag.target, ViewParams[vpAreaOfEditing]);
}
