#pragma once
// The grey values of the wall preview of a whole light distribution, one
// image row at a time: the same wall, sub-positions, brightness and grey
// mapping as the curve's (render/PreviewEvaluator.h), the intensity taken
// from the candela table in the direction of each sub-position.
//
// The luminaire hangs in front of the wall, its C0 plane facing it: the
// direction from the luminaire to the pixel opposite it (column 200, row 50)
// is C0, gamma 90. The picture shows the wall as one standing in the room
// sees it, facing the wall. C90 lies 90 degrees counter-clockwise from C0
// seen from above; turning counter-clockwise from the wall, seen from above,
// points to the left of one facing the wall, so C90 lies on the left of the
// picture and C270 on its right:
//   a sub-position X units right of the source (X = x / 10 at pixel offset
//   j = x - 200, X < 0 on the left) lies in the plane
//   C = atan(-X / sqrt(d)) (X < 0),  0 (X = 0),  360 - atan(X / sqrt(d)) (X > 0),
//   in degrees, d the squared distance of the source from the wall;
// and its gamma is 90 - atan(Y / sqrt(X^2 + d)) as the curve's is, Y units
// below the source, but not held at 90: light above 90 degrees lights the
// wall above the source's height (rows 0..49 and the upper sub-rows of
// row 50).
//
// Pixel (x, y), offsets i = y - 50 and j = x - 200, with c and n = 2c + 1 as
// for the curve (PreviewSubSampleReach): its grey value is the whole number
// nearest to its sum (a half going to the even neighbour), the sum held at
// 255: the mean over its n^2 sub-positions (e, f = -c..c) of
// 255 (1 - e^(-E/50)), E = I e^(B/2) / D^1.5, evaluated step by step in
// extended precision with every stored quantity rounded to a double:
//   X = (f / n + j) / 10, Y = (e / n + i) / 10, H = X^2 + d, D = Y^2 + H;
//   C as above; gamma = 90 - atan(Y / sqrt(H)) * 180 / pi, held in 0..180;
//   the planes round the full circle (FullCircle: a symmetric set expanded as
//   it stands for), a last one wrapping round to the first plus 360: the two
//   on either side of C, the lower at or below it, with the weight
//   w = (C - lower) / (upper - lower) of the upper one (0 with one plane);
//   I = 0 where gamma lies below the first vertical angle or above the last;
//   else the cell k of the vertical angles v, v[k] <= gamma < v[k + 1] (the
//   last cell up to and with the last angle), t = (gamma - v[k]) / (v[k + 1] - v[k]),
//   each plane's two values blended (1 - w) lower + w upper, at k and at
//   k + 1, and I = (1 - t) at k + t at k + 1;
//   the gain e^(B/2) a double; E = I * gain / e^(1.5 ln D) and the term
//   (1 - e^(-E/50)) / n^2 * 255 kept in extended precision, added to the
//   running sum (a double).
// The table's values are read as their light: a negative one as 0, NaN and
// values above a quarter of the largest double as that quarter (more is
// already full brightness wherever it shows), so that no blend overflows.
//
// A row is computed faster, with the same result: pixels that bounds on the
// intensity (over the gamma angles and the side of the wall the pixel can
// read) and the distance prove darker than half a grey step are 0, those
// proved brighter than 254.5 are 255; the others go through the vector
// kernel in double precision, whose sum lies within Tolerance() of the
// precise sum; a pixel whose fast sum lies that close to a rounding boundary
// (k + 1/2), or where the kernel flags a sub-position, is evaluated
// precisely. Columns 200 - a and 200 + a share their angles and distances,
// not their planes: where both are open and have one sub-position, the
// kernel takes them together. The single-sample columns' two planes are
// blended once per pass into one value per vertical angle.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "photometric/PhotometricData.h"
#include "render/PreviewEvaluator.h"
#include "render/WholePreviewKernel.h"

class WholePreviewEvaluator {
 public:
  // `brightness` and `awayFromWall` lie in -50..50; values outside are taken
  // at the nearer bound. std::invalid_argument, with what is wrong, for data
  // with no planes or no vertical angles, a table of another size than
  // planes times angles, angles that are not finite, or vertical angles that
  // do not increase within 0..180.
  WholePreviewEvaluator(const PhotometricData& data, std::int32_t brightness, std::int32_t awayFromWall,
                        const PreviewKernel& kernel = BestPreviewKernel());

  // Writes the grey values of image row y (0..499) to `bgr`: 400 pixels of
  // three equal bytes.
  void RenderRow(int y, std::uint8_t* bgr);

  // The sum of pixel (x, y), before it is held at 255 and rounded.
  double PreciseSum(int x, int y) const;

  // The kernel's sums of image row y, 400 of them, with NaN for the pixels
  // that the bounds settle as 0 or 255 and +infinity for those that the
  // kernel flags. Only when UsesKernel().
  void FastSums(int y, double* sums);
  // The most by which a fast sum may differ from the precise sum.
  double Tolerance() const { return tolerance_; }
  // False when every pixel the bounds leave open takes the precise
  // evaluation (data of one vertical angle).
  bool UsesKernel() const { return usesKernel_; }
  // How many pixels RenderRow has evaluated precisely so far.
  int PreciseEvaluations() const { return preciseEvaluations_; }

 private:
  // One column of sub-positions: its X, H = X^2 + d, 1 / sqrt(H), and the
  // two planes it reads (offsets into values_) with the upper one's weight.
  struct SubColumn {
    double x, h, r, w, plane0, plane1;
  };
  SubColumn SubColumnAt(int j, int f, int n) const;
  double SubRowAt(int i, int e, int n) const;
  double IntensityAt(const SubColumn& column, double gamma) const;
  double PreciseSumAt(int i, int j) const;
  // The sub-columns of pixel column j with reach c >= 1, made on first use.
  const SubColumn* SubColumnsOf(int j, int c) const;

  // Settles the row's columns into runs_: 0 or 255 where the bounds prove
  // it, else kOpen; settled_[x] the same near the source.
  static constexpr int kOpen = -1;
  void SettleRow(int i);
  void KernelRow(int i);
  static constexpr int kPrecise = -1;
  int GreyOfFastSum(double sum) const;

  // Squared distances from which a sub-position reading at most the
  // intensities of a run of gamma cells is proved dark, and up to which one
  // reading at least them is proved lit; per side of the wall (left, right,
  // both: the column opposite the source reads either), level l over cells
  // k .. k + 2^l - 1.
  static constexpr int kSides = 3;
  struct RangeTable {
    std::vector<std::vector<double>> dark, lit;
  };
  double RangeDark(int side, int first, int last) const;
  double RangeLit(int side, int first, int last) const;
  // The gamma cell of an angle in [v.front(), v.back()].
  int CellOf(double gamma) const;
  // The cell whose angles the slope q = Y / sqrt(H) reads, found from
  // `cell` on (gamma = 90 - atan q falls as q grows).
  int CellOfSlope(double q, int cell) const;

  WholePreviewKernelFunction kernel_;
  PreviewLineFunction lineOfShares_;
  PreviewPutFunction putGreys_;
  double d_;
  double gain_;
  int planeCount_ = 0;
  int gammaCount_ = 0;
  std::vector<double> values_;         // as read, plane by plane, and one padding value
  std::vector<double> vertical_;
  std::vector<double> circleAngles_;   // round the circle, increasing, in [0, 360)
  std::vector<int> circlePlanes_;      // the plane of each
  // The kernel's view of the vertical angles.
  std::vector<double> bucketCell_, cellStart_, cellEnd_, cellInverseWidth_;
  WholePreviewTable table_{};
  bool usesKernel_ = true;
  double tolerance_ = 0;
  int preciseEvaluations_ = 0;
  std::array<RangeTable, kSides> ranges_;
  double darkDistance2_ = 0;  // from which every pixel is proved 0
  // tan(90 - v) of each vertical angle v but the last, falling: a
  // sub-position whose slope q is at most that reads v or beyond.
  std::vector<double> cellSlope_;
  // Slopes beyond which a sub-position surely lies past the first (or last)
  // vertical angle, and those beyond which it may: +-infinity where the
  // angles reach 0 (or 180).
  double outsideFirst_ = 0, mayBeOutsideFirst_ = 0, outsideLast_ = 0, mayBeOutsideLast_ = 0;
  // X^2 + d at the edges of column |j| = a nearer to and farther from the
  // source, and their square roots.
  std::array<double, kPreviewSourceColumn + 1> nearH_{}, farH_{}, rootNearH_{}, rootFarH_{};

  // Sub-columns of the single-sample pixels (x = 0..399), and of those with
  // reach c >= 1: multiFirst_[c] is the first column j with such pixels,
  // multiOffset_[c] where they start in multi_.
  std::array<SubColumn, kPreviewWidth> single_;
  // Their H, 1 / sqrt(H) and the offset of each one's values in profiles_
  // (x), for the kernel; the values themselves, its two planes blended at
  // each vertical angle, made when a pass first needs them: angle by angle,
  // the columns side by side, so that neighbouring pixels, which read
  // nearly the same angles, read nearby values.
  std::array<double, kPreviewWidth> singleH_{}, singleR_{}, profileAt_{};
  std::array<double, kPreviewWidth> singleW_{};           // their weights
  std::array<int, kPreviewWidth> singleLower_{}, singleUpper_{};  // their planes' offsets in values_
  // They depend on the values read and the sub-columns alone: kept, as the
  // sub-columns are, for the next evaluator of the thread with the same.
  struct Profiles {
    std::shared_ptr<const void> columns;  // the sub-columns they were made for
    std::vector<double> values;           // and the values
    std::unique_ptr<double[]> profiles;   // left unset until made: most passes read few
    std::array<bool, kPreviewWidth> made{};
  };
  static std::shared_ptr<Profiles>& LastProfiles();
  std::shared_ptr<Profiles> profiles_;
  void MakeProfiles(int from, int to);
  // Made when first read (made at a column's first sub-column).
  std::array<int, kPreviewMaxReach + 1> multiFirst_{}, multiOffset_{};
  // The sub-columns depend on d and the planes round the circle alone: an
  // evaluator keeps them for the next one of its thread with the same ones
  // (a pass after another of the same file and distance from the wall),
  // the multi-sample ones growing as either reads them.
  struct SubColumns {
    double d = 0;
    int gammaCount = 0;
    std::vector<double> circleAngles;
    std::vector<int> circlePlanes;
    std::array<SubColumn, kPreviewWidth> single;
    std::vector<SubColumn> multi;
    std::vector<bool> made;
  };
  static std::shared_ptr<SubColumns>& LastSubColumns();
  std::shared_ptr<SubColumns> columns_;

  std::array<int, kPreviewWidth> settled_{};
  std::array<int, kPreviewWidth> reach_{};
  // The open pixels' fast sums over 255: their shares, or the means of
  // them (NaN where the kernel flags one).
  std::array<double, kPreviewWidth> shares_{};
  // The row's columns |j| = a of each side (0: x = 200 - a, a = 1..200;
  // 1: x = 200 + a, a = 0..199) in increasing runs of one grey value or
  // open (kOpen).
  struct Run {
    int from, to, grey;
  };
  struct Span {
    int from, to;
  };
  std::array<std::array<Run, kPreviewWidth>, 2> runs_{};
  std::array<int, 2> runCount_{};
  void AddRun(int side, int from, int to, int grey);
  // settled_ from the runs, for the columns |j| below `below`.
  void FillSettled(int below);
  static constexpr int ColumnOf(int side, int a) {
    return side == 1 ? kPreviewSourceColumn + a : kPreviewSourceColumn - a;
  }
  std::vector<double> batchY_, batchH_, batchR_, batchW_, batch0_, batch1_, batchOut_;
  // For |j| = a: the offset of column 200 - a's values in profiles_, and
  // its shares when evaluated with column 200 + a.
  std::array<double, kPreviewSourceColumn + 1> acrossAt_{}, acrossOut_{};
};
