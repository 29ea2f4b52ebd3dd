#pragma once
// The wall preview of a whole distribution computed the plain way, pixel by
// pixel and sub-position by sub-position: for each its C plane and gamma,
// the planes on either side found among the planes round the circle, the
// vertical angles on either side found by search, the table read
// bilinearly; each step in extended precision and each stored quantity
// rounded to a double (render/WholePreviewEvaluator.h), with nothing
// skipped, shared or vectorised: the image the fast pass must reproduce
// exactly, and the yardstick of the benchmarks.
// BasicWholeReferencePreview<double> runs the same steps in double
// precision, a faster yardstick that need not give the same image.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "photometric/PhotometricData.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

template <class Real>
class BasicWholeReferencePreview {
 public:
  BasicWholeReferencePreview(const PhotometricData& data, int brightness, int awayFromWall)
      : data_(data), circle_(FullCircle(data.horizontal)) {
    for (double& v : data_.candela) v = std::isnan(v) ? DBL_MAX / 4 : std::clamp(v, 0.0, DBL_MAX / 4);
    brightness = std::clamp(brightness, -50, 50);
    awayFromWall = std::clamp(awayFromWall, -50, 50);
    d_ = std::exp(static_cast<Real>(awayFromWall) / 5) / 10;
    gain_ = std::exp(static_cast<Real>(brightness) / 2);
  }

  // The light toward C, gamma (degrees), in candela as read.
  double Intensity(double c, double gamma) const {
    const std::vector<double>& v = data_.vertical;
    if (gamma < v.front() || gamma > v.back()) return 0;
    // The planes at or below C and above it, round the circle.
    const auto above = std::upper_bound(circle_.begin(), circle_.end(), c,
                                        [](double value, const CirclePlane& p) { return value < p.angle; });
    std::size_t lower = circle_.size() - 1;
    Real lowerAngle = static_cast<Real>(circle_.back().angle) - 360;
    if (above != circle_.begin()) {
      lower = static_cast<std::size_t>(above - circle_.begin()) - 1;
      lowerAngle = circle_[lower].angle;
    }
    const std::size_t upper = lower + 1 < circle_.size() ? lower + 1 : 0;
    const Real upperAngle = lower + 1 < circle_.size() ? static_cast<Real>(circle_[upper].angle)
                                                       : static_cast<Real>(circle_[0].angle) + 360;
    const double w = circle_.size() == 1 ? 0.0 : static_cast<double>((c - lowerAngle) / (upperAngle - lowerAngle));
    const std::size_t p0 = circle_[lower].plane, p1 = circle_[upper].plane;
    const auto blend = [&](std::size_t k) {
      return static_cast<double>((1 - static_cast<Real>(w)) * data_.At(p0, k) + static_cast<Real>(w) * data_.At(p1, k));
    };
    if (v.size() == 1) return blend(0);
    const std::size_t k = std::min(static_cast<std::size_t>(std::upper_bound(v.begin(), v.end(), gamma) - v.begin()) - 1,
                                   v.size() - 2);
    const double t = static_cast<double>((static_cast<Real>(gamma) - v[k]) / (static_cast<Real>(v[k + 1]) - v[k]));
    return static_cast<double>((1 - static_cast<Real>(t)) * blend(k) + static_cast<Real>(t) * blend(k + 1));
  }

  // The sum of image pixel (x, y) before it is held at 255 and rounded.
  double Sum(int x, int y) const {
    const Real pi = std::numbers::pi_v<Real>;
    const int i = y - 50;
    const int j = x - 200;
    const int c = static_cast<int>(std::nearbyint(25 / std::sqrt(static_cast<double>(i * i + j * j + 9))));
    const int n = 2 * c + 1;
    double sum = 0;
    for (int e = -c; e <= c; ++e) {
      for (int f = -c; f <= c; ++f) {
        const double X = (static_cast<Real>(f) / n + j) / 10;
        const double Y = (static_cast<Real>(e) / n + i) / 10;
        const double H = static_cast<Real>(X) * X + d_;
        const double D = static_cast<Real>(Y) * Y + H;
        // C0 faces the wall, C90 to the left (X < 0).
        double C = 0;
        if (X != 0) {
          const double turn = std::atan(std::abs(static_cast<Real>(X)) / std::sqrt(static_cast<Real>(d_))) / pi * 180;
          C = X < 0 ? turn : static_cast<double>(360 - static_cast<Real>(turn));
        }
        double gamma = 90 - std::atan(static_cast<Real>(Y) / std::sqrt(static_cast<Real>(H))) / pi * 180;
        if (!(gamma >= 0)) gamma = 0;
        if (gamma > 180) gamma = 180;
        const double I = Intensity(C, gamma);
        const Real E = static_cast<Real>(I) * gain_ / std::exp(Real{1.5} * std::log(static_cast<Real>(D)));
        sum = sum + (1 - std::exp(-E / 50)) / (n * n) * 255;
      }
    }
    return sum;
  }

  std::uint8_t Grey(int x, int y) const {
    double sum = Sum(x, y);
    if (sum > 255) sum = 255;
    if (!(sum >= 0)) sum = 0;
    return static_cast<std::uint8_t>(std::nearbyint(sum));
  }

  // A whole pass into `bitmap` with its progress display and copies to
  // `window`, as the tool's pass does it.
  void Pass(TBitmap& bitmap, TCanvas& window) const {
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = clLime;
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = clWhite;
    for (int i = -50; i <= 449; ++i) {
      std::uint8_t* row = bitmap.ScanLine(i + 50);
      for (int j = -200; j <= 199; ++j) {
        const std::uint8_t grey = Grey(j + 200, i + 50);
        row[3 * (j + 200)] = row[3 * (j + 200) + 1] = row[3 * (j + 200) + 2] = grey;
      }
      if (i % 20 == 19) {
        canvas.MoveTo(0, i + 51);
        canvas.LineTo(400, i + 51);
        canvas.TextOut(315, 456, "Created by Tellun");
        window.Draw(420, 0, bitmap);
      }
    }
    canvas.TextOut(315, 456, "Created by Tellun");
    window.Draw(420, 0, bitmap);
  }

  // The grey values, row by row from the top.
  std::vector<std::uint8_t> Image() const {
    std::vector<std::uint8_t> image;
    image.reserve(400 * 500);
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 400; ++x) image.push_back(Grey(x, y));
    return image;
  }

 private:
  PhotometricData data_;
  std::vector<CirclePlane> circle_;
  double d_;
  double gain_;
};

using WholeReferencePreview = BasicWholeReferencePreview<long double>;
