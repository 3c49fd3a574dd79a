// Advice to the system about large blocks of memory that the program fills at once.
#pragma once

#include <cstddef>

namespace tolvane {

// Asks the system to back the 2 MB pages inside [data, data + size) with huge pages; call it
// before the memory is first touched. A 32 MB block otherwise takes some 8,000 page faults, which
// on a virtual machine cost more than filling it. Advice only: nothing changes where the system
// does not follow it.
void AdviseHugePages(void* data, std::size_t size);

// Asks the system to map the whole pages inside [data, data + size) now, in one call, for memory
// that is about to be filled: on a virtual machine each page fault costs several microseconds,
// more than filling the page. Advice only: where the system cannot do it, the pages are mapped
// as they are first touched.
void PrefaultPages(void* data, std::size_t size);

}  // namespace tolvane
