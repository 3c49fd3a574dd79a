// Huge-page advice and prefaulting through madvise where the system has them.
#include "base/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tolvane {

namespace {

// Gives advice for the whole pages of pageSize bytes that lie inside [data, data + size).
[[maybe_unused]] void AdviseWholePages(void* data, std::size_t size, std::uintptr_t pageSize,
                                       int advice) {
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (first + pageSize - 1) & ~(pageSize - 1);
  const std::uintptr_t end = (first + size) & ~(pageSize - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

}  // namespace

void AdviseHugePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  AdviseWholePages(data, size, std::uintptr_t{2} << 20, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

void PrefaultPages(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  AdviseWholePages(data, size, page, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace tolvane
