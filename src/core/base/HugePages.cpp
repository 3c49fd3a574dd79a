// Huge-page advice through madvise where the system has it.
#include "base/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tolvane {

void AdviseHugePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data);
  // Start is rounded up and end down to 2 MiB, so only whole huge pages inside the block are
  // advised; e.g. 3 MiB starting at 1 MiB gives begin 2 MiB, end 4 MiB: one page.
  const std::uintptr_t begin = (first + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (first + size) & ~(kHugePage - 1);
  // A block holding no whole huge page gets no advice at all; madvise's result is not looked at.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

void PrefaultPages(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  // The page size is asked of the system once and kept; the same rounding as for huge pages then
  // keeps only whole pages lying inside the block.
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (first + page - 1) & ~(page - 1);
  const std::uintptr_t end = (first + size) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace tolvane
