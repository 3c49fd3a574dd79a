// A writer for the tests to kill: copies a file onto a target through TAtomicFileWriter, puts it
// in place when asked, says so by making a file, then waits to be killed (two minutes at most).
// Asked to stop at a step of Commit (replacing: just before the rename; replaced: just after
// it), it says so and waits there.
//
// Usage: tolvane_killed_writer SOURCE TARGET commit|keep|replacing|replaced READY
// Exit status 2 when the arguments are wrong or the copy fails before it is ready.
#include <windows.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "base/Exceptions.h"
#include "base/FileIO.h"

namespace {

constexpr DWORD kWaitToBeKilled = 120000;  // milliseconds

std::string ContentOf(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr
        << "usage: tolvane_killed_writer SOURCE TARGET commit|keep|replacing|replaced READY\n";
    return 2;
  }
  const std::string mode = argv[3];
  const std::string ready = argv[4];
  const auto sayReadyAndWait = [&ready] {
    std::ofstream(ready) << "ready\n";
    Sleep(kWaitToBeKilled);
  };
  if (mode == "replacing" || mode == "replaced") {
    const tolvane::TWriteStep stop =
        mode == "replacing" ? tolvane::TWriteStep::Replacing : tolvane::TWriteStep::Replaced;
    tolvane::SetWriteStepHook([stop, sayReadyAndWait](tolvane::TWriteStep step) {
      if (step == stop) sayReadyAndWait();
    });
  }
  try {
    tolvane::TAtomicFileWriter writer(argv[2]);
    writer.Write(ContentOf(argv[1]));
    if (mode != "keep") writer.Commit();
    sayReadyAndWait();
  } catch (const tolvane::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 2;
  }
  return 0;
}
