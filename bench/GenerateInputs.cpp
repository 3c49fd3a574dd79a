// Writes benchmark inputs for trying runs by hand:
//   tolvane_bench_generate map FILE WIDTH HEIGHT [MATCHPERCENT]
//   tolvane_bench_generate rules FILE RULESPERLAYER
#include <cstdio>
#include <string>

#include "BenchInputs.h"
#include "base/Exceptions.h"

using namespace tolvane;

int main(int argc, char** argv) {
  try {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "map" && (argc == 5 || argc == 6)) {
      bench::TMapShape shape;
      shape.Width = std::stoi(argv[3]);
      shape.Height = std::stoi(argv[4]);
      if (argc == 6) shape.MatchPercent = std::stoi(argv[5]);
      bench::WriteBenchMap(argv[2], shape);
      return 0;
    }
    if (what == "rules" && argc == 4) {
      bench::WriteRuleFile(argv[2], bench::MakeRuleLists(std::stoi(argv[3])));
      return 0;
    }
    std::fprintf(stderr,
                 "usage: %s map FILE WIDTH HEIGHT [MATCHPERCENT]\n"
                 "       %s rules FILE RULESPERLAYER\n",
                 argv[0], argv[0]);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
