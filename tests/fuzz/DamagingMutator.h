#pragma once
// A libFuzzer mutator that, beside libFuzzer's own mutations, damages the
// input the ways real files are damaged: a NUL byte put inside the data
// (often inside a number), a run of NUL bytes after the data (what a crash
// leaves of a file being written), and a decimal point turned into a
// decimal comma ("2200.5" -> "2200,5"). Included once, by the fuzzers' one source (ReaderFuzz.cpp).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                                unsigned int seed) {
  std::minstd_rand random(seed);
  constexpr unsigned kLongestNulRun = 64;
  switch (random() % 8) {
    case 0:  // a NUL byte anywhere
      if (size < maxSize) {
        const std::size_t at = random() % (size + 1);
        std::memmove(data + at + 1, data + at, size - at);
        data[at] = 0;
        return size + 1;
      }
      break;
    case 1:  // NUL bytes after the data
      if (size < maxSize) {
        std::size_t run = 1 + random() % kLongestNulRun;
        if (run > maxSize - size) run = maxSize - size;
        std::memset(data + size, 0, run);
        return size + run;
      }
      break;
    case 2:  // a decimal comma in place of a point, the first from a random place on
      if (size > 0) {
        const std::size_t start = random() % size;
        for (std::size_t k = 0; k < size; ++k) {
          const std::size_t at = (start + k) % size;
          if (data[at] == '.') {
            data[at] = ',';
            return size;
          }
        }
      }
      break;
    default:
      break;
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
