// Writes benchmark inputs for trying runs by hand:
//   tolvane_bench_generate map FILE WIDTH HEIGHT [MATCHPERCENT]
//   tolvane_bench_generate rules FILE RULESPERLAYER
//   tolvane_bench_generate full-rules FILE
//   tolvane_bench_generate line-ends FILE BYTES [section]
//   tolvane_bench_generate script FILE BYTES
//   tolvane_bench_generate script-rules FILE
#include <cstdio>
#include <string>

#include "BenchInputs.h"
#include "base/Exceptions.h"
#include "settings/SettingsFile.h"

using namespace tolvane;

int main(int argc, char** argv) {
  try {
    // With no argument the mode is empty, and the command falls through to the usage text.
    const std::string what = argc > 1 ? argv[1] : "";
    // Each mode is accepted only with its exact argument count. Anything else reaches the usage
    // text.
    if (what == "map" && (argc == 5 || argc == 6)) {
      bench::TMapShape shape;
      shape.Width = std::stoi(argv[3]);
      shape.Height = std::stoi(argv[4]);
      // Without a sixth argument, the shape's default MatchPercent, MatchBelow and seed stay in
      // force.
      if (argc == 6) shape.MatchPercent = std::stoi(argv[5]);
      bench::WriteBenchMap(argv[2], shape);
      return 0;
    }
    if (what == "rules" && argc == 4) {
      WriteSettingsFile(bench::MakeRuleLists(std::stoi(argv[3])), argv[2]);
      return 0;
    }
    if (what == "full-rules" && argc == 3) {
      WriteSettingsFile(bench::MakeFullRuleLists(), argv[2]);
      return 0;
    }
    // A fifth argument is accepted only when it is the literal word "section".
    if (what == "line-ends" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "section"))) {
      bench::WriteLineEndsFile(argv[2], std::stoull(argv[3]), argc == 5);
      return 0;
    }
    if (what == "script" && argc == 4) {
      // The script is always written with the default seed, so repeated calls with the same size
      // give the same file.
      bench::WriteBenchScript(argv[2], std::stoull(argv[3]));
      return 0;
    }
    if (what == "script-rules" && argc == 3) {
      WriteSettingsFile(bench::MakeScriptRuleLists(), argv[2]);
      return 0;
    }
    std::fprintf(stderr,
                 "usage: %s map FILE WIDTH HEIGHT [MATCHPERCENT]\n"
                 "       %s rules FILE RULESPERLAYER\n"
                 "       %s full-rules FILE\n"
                 "       %s line-ends FILE BYTES [section]\n"
                 "       %s script FILE BYTES\n"
                 "       %s script-rules FILE\n",
                 argv[0], argv[0], argv[0], argv[0], argv[0], argv[0]);
    // Status 2 marks a bad command line, and 1 marks a failure while writing.
    return 2;
  } catch (const std::exception& e) {
    // Errors from std::stoi and std::stoull on a malformed number land here too. A bad WIDTH, for
    // example, gives status 1 and the exception's message.
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
