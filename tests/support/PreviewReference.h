#pragma once
// The wall preview computed the plain way, pixel by pixel and sub-position by
// sub-position, each step in extended precision and each stored quantity
// rounded to a double, with nothing skipped, shared or vectorised: the
// image the fast pass must reproduce exactly, and the yardstick of the
// benchmarks (tests/render/PreviewTest.cpp checks it against pixels worked
// out by hand). BasicReferencePreview<double> runs the same steps in double
// precision, a faster yardstick that need not give the same image.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "model/LightModel.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

template <class Real>
class BasicReferencePreview {
 public:
  BasicReferencePreview(const Curve& curve, int brightness, int awayFromWall)
      : curve_(curve), b_(brightness) {
    // A strange file's infinities read as the largest finite values, NaN as
    // +infinity.
    for (double& v : curve_) v = std::isnan(v) ? DBL_MAX : std::clamp(v, -DBL_MAX, DBL_MAX);
    d_ = std::exp(static_cast<Real>(awayFromWall) / 5) / 10;
  }

  // The sum of image pixel (x, y) before it is held at 255 and rounded.
  double Sum(int x, int y) const {
    const Real pi = std::numbers::pi_v<Real>;
    const int i = y - 50;
    const int j = x - 200;
    const int c = static_cast<int>(std::nearbyint(25 / std::sqrt(static_cast<Real>(i * i + j * j + 9))));
    const int n = 2 * c + 1;
    double sum = 0;
    for (int e = -c; e <= c; ++e) {
      for (int f = -c; f <= c; ++f) {
        const double X = (static_cast<Real>(f) / n + j) / 10;
        const double Y = (static_cast<Real>(e) / n + i) / 10;
        const double H = static_cast<Real>(X) * X + d_;
        const double D = static_cast<Real>(Y) * Y + H;
        double gamma = 90 - std::atan(static_cast<Real>(Y) / std::sqrt(static_cast<Real>(H))) / pi * 180;
        if (!(gamma >= 0)) gamma = 0;
        if (gamma > 90) gamma = 90;
        const int u = static_cast<int>(gamma);
        const double a = u == 90 ? -10 : curve_[u] + static_cast<Real>(b_) / 2;
        const double b = u + 1 > 90 ? -10 : curve_[u + 1] + static_cast<Real>(b_) / 2;
        const double I = std::exp(static_cast<Real>(a) + (static_cast<Real>(b) - a) *
                                                                    (static_cast<Real>(gamma) - u));
        const double E = static_cast<Real>(I) / std::exp(Real{1.5} * std::log(static_cast<Real>(D)));
        sum = sum + (1 - std::exp(-static_cast<Real>(E) / 50)) / (n * n) * 255;
      }
    }
    return sum;
  }

  std::uint8_t Grey(int x, int y) const {
    double sum = Sum(x, y);
    if (sum > 255) sum = 255;
    return static_cast<std::uint8_t>(std::nearbyint(sum));
  }

  // The grey values, row by row from the top.
  std::vector<std::uint8_t> Image() const {
    std::vector<std::uint8_t> image;
    image.reserve(400 * 500);
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 400; ++x) image.push_back(Grey(x, y));
    return image;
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

 private:
  Curve curve_;
  int b_;
  double d_;
};

using ReferencePreview = BasicReferencePreview<long double>;
