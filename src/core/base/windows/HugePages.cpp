// Huge-page advice on Windows: none is given. Large pages there need the "Lock pages in memory"
// privilege, which ordinary users lack, and must be asked for when the memory is allocated, not
// advised afterwards; and the system has no call that maps fresh zeroed pages ahead of their first
// touch (PrefetchVirtualMemory brings in pages that already have content). Both stay advice that
// the system does not follow, which the contract allows.
#include "base/HugePages.h"

namespace tolvane {

void AdviseHugePages(void* /*data*/, std::size_t /*size*/) {}

void PrefaultPages(void* /*data*/, std::size_t /*size*/) {}

}  // namespace tolvane
