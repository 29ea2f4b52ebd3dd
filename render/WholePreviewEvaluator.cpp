#include "render/WholePreviewEvaluator.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The largest value read: a blend of two such values stays finite.
constexpr double kLargestValue = DBL_MAX / 4;
// A pixel proved to stay this far below 1/2 is 0, one proved to stay this
// far above 254.5 is 255.
constexpr long double kSettleMargin = 1e-6L;
// How far the kernel's angle may lie from the precise one, in degrees, with
// a wide margin (its error is some 1e-13).
constexpr double kAngleError = 1e-11;
constexpr double kAngleSlack = 1e-9;
// Degrees added on either side of the angles a block of pixels can read.
constexpr double kBoundSlack = 1e-6;
constexpr int kSettleBlock = 16;
// A pixel at offsets (i, j) has one sub-position where |i| or |j| reaches
// this: i^2 + j^2 >= 2500 > 2491.
constexpr int kSeveralWithin = 50;
static_assert(kSeveralWithin * kSeveralWithin >= 2491);
// Buckets per gamma cell for the kernel's search of the cell.
constexpr int kBucketsPerCell = 4;
constexpr int kMostBuckets = 1 << 14;

double ReadValue(double value) {
  if (std::isnan(value)) return kLargestValue;
  return std::clamp(value, 0.0, kLargestValue);
}

// D beyond which a sub-position lit by at most `candela` times e^logGain
// gives 255 (1 - e^(-E/50)) below 1/2 - kSettleMargin; 0 for no light. In
// double precision: its error is far inside the margin.
double DarkDistance2(double candela, double logGain) {
  if (!(candela > 0)) return 0.0;
  static const double logCut = std::log(static_cast<double>(-50 * std::log1p(-(0.5L - kSettleMargin) / 255)));
  return std::exp((std::log(candela) + logGain - logCut) * 2 / 3) * static_cast<double>(1 + kSettleMargin);
}

// D up to which a sub-position lit by at least that gives more than
// 254.5 + kSettleMargin; 0 (no D) for no light.
double LitDistance2(double candela, double logGain) {
  if (!(candela > 0)) return 0.0;
  static const double logCut = std::log(static_cast<double>(50 * std::log(255 / (0.5L - kSettleMargin))));
  return std::exp((std::log(candela) + logGain - logCut) * 2 / 3) * static_cast<double>(1 - kSettleMargin);
}

std::uint8_t GreyOf(double sum) {
  if (!(sum <= 255.0)) sum = 255.0;
  if (!(sum >= 0.0)) sum = 0.0;
  return static_cast<std::uint8_t>(std::nearbyint(sum));
}

void Check(bool holds, const char* what) {
  if (!holds) throw std::invalid_argument(std::string("the wall preview cannot show this distribution: ") + what);
}

}  // namespace

WholePreviewEvaluator::WholePreviewEvaluator(const PhotometricData& data, std::int32_t brightness,
                                             std::int32_t awayFromWall, const PreviewKernel& kernel)
    : kernel_(kernel.evaluateWhole), lineOfShares_(kernel.lineOfShares), putGreys_(kernel.putGreys) {
  Check(!data.horizontal.empty(), "it has no C-planes");
  Check(!data.vertical.empty(), "it has no vertical angles");
  Check(data.candela.size() == data.horizontal.size() * data.vertical.size(),
        "its table does not hold one value for each plane and vertical angle");
  Check(std::all_of(data.horizontal.begin(), data.horizontal.end(), [](double a) { return std::isfinite(a); }),
        "a C-plane's angle is not a number");
  Check(data.vertical.front() >= 0 && data.vertical.back() <= 180, "its vertical angles leave 0..180 degrees");
  for (std::size_t k = 0; k + 1 < data.vertical.size(); ++k)
    Check(data.vertical[k] < data.vertical[k + 1], "its vertical angles do not increase");

  const std::int32_t b = std::clamp(brightness, kViewParamMin, kViewParamMax);
  const std::int32_t w = std::clamp(awayFromWall, kViewParamMin, kViewParamMax);
  d_ = static_cast<double>(std::exp(static_cast<long double>(w) / 5) / 10);
  gain_ = static_cast<double>(std::exp(static_cast<long double>(b) / 2));
  planeCount_ = static_cast<int>(data.horizontal.size());
  gammaCount_ = static_cast<int>(data.vertical.size());
  vertical_ = data.vertical;
  values_.resize(data.candela.size() + 1, 0.0);
  std::transform(data.candela.begin(), data.candela.end(), values_.begin(), ReadValue);
  for (const CirclePlane& plane : FullCircle(data.horizontal)) {
    circleAngles_.push_back(plane.angle);
    circlePlanes_.push_back(static_cast<int>(plane.plane));
  }

  // The sub-columns: those of single-sample pixels, then for each reach c
  // those of the columns whose pixels on the source's row have at least it.
  std::shared_ptr<SubColumns>& kept = LastSubColumns();
  const bool known = kept != nullptr && kept->d == d_ && kept->gammaCount == gammaCount_ &&
                     kept->circleAngles == circleAngles_ && kept->circlePlanes == circlePlanes_;
  if (known) {
    columns_ = kept;
  } else {
    columns_ = std::make_shared<SubColumns>();
    columns_->d = d_;
    columns_->gammaCount = gammaCount_;
    columns_->circleAngles = circleAngles_;
    columns_->circlePlanes = circlePlanes_;
    for (int x = 0; x < kPreviewWidth; ++x) columns_->single[x] = SubColumnAt(x - kPreviewSourceColumn, 0, 1);
  }
  for (int x = 0; x < kPreviewWidth; ++x) {
    single_[x] = columns_->single[x];
    singleH_[x] = single_[x].h;
    singleW_[x] = single_[x].w;
    singleLower_[x] = static_cast<int>(single_[x].plane0);
    singleUpper_[x] = static_cast<int>(single_[x].plane1);
    singleR_[x] = single_[x].r;
    profileAt_[x] = x;
  }
  for (int a = 0; a <= kPreviewSourceColumn; ++a) acrossAt_[a] = kPreviewSourceColumn - a;
  std::shared_ptr<Profiles>& keptProfiles = LastProfiles();
  if (keptProfiles != nullptr && keptProfiles->columns == columns_ && keptProfiles->values == values_) {
    profiles_ = keptProfiles;
  } else {
    profiles_ = std::make_shared<Profiles>();
    profiles_->columns = columns_;
    profiles_->values = values_;
    profiles_->profiles.reset(new double[static_cast<std::size_t>(kPreviewWidth) * gammaCount_]);
    keptProfiles = profiles_;
  }
  int multiCount = 0;
  for (int c = 1; c <= kPreviewMaxReach; ++c) {
    int reach = 0;
    while (PreviewSubSampleReach(0, reach + 1) >= c) ++reach;
    const int n = 2 * c + 1;
    multiFirst_[c] = -reach;
    multiOffset_[c] = multiCount;
    multiCount += (2 * reach + 1) * n;
  }
  if (!known) {
    columns_->multi.resize(static_cast<std::size_t>(multiCount));
    columns_->made.assign(static_cast<std::size_t>(multiCount), false);
    kept = columns_;
  }

  // The gamma cells and the kernel's search of them.
  const int cells = gammaCount_ - 1;
  usesKernel_ = cells >= 1;
  const double first = vertical_.front(), last = vertical_.back();
  if (usesKernel_) {
    for (int k = 0; k < cells; ++k) {
      cellStart_.push_back(vertical_[k]);
      cellEnd_.push_back(k + 1 < cells ? vertical_[k + 1] : kInfinity);
      cellInverseWidth_.push_back(1.0 / (vertical_[k + 1] - vertical_[k]));
    }
    const int buckets = std::min(kBucketsPerCell * cells, kMostBuckets);
    const double scale = buckets / (last - first);
    const double margin = 1e-7;
    int steps = 0;
    for (int bucket = 0; bucket < buckets; ++bucket) {
      const double from = first + bucket / scale - margin, to = first + (bucket + 1) / scale + margin;
      const int cell = CellOf(std::max(from, first));
      bucketCell_.push_back(cell);
      int count = 0;
      while (cell + count < cells && cellEnd_[cell + count] <= to) ++count;
      steps = std::max(steps, count);
    }
    table_.values = values_.data();
    table_.bucketCell = bucketCell_.data();
    table_.cellStart = cellStart_.data();
    table_.cellEnd = cellEnd_.data();
    table_.cellInverseWidth = cellInverseWidth_.data();
    table_.gammaFirst = first;
    table_.gammaLast = last;
    table_.bucketScale = scale;
    table_.lastBucket = buckets - 1;
    // Angles first + k * step, each exactly so, find their cell by division.
    const double step = (last - first) / cells;
    bool uniform = true;
    for (int k = 0; k <= cells; ++k) uniform = uniform && vertical_[k] == first + k * step;
    table_.uniform = uniform;
    table_.inverseStep = 1 / step;
    table_.lastCell = cells - 1;
    table_.gain = gain_;
    table_.steps = steps;
    table_.nearFirst = first > 0 ? first : -kInfinity;
    table_.nearLast = last < 180 ? last : -kInfinity;
    table_.slack = kAngleSlack;
  }

  // Bounds: every plane, and the planes each side of the wall reads (C up
  // to 90 degrees on the left, from 270 on the right, with the planes on
  // either side of those ranges).
  const auto planesBetween = [this](double from, double to) {
    std::vector<bool> read(static_cast<std::size_t>(planeCount_), false);
    const int m = static_cast<int>(circleAngles_.size());
    int below = -1, above = -1;
    double belowAngle = -kInfinity, aboveAngle = kInfinity;
    for (int turn = -1; turn <= 1; ++turn) {
      for (int q = 0; q < m; ++q) {
        const double a = circleAngles_[q] + 360.0 * turn;
        if (a >= from && a <= to) read[circlePlanes_[q]] = true;
        if (a < from && a > belowAngle) belowAngle = a, below = q;
        if (a > to && a < aboveAngle) aboveAngle = a, above = q;
      }
    }
    if (below >= 0) read[circlePlanes_[below]] = true;
    if (above >= 0) read[circlePlanes_[above]] = true;
    return read;
  };
  const std::vector<bool> sides[kSides] = {planesBetween(0, 90), planesBetween(270, 360),
                                           std::vector<bool>(static_cast<std::size_t>(planeCount_), true)};
  double largest = 0;
  for (double v : values_) largest = std::max(largest, v);
  const double logGain = b / 2.0;
  darkDistance2_ = DarkDistance2(largest, logGain);
  for (int a = 0; a <= kPreviewSourceColumn; ++a) {
    const double xNear = std::max(a - 0.5, 0.0) / 10, xFar = (a + 0.5) / 10;
    nearH_[a] = xNear * xNear + d_;
    farH_[a] = xFar * xFar + d_;
    rootNearH_[a] = std::sqrt(nearH_[a]);
    rootFarH_[a] = std::sqrt(farH_[a]);
  }
  const auto slopeAt = [](long double degrees) {
    return static_cast<double>(std::tan((90 - degrees) * kPi / 180));
  };
  for (int k = 0; k < cells; ++k) cellSlope_.push_back(slopeAt(vertical_[k]));
  outsideFirst_ = first > 0 ? slopeAt(first - kBoundSlack) : kInfinity;
  mayBeOutsideFirst_ = first > 0 ? slopeAt(first + kBoundSlack) : kInfinity;
  outsideLast_ = last < 180 ? slopeAt(last + kBoundSlack) : -kInfinity;
  mayBeOutsideLast_ = last < 180 ? slopeAt(last - kBoundSlack) : -kInfinity;
  const int levels = cells >= 1 ? std::bit_width(static_cast<unsigned>(cells)) : 0;
  std::vector<double> allMost, allLeast;  // over every plane, for the tolerance
  for (int side = 0; side < kSides && cells >= 1; ++side) {
    RangeTable& range = ranges_[side];
    range.dark.assign(static_cast<std::size_t>(levels), std::vector<double>(static_cast<std::size_t>(cells)));
    range.lit.assign(static_cast<std::size_t>(levels), std::vector<double>(static_cast<std::size_t>(cells)));
    std::vector<double> most(static_cast<std::size_t>(cells), 0.0), least(static_cast<std::size_t>(cells), kInfinity);
    for (int p = 0; p < planeCount_; ++p) {
      if (!sides[side][p]) continue;
      const double* plane = values_.data() + static_cast<std::ptrdiff_t>(p) * gammaCount_;
      for (int k = 0; k < cells; ++k) {
        most[k] = std::max({most[k], plane[k], plane[k + 1]});
        least[k] = std::min({least[k], plane[k], plane[k + 1]});
      }
    }
    for (int k = 0; k < cells; ++k) {
      range.dark[0][k] = DarkDistance2(most[k], logGain);
      range.lit[0][k] = LitDistance2(least[k], logGain);
    }
    if (side == kSides - 1) {
      allMost = std::move(most);
      allLeast = std::move(least);
    }
    for (int level = 1; level < levels; ++level) {
      const int half = 1 << (level - 1);
      for (int k = 0; k + 2 * half <= cells; ++k) {
        range.dark[level][k] = std::max(range.dark[level - 1][k], range.dark[level - 1][k + half]);
        range.lit[level][k] = std::min(range.lit[level - 1][k], range.lit[level - 1][k + half]);
      }
    }
  }

  // Error bound of a fast sum against the precise one, with a safety factor
  // of about 100 over the worst case: the intensity, a sum of non-negative
  // terms, and E and the share each within some 20 units in the last place
  // (a share moves by at most 1/e times E's relative error), the running sum
  // of up to 289 terms by one unit each; and the angle, within kAngleError,
  // which moves t by that over the cell's width. Where a cell's values lie
  // in [lo, hi] the share's change with t is at most
  // (hi - lo) k e^(-k lo) for E = k I, k up to gain / (50 d^1.5): at most
  // (hi - lo) / (e lo) where k lo can reach 1.
  const long double most = static_cast<long double>(gain_) / (50 * std::pow(static_cast<long double>(d_), 1.5L));
  long double angleTerm = 0;
  for (int k = 0; k < cells; ++k) {
    const long double lo = allLeast[k], hi = allMost[k];
    const long double slope = lo * most >= 1 ? 1 / (std::numbers::e_v<long double> * lo) : most * std::exp(-most * lo);
    // t may also differ by the rounding of its division (or of its
    // product with the inverse step: some 180 units in the last place of 1).
    const long double dt = kAngleError / (vertical_[k + 1] - vertical_[k]) + 1e-13L;
    angleTerm = std::max(angleTerm, std::min(1.0L, (hi - lo) * slope * dt));
  }
  tolerance_ = static_cast<double>(2e-9L + 255 * (1e-12L + angleTerm));
}

int WholePreviewEvaluator::CellOf(double gamma) const {
  const auto above = std::upper_bound(vertical_.begin(), vertical_.end(), gamma);
  const int k = static_cast<int>(above - vertical_.begin()) - 1;
  return std::clamp(k, 0, std::max(gammaCount_ - 2, 0));
}

WholePreviewEvaluator::SubColumn WholePreviewEvaluator::SubColumnAt(int j, int f, int n) const {
  SubColumn column{};
  column.x = (static_cast<long double>(f) / n + j) / 10;
  column.h = static_cast<long double>(column.x) * column.x + d_;
  column.r = 1.0 / std::sqrt(column.h);
  double c = 0;
  if (column.x != 0) {
    const double turn =
        std::atan(std::abs(static_cast<long double>(column.x)) / std::sqrt(static_cast<long double>(d_))) / kPi * 180;
    c = column.x < 0 ? turn : static_cast<double>(360 - static_cast<long double>(turn));
  }
  // The planes on either side of C round the circle.
  const int m = static_cast<int>(circleAngles_.size());
  int lower = static_cast<int>(std::upper_bound(circleAngles_.begin(), circleAngles_.end(), c) - circleAngles_.begin()) - 1;
  long double lowerAngle = 0;
  if (lower < 0) {
    lower = m - 1;
    lowerAngle = static_cast<long double>(circleAngles_[lower]) - 360;
  } else {
    lowerAngle = circleAngles_[lower];
  }
  const int upper = lower + 1 < m ? lower + 1 : 0;
  const long double upperAngle =
      lower + 1 < m ? static_cast<long double>(circleAngles_[upper]) : static_cast<long double>(circleAngles_[0]) + 360;
  column.w = m == 1 ? 0.0 : static_cast<double>((c - lowerAngle) / (upperAngle - lowerAngle));
  column.plane0 = static_cast<double>(circlePlanes_[lower]) * gammaCount_;
  column.plane1 = static_cast<double>(circlePlanes_[upper]) * gammaCount_;
  return column;
}

double WholePreviewEvaluator::SubRowAt(int i, int e, int n) const {
  return static_cast<double>((static_cast<long double>(e) / n + i) / 10);
}

double WholePreviewEvaluator::IntensityAt(const SubColumn& column, double gamma) const {
  if (gamma < vertical_.front() || gamma > vertical_.back()) return 0.0;
  const std::size_t p0 = static_cast<std::size_t>(column.plane0), p1 = static_cast<std::size_t>(column.plane1);
  const long double w = column.w;
  const auto blend = [&](int k) { return static_cast<double>((1 - w) * values_[p0 + k] + w * values_[p1 + k]); };
  if (gammaCount_ == 1) return blend(0);
  const int k = CellOf(gamma);
  const double t = static_cast<double>((static_cast<long double>(gamma) - vertical_[k]) /
                                       (static_cast<long double>(vertical_[k + 1]) - vertical_[k]));
  const long double low = blend(k), high = blend(k + 1);
  return static_cast<double>((1 - static_cast<long double>(t)) * low + static_cast<long double>(t) * high);
}

double WholePreviewEvaluator::PreciseSum(int x, int y) const {
  return PreciseSumAt(y - kPreviewSourceRow, x - kPreviewSourceColumn);
}

double WholePreviewEvaluator::PreciseSumAt(int i, int j) const {
  const int c = PreviewSubSampleReach(i, j);
  const int n = 2 * c + 1;
  double sum = 0.0;
  for (int e = -c; e <= c; ++e) {
    const double y = SubRowAt(i, e, n);
    for (int f = -c; f <= c; ++f) {
      const SubColumn column = c == 0 ? single_[j + kPreviewSourceColumn] : SubColumnsOf(j, c)[f + c];
      const double distance2 = static_cast<long double>(y) * y + column.h;
      double gamma = 90 - std::atan(static_cast<long double>(y) / std::sqrt(static_cast<long double>(column.h))) / kPi * 180;
      if (!(gamma >= 0)) gamma = 0;
      if (gamma > 180) gamma = 180;
      const double intensity = IntensityAt(column, gamma);
      const long double illuminance = static_cast<long double>(intensity) * gain_ /
                                      std::exp(1.5L * std::log(static_cast<long double>(distance2)));
      sum = static_cast<long double>(sum) + (1 - std::exp(-illuminance / 50)) / (n * n) * 255;
    }
  }
  return sum;
}

const WholePreviewEvaluator::SubColumn* WholePreviewEvaluator::SubColumnsOf(int j, int c) const {
  const int n = 2 * c + 1;
  const std::size_t at = static_cast<std::size_t>(multiOffset_[c] + (j - multiFirst_[c]) * n);
  SubColumns& columns = *columns_;
  if (!columns.made[at]) {
    for (int f = -c; f <= c; ++f) columns.multi[at + static_cast<std::size_t>(f + c)] = SubColumnAt(j, f, n);
    columns.made[at] = true;
  }
  return columns.multi.data() + at;
}

std::shared_ptr<WholePreviewEvaluator::Profiles>& WholePreviewEvaluator::LastProfiles() {
  thread_local std::shared_ptr<Profiles> last;
  return last;
}

std::shared_ptr<WholePreviewEvaluator::SubColumns>& WholePreviewEvaluator::LastSubColumns() {
  thread_local std::shared_ptr<SubColumns> last;
  return last;
}

double WholePreviewEvaluator::RangeDark(int side, int first, int last) const {
  const int level = std::bit_width(static_cast<unsigned>(last - first + 1)) - 1;
  const std::vector<double>& row = ranges_[side].dark[level];
  return std::max(row[first], row[last - (1 << level) + 1]);
}

double WholePreviewEvaluator::RangeLit(int side, int first, int last) const {
  const int level = std::bit_width(static_cast<unsigned>(last - first + 1)) - 1;
  const std::vector<double>& row = ranges_[side].lit[level];
  return std::min(row[first], row[last - (1 << level) + 1]);
}

int WholePreviewEvaluator::CellOfSlope(double q, int cell) const {
  const int last = static_cast<int>(cellSlope_.size()) - 1;
  while (cell < last && cellSlope_[cell + 1] >= q) ++cell;
  while (cell > 0 && cellSlope_[cell] < q) --cell;
  return cell;
}

void WholePreviewEvaluator::SettleRow(int i) {
  // Sub-positions of row i lie within half a pixel of its centre: heights
  // in [yLow, yHigh], |Y| at least yNear and at most yFar.
  const double yLow = (i - 0.5) / 10, yHigh = (i + 0.5) / 10;
  const double yNear = std::max(std::abs(i) - 0.5, 0.0) / 10, yFar = (std::abs(i) + 0.5) / 10;
  const double yNear2 = yNear * yNear, yFar2 = yFar * yFar;
  const bool cells = gammaCount_ >= 2;
  const int lastCell = gammaCount_ - 2;
  int lowCell = 0, highCell = 0;
  // Columns |j| = a in blocks, the same for both sides but for the planes
  // each reads; the column opposite the source alone, reading both.
  const auto settleBlock = [&](int from, int to) {
    const double hNear = nearH_[from];
    const bool both = from == 0;
    const int rightTo = std::min(to, kPreviewWidth - kPreviewSourceColumn);
    const auto settle = [&](int side, int grey) {
      if (side != 0) AddRun(1, from, rightTo, grey);
      if (side != 1) AddRun(0, std::max(from, 1), to, grey);
    };
    if (yNear2 + hNear >= darkDistance2_) {
      settle(2, 0);
      return;
    }
    if (!cells) {
      settle(2, kOpen);
      return;
    }
    // The slopes q = Y / sqrt(H) over the block: gamma = 90 - atan q falls
    // as q grows, and q grows with Y and, below the source, falls with H.
    const double most = yHigh / (yHigh > 0 ? rootNearH_[from] : rootFarH_[to - 1]);
    const double least = yLow / (yLow > 0 ? rootFarH_[to - 1] : rootNearH_[from]);
    if (least > outsideFirst_ || most < outsideLast_) {
      settle(2, 0);
      return;
    }
    const bool outside = most > mayBeOutsideFirst_ || least < mayBeOutsideLast_;
    // A cell more on either side covers the rounding of the slopes.
    lowCell = CellOfSlope(most, lowCell);
    highCell = CellOfSlope(least, highCell);
    const int first = std::max(lowCell - 1, 0), last = std::min(highCell + 1, lastCell);
    for (int side = both ? 2 : 0; side < (both ? 3 : 2); ++side) {
      const double dark = RangeDark(side, first, last);
      const double lit = outside ? 0.0 : RangeLit(side, first, last);
      // The distances grow with a: the block at once where its ends agree.
      if (yNear2 + nearH_[from] >= dark) {
        settle(side, 0);
        continue;
      }
      if (yFar2 + farH_[to - 1] <= lit) {
        settle(side, 255);
        continue;
      }
      if (yNear2 + nearH_[to - 1] < dark && yFar2 + farH_[from] > lit) {
        settle(side, kOpen);
        continue;
      }
      for (int a = from; a < to; ++a) {
        const int grey = yNear2 + nearH_[a] >= dark ? 0 : yFar2 + farH_[a] <= lit ? 255 : kOpen;
        if (side != 0 && a < rightTo) AddRun(1, a, a + 1, grey);
        if (side != 1 && a > 0) AddRun(0, a, a + 1, grey);
      }
    }
  };
  runCount_ = {0, 0};
  settleBlock(0, 1);
  for (int from = 1; from <= kPreviewSourceColumn; from += kSettleBlock)
    settleBlock(from, std::min(from + kSettleBlock, kPreviewSourceColumn + 1));
  // settled_ only near the source, where pixels have several sub-positions.
  if (std::abs(i) < kSeveralWithin) FillSettled(kSeveralWithin);
}

void WholePreviewEvaluator::FillSettled(int below) {
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < runCount_[side] && runs_[side][k].from < below; ++k) {
      const Run& run = runs_[side][k];
      for (int a = run.from, to = std::min(run.to, below); a < to; ++a) settled_[ColumnOf(side, a)] = run.grey;
    }
  }
}

inline void WholePreviewEvaluator::AddRun(int side, int from, int to, int grey) {
  if (from >= to) return;
  int& count = runCount_[side];
  Run* runs = runs_[side].data();
  if (count > 0 && runs[count - 1].to == from && runs[count - 1].grey == grey) {
    runs[count - 1].to = to;
  } else {
    runs[count++] = {from, to, grey};
  }
}

void WholePreviewEvaluator::MakeProfiles(int from, int to) {
  // Each stretch of columns not made yet, angle by angle, so that the values
  // are written side by side.
  for (int x = from; x < to;) {
    if (profiles_->made[x]) {
      ++x;
      continue;
    }
    int end = x + 1;
    while (end < to && !profiles_->made[end]) ++end;
    const int* lower = singleLower_.data();
    const int* upper = singleUpper_.data();
    const double* weight = singleW_.data();
    const double* values = values_.data();
    for (int k = 0; k < gammaCount_; ++k) {
      double* profile = profiles_->profiles.get() + static_cast<std::ptrdiff_t>(k) * kPreviewWidth;
      for (int c = x; c < end; ++c)
        profile[c] = (1 - weight[c]) * values[lower[c] + k] + weight[c] * values[upper[c] + k];
    }
    std::fill(profiles_->made.begin() + x, profiles_->made.begin() + end, true);
    x = end;
  }
}

void WholePreviewEvaluator::KernelRow(int i) {
  // Runs of open pixels with one sub-position, each read straight from the
  // columns' tables with the row's height.
  const double rowY = SubRowAt(i, 0, 1);
  std::size_t total = 0;
  // Pixels have several sub-positions only within 50 pixels of the one
  // opposite the source.
  const bool several = std::abs(i) < kSeveralWithin;
  constexpr int kNearFrom = kPreviewSourceColumn - kSeveralWithin + 1, kNearTo = kPreviewSourceColumn + kSeveralWithin;
  std::fill(reach_.begin() + kNearFrom, reach_.begin() + kNearTo, 0);
  if (several) {
    for (int x = kNearFrom; x < kNearTo; ++x) {
      if (settled_[x] != kOpen) continue;
      const int c = reach_[x] = PreviewSubSampleReach(i, x - kPreviewSourceColumn);
      total += static_cast<std::size_t>((2 * c + 1) * (2 * c + 1)) * (c > 0);
    }
  }
  // Single-sample pixels from a = aSingle on; columns 200 + a and 200 - a,
  // both open, share their angles and distances: runs of such pairs take
  // one evaluation of them for both, the open runs of one side alone one
  // for that side.
  const int aSingle = several ? static_cast<int>(std::ceil(std::sqrt(2491.0 - i * i))) : 0;
  std::array<Span, 2 * kPreviewWidth> open[2];
  int openCount[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < runCount_[side]; ++k) {
      const Run& run = runs_[side][k];
      const int from = std::max(run.from, aSingle);
      if (run.grey == kOpen && from < run.to) open[side][openCount[side]++] = {from, run.to};
    }
  }
  const auto evaluate = [&](int side, int from, int to, bool both) {
    // Columns of side 1 (x = 200 + a) increase with a, those of side 0
    // decrease: a run of side 0 alone is taken in increasing x.
    const int x = side == 1 ? kPreviewSourceColumn + from : kPreviewSourceColumn - to + 1;
    MakeProfiles(x, x + (to - from));
    if (both) MakeProfiles(kPreviewSourceColumn - to + 1, kPreviewSourceColumn - from + 1);
    kernel_(table_,
            {nullptr, rowY, singleH_.data() + x, singleR_.data() + x, nullptr, profileAt_.data() + x,
             both ? acrossAt_.data() + from : nullptr, profiles_->profiles.get(), kPreviewWidth, to - from,
             both ? acrossOut_.data() + from : nullptr},
            shares_.data() + x);
    if (both)
      for (int a = from; a < to; ++a) shares_[kPreviewSourceColumn - a] = acrossOut_[a];
  };
  // The overlaps of both sides' open spans in pairs; what each side has
  // beyond them alone. The spans of a side are disjoint and increasing.
  for (int l = 0, r = 0; l < openCount[0] && r < openCount[1];) {
    const int from = std::max(open[0][l].from, open[1][r].from), to = std::min(open[0][l].to, open[1][r].to);
    if (from < to) evaluate(1, from, to, true);
    if (open[0][l].to < open[1][r].to) ++l; else ++r;
  }
  for (int side = 0; side < 2; ++side) {
    const int other = 1 - side;
    for (int k = 0, m = 0; k < openCount[side]; ++k) {
      int at = open[side][k].from;
      const int to = open[side][k].to;
      while (m < openCount[other] && open[other][m].to <= at) ++m;
      for (int q = m; q < openCount[other] && open[other][q].from < to; ++q) {
        if (open[other][q].from > at) evaluate(side, at, open[other][q].from, false);
        at = std::max(at, open[other][q].to);
      }
      if (at < to) evaluate(side, at, to, false);
    }
  }
  if (total == 0) return;

  // Open pixels with several: all their sub-positions in one batch.
  if (batchY_.size() < total) {
    for (std::vector<double>* v : {&batchY_, &batchH_, &batchR_, &batchW_, &batch0_, &batch1_, &batchOut_})
      v->resize(total);
  }
  std::size_t k = 0;
  for (int x = kNearFrom; x < kNearTo; ++x) {
    const int c = reach_[x];
    if (settled_[x] != kOpen || c == 0) continue;
    const int n = 2 * c + 1;
    const SubColumn* columns = SubColumnsOf(x - kPreviewSourceColumn, c);
    for (int e = -c; e <= c; ++e) {
      const double y = SubRowAt(i, e, n);
      for (int f = 0; f < n; ++f, ++k) {
        batchY_[k] = y;
        batchH_[k] = columns[f].h;
        batchR_[k] = columns[f].r;
        batchW_[k] = columns[f].w;
        batch0_[k] = columns[f].plane0;
        batch1_[k] = columns[f].plane1;
      }
    }
  }
  kernel_(table_,
          {batchY_.data(), 0.0, batchH_.data(), batchR_.data(), batchW_.data(), batch0_.data(), batch1_.data(),
           nullptr, 1, static_cast<int>(total), nullptr},
          batchOut_.data());
  const double* out = batchOut_.data();
  for (int x = kNearFrom; x < kNearTo; ++x) {
    const int c = reach_[x];
    if (settled_[x] != kOpen || c == 0) continue;
    const int n = 2 * c + 1;
    double sum = 0.0;
    for (int q = 0; q < n * n; ++q) sum += out[q];
    out += n * n;
    shares_[x] = sum / (n * n);
  }
}

inline int WholePreviewEvaluator::GreyOfFastSum(double sum) const { return PreviewGreyOfFastSum(sum, tolerance_); }

void WholePreviewEvaluator::FastSums(int y, double* sums) {
  if (!usesKernel_) throw std::logic_error("this distribution takes the precise evaluation only");
  const int i = y - kPreviewSourceRow;
  SettleRow(i);
  KernelRow(i);
  FillSettled(kPreviewSourceColumn + 1);
  for (int x = 0; x < kPreviewWidth; ++x) {
    if (settled_[x] != kOpen) {
      sums[x] = std::nan("");
    } else {
      sums[x] = std::isnan(shares_[x]) ? kInfinity : shares_[x] * 255;
    }
  }
}

void WholePreviewEvaluator::RenderRow(int y, std::uint8_t* bgr) {
  const int i = y - kPreviewSourceRow;
  SettleRow(i);
  if (usesKernel_) KernelRow(i);
  // Into a line of its own first (stores through the row's bytes could
  // alias anything): settled runs at once, open ones from their shares,
  // kPrecise where the pixel takes the precise evaluation.
  std::array<std::uint8_t, kPreviewWidth> line;
  int precise = 0;
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < runCount_[side]; ++k) {
      const Run& run = runs_[side][k];
      const int x = side == 1 ? kPreviewSourceColumn + run.from : kPreviewSourceColumn - run.to + 1;
      const int count = run.to - run.from;
      if (run.grey != kOpen) {
        std::memset(line.data() + x, run.grey, static_cast<std::size_t>(count));
      } else if (usesKernel_) {
        precise += lineOfShares_(shares_.data() + x, count, tolerance_, line.data() + x);
      } else {
        precise += count;
      }
    }
  }
  putGreys_(line.data(), kPreviewWidth, bgr);
  if (precise == 0) return;
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < runCount_[side]; ++k) {
      const Run& run = runs_[side][k];
      if (run.grey != kOpen) continue;
      for (int a = run.from; a < run.to; ++a) {
        const int x = ColumnOf(side, a);
        if (usesKernel_ && GreyOfFastSum(shares_[x] * 255) != kPrecise) continue;
        const std::uint8_t grey = GreyOf(PreciseSumAt(i, x - kPreviewSourceColumn));
        bgr[3 * x] = bgr[3 * x + 1] = bgr[3 * x + 2] = grey;
        ++preciseEvaluations_;
      }
    }
  }
}
