// A writer for the tests to kill: copies a file onto a target through TAtomicFileWriter, puts it
// in place when asked, says so by making a file, then waits to be killed (two minutes at most).
//
// Usage: tolvane_killed_writer SOURCE TARGET commit|keep READY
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
    std::cerr << "usage: tolvane_killed_writer SOURCE TARGET commit|keep READY\n";
    return 2;
  }
  const std::string mode = argv[3];
  try {
    tolvane::TAtomicFileWriter writer(argv[2]);
    writer.Write(ContentOf(argv[1]));
    if (mode == "commit") writer.Commit();
    std::ofstream(argv[4]) << "ready\n";
    Sleep(kWaitToBeKilled);
  } catch (const tolvane::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 2;
  }
  return 0;
}
