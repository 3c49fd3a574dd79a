// Ownership of a page block: moves and destruction; the platform maps and unmaps the pages.
#include "base/PageBlock.h"

#include <utility>

namespace tolvane {

TPageBlock::~TPageBlock() {
  Release();
}

TPageBlock::TPageBlock(TPageBlock&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)), FSize(std::exchange(other.FSize, 0)) {}

TPageBlock& TPageBlock::operator=(TPageBlock&& other) noexcept {
  if (this != &other) {
    Release();
    FData = std::exchange(other.FData, nullptr);
    FSize = std::exchange(other.FSize, 0);
  }
  return *this;
}

}  // namespace tolvane
