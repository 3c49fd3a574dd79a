// Large blocks of memory taken straight from the system's pages.
#pragma once

#include <cstddef>

namespace tolvane {

// A block of zeroed memory mapped from the system: it costs only the pages that are touched, and
// goes back to the system whole when the block is destroyed. For the large tables and buffers
// that a run makes once and drops (a lookup table of a run on a small map touches a few pages of
// its megabytes). Zeroing them by writing instead made a run with both logs nearly twice as slow
// (bench/README, "What each speed trick buys").
class TPageBlock {
 public:
  TPageBlock() = default;
  // size bytes, aligned to alignment (a power of two; 2 MiB lets the system back the block with
  // huge pages), zero-filled. Fails with std::bad_alloc when the system has no room.
  explicit TPageBlock(std::size_t size, std::size_t alignment = 0);
  ~TPageBlock();
  TPageBlock(TPageBlock&& other) noexcept;
  TPageBlock& operator=(TPageBlock&& other) noexcept;
  TPageBlock(const TPageBlock&) = delete;
  TPageBlock& operator=(const TPageBlock&) = delete;

  // The block's memory, null for an empty block.
  template <class T>
  T* As() const {
    return static_cast<T*>(FData);
  }
  std::size_t Size() const { return FSize; }

 private:
  void Release() noexcept;

  void* FData = nullptr;
  std::size_t FSize = 0;  // the bytes mapped: size rounded up to whole pages
};

}  // namespace tolvane
