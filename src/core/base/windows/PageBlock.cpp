// Page blocks through VirtualAlloc: an address range reserved and committed at once (committed
// pages cost memory only when touched); where an alignment beyond the system's allocation unit is
// asked, a larger range is reserved to find an aligned address, given back, and the block then
// allocated at that address.
#include "base/PageBlock.h"

#include <windows.h>

#include <cstdint>
#include <new>

namespace tolvane {

namespace {

// Attempts to allocate at a free aligned address before giving up: another thread may take the
// address between the probe and the allocation.
constexpr int kAlignedTries = 8;

const SYSTEM_INFO& SystemInfo() {
  static const SYSTEM_INFO info = [] {
    SYSTEM_INFO i;
    GetSystemInfo(&i);
    return i;
  }();
  return info;
}

std::size_t RoundUp(std::size_t size, std::size_t unit) {
  return (size + unit - 1) / unit * unit;
}

void* Allocate(void* address, std::size_t size) {
  return VirtualAlloc(address, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void* AllocateAligned(std::size_t size, std::size_t alignment) {
  if (size + alignment < size) throw std::bad_alloc();
  for (int tries = 0; tries < kAlignedTries; ++tries) {
    void* probe = VirtualAlloc(nullptr, size + alignment, MEM_RESERVE, PAGE_NOACCESS);
    if (probe == nullptr) throw std::bad_alloc();
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(probe);
    void* const aligned = reinterpret_cast<void*>(RoundUp(address, alignment));
    VirtualFree(probe, 0, MEM_RELEASE);
    if (void* data = Allocate(aligned, size)) return data;
  }
  throw std::bad_alloc();
}

}  // namespace

TPageBlock::TPageBlock(std::size_t size, std::size_t alignment) {
  if (size == 0) return;
  const std::size_t mapped = RoundUp(size, SystemInfo().dwPageSize);
  if (mapped < size) throw std::bad_alloc();
  if (alignment <= SystemInfo().dwAllocationGranularity) {
    FData = Allocate(nullptr, mapped);
    if (FData == nullptr) throw std::bad_alloc();
  } else {
    FData = AllocateAligned(mapped, alignment);
  }
  FSize = mapped;
}

void TPageBlock::Release() noexcept {
  if (FData != nullptr) VirtualFree(FData, 0, MEM_RELEASE);
  FData = nullptr;
  FSize = 0;
}

}  // namespace tolvane
