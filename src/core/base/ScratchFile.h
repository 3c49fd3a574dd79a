// A scratch file: nameless where the system allows it, removed when closed, for data that a run
// puts aside rather than hold in memory.
#pragma once

#include <cstdio>
#include <memory>

namespace tolvane {

struct TScratchFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TScratchFile = std::unique_ptr<std::FILE, TScratchFileCloser>;

// Opens a new, empty scratch file for reading and writing in binary mode, in the system's
// temporary folder; it is gone once closed. Fails with EFCreateError "Cannot create file "%s".
// %s" naming the temporary folder.
TScratchFile OpenScratchFile();

}  // namespace tolvane
