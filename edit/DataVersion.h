#pragma once
// The versions of the whole distribution that the undo history refers to,
// kept small: a version holds either its data or the step that makes it
// from the version before, so that a history of edits of a large file does
// not hold a copy of the file for every step.
//
// Every version is made with its data, which it keeps while it is the
// document's current one (Release lets it go). Every kKeptEvery-th version
// along a chain, and every root, keeps its data for good and lets go of
// the chain before it; any other version whose data is asked for again
// makes it anew from the nearest ancestor that kept its own, replaying at
// most kKeptEvery - 1 steps. A step must give the same data every time it
// runs on the same data (no clock, no state of its own): a version's data
// made anew is then the same bit for bit.
//
// With a file of 361 x 181 values (522 KB) the data that a history of 200
// steps keeps is at most 200 / kKeptEvery + 2 copies: under 8 MB.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "photometric/PhotometricData.h"

class DataVersion;
using DataVersionPtr = std::shared_ptr<const DataVersion>;
// A deterministic change of the whole data.
using DataStep = std::function<PhotometricData(const PhotometricData&)>;

class DataVersion {
 public:
  static constexpr std::size_t kKeptEvery = 16;

  // A version that is `data` itself (a file loaded, a distribution made).
  static DataVersionPtr Root(PhotometricData data);
  static DataVersionPtr Root(std::shared_ptr<const PhotometricData> data);
  // The version that `step` makes of `parent` (not null); the step runs now.
  static DataVersionPtr After(const DataVersionPtr& parent, DataStep step);

  // This version's data, made anew from its ancestors when it let it go.
  std::shared_ptr<const PhotometricData> Data() const;
  // Lets the data go unless this version keeps it for good.
  void Release() const;
  // The bytes of candela values this version holds now (0 once released).
  std::size_t HeldBytes() const;
  // The version this one was made from, while it is needed (none for a
  // root and for a version that keeps its data for good).
  const DataVersionPtr& Parent() const { return parent_; }

 private:
  struct Token {};

 public:
  DataVersion(Token, DataVersionPtr parent, DataStep step, std::size_t depth,
              std::shared_ptr<const PhotometricData> data);

 private:
  bool KeepsForGood() const { return depth_ % kKeptEvery == 0; }

  DataVersionPtr parent_;
  DataStep step_;
  std::size_t depth_;
  mutable std::shared_ptr<const PhotometricData> data_;
};

// The candela bytes that the versions reachable from `heads` (and their
// ancestors) hold, each version counted once.
std::size_t HeldBytesOf(const std::vector<DataVersionPtr>& heads);
