#include "photometric/CurveData.h"

#include <cmath>

PhotometricData PhotometricDataOfCurve(const Curve& curve) {
  PhotometricData data;
  data.lampCount = 1;
  data.lumensPerLamp = -1;
  data.horizontal = {0.0};
  data.vertical.reserve(kCurveSamples);
  data.candela.reserve(kCurveSamples);
  for (int k = 0; k < kCurveSamples; ++k) {
    data.vertical.push_back(k);
    data.candela.push_back(std::exp(curve[k]));
  }
  return data;
}
