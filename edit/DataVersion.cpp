/*
 * Makes versions of a whole distribution and gets their data back. Root makes a depth-0 version
 * that holds its data. After runs a step on its parent's data straight away. The new version keeps
 * its parent and step only when its depth is not a multiple of kKeptEvery. Data walks up to the
 * nearest version that still holds data and replays the steps forward into the mutable cache, and
 * Release empties that cache again.
 */
#include "edit/DataVersion.h"

#include <set>
#include <utility>
#include <vector>

DataVersion::DataVersion(Token, DataVersionPtr parent, DataStep step, std::size_t depth,
                         std::shared_ptr<const PhotometricData> data)
    : parent_(std::move(parent)), step_(std::move(step)), depth_(depth), data_(std::move(data)) {}

DataVersionPtr DataVersion::Root(PhotometricData data) {
  return std::make_shared<const DataVersion>(Token{}, nullptr, nullptr, 0,
                                             std::make_shared<const PhotometricData>(std::move(data)));
}

DataVersionPtr DataVersion::Root(std::shared_ptr<const PhotometricData> data) {
  return std::make_shared<const DataVersion>(Token{}, nullptr, nullptr, 0, std::move(data));
}

DataVersionPtr DataVersion::After(const DataVersionPtr& parent, DataStep step) {
  auto data = std::make_shared<const PhotometricData>(step(*parent->Data()));
  // Example: a parent at depth 15 gives depth 16, and 16 % 16 == 0, so this version holds no
  // parent; a parent at depth 16 gives depth 17, which keeps its parent and the step.
  const std::size_t depth = parent->depth_ + 1;
  // A version that keeps its data for good needs no ancestor, and no step.
  if (depth % kKeptEvery == 0) return std::make_shared<const DataVersion>(Token{}, nullptr, nullptr, depth, std::move(data));
  return std::make_shared<const DataVersion>(Token{}, parent, std::move(step), depth, std::move(data));
}

std::shared_ptr<const PhotometricData> DataVersion::Data() const {
  if (data_) return data_;
  // The chain back to the nearest version holding its data, replayed
  // forward; only this version keeps what it made.
  std::vector<const DataVersion*> chain;
  const DataVersion* at = this;
  // The walk always ends on data, because Release never empties a version that has no parent or
  // whose depth is a multiple of kKeptEvery. From depth 21 it stops at depth 16 at the latest, so
  // at most 5 steps are replayed.
  while (!at->data_) {
    chain.push_back(at);
    at = at->parent_.get();
  }
  std::shared_ptr<const PhotometricData> data = at->data_;
  // The chain starts with this version, so going in reverse applies the oldest step first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    data = std::make_shared<const PhotometricData>((*it)->step_(*data));
  }
  data_ = data;
  return data;
}

void DataVersion::Release() const {
  if (!KeepsForGood() && parent_) data_.reset();
}

// Only the candela vector is counted, at sizeof(double) per value.
std::size_t DataVersion::HeldBytes() const { return data_ ? data_->candela.size() * sizeof(double) : 0; }

std::size_t HeldBytesOf(const std::vector<DataVersionPtr>& heads) {
  std::set<const DataVersion*> seen;
  std::size_t bytes = 0;
  for (const DataVersionPtr& head : heads) {
    // seen.insert fails for a version already counted, which ends this walk. Heads that share
    // ancestors count each shared version once, and a later head's walk stops at the first version
    // it shares.
    for (const DataVersion* at = head.get(); at != nullptr && seen.insert(at).second; at = at->Parent().get()) {
      bytes += at->HeldBytes();
    }
  }
  return bytes;
}
