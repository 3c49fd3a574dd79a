// Page blocks through mmap: over-mapped and trimmed where an alignment beyond a page is asked.
#include "base/PageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace tolvane {

namespace {

std::size_t PageSize() {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

std::size_t RoundUp(std::size_t size, std::size_t unit) {
  return (size + unit - 1) / unit * unit;
}

void* MapPages(std::size_t size) {
  void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) throw std::bad_alloc();
  return data;
}

}  // namespace

TPageBlock::TPageBlock(std::size_t size, std::size_t alignment) {
  if (size == 0) return;
  const std::size_t page = PageSize();
  const std::size_t mapped = RoundUp(size, page);
  if (mapped < size) throw std::bad_alloc();
  if (alignment <= page) {
    FData = MapPages(mapped);
    FSize = mapped;
    return;
  }
  // Map enough to hold an aligned block anywhere inside, then give back what lies around it.
  if (mapped + alignment < mapped) throw std::bad_alloc();
  char* const start = static_cast<char*>(MapPages(mapped + alignment));
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(start);
  char* const aligned = start + (RoundUp(address, alignment) - address);
  char* const end = start + mapped + alignment;
  if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
  if (end > aligned + mapped)
    munmap(aligned + mapped, static_cast<std::size_t>(end - aligned - mapped));
  FData = aligned;
  FSize = mapped;
}

void TPageBlock::Release() noexcept {
  if (FData != nullptr) munmap(FData, FSize);
  FData = nullptr;
  FSize = 0;
}

}  // namespace tolvane
