#pragma once
// A drawn curve as photometric data: what a file holding only the curve
// would hold, for the figures of files that carry no more than it (tables
// of angle and candela).

#include "model/Curve.h"
#include "photometric/PhotometricData.h"

// One plane (rotational symmetry), the vertical angles 0..90 in 1° steps,
// each intensity e^curve[k] cd; absolute photometry (no lamp flux).
PhotometricData PhotometricDataOfCurve(const Curve& curve);
