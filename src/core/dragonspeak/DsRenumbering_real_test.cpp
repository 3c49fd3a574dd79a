// Every real script of ../shared/real-maps (where it is there) under the rules OLD->OLD+30000
// for every floor, object and effect number it names: one finding per such parameter, only their
// digits rewritten, and the inverse rules give the script back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "base/FileIO.h"
#include "dragonspeak/DsReader.h"
#include "dragonspeak/DsRenumbering.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::TTempFolder;

// The floor, object and effect numbers a script's statements name, and how many parameters
// name them.
class TNamedNumbers : public IDsConsumer {
 public:
  void Statement(const TDsStatement& statement) override {
    for (const TDsParameter& parameter : statement.Parameters) {
      const std::optional<TLayerKind> layer = LayerOfDsKind(parameter.Kind);
      if (!layer || parameter.Token.Kind != TDsTokenKind::Number ||
          (*layer != TLayerKind::Floors && *layer != TLayerKind::Objects &&
           *layer != TLayerKind::Effects))
        continue;
      Numbers[static_cast<std::size_t>(*layer)].insert(parameter.Token.Value);
      ++Parameters;
    }
  }
  std::array<std::set<std::uint32_t>, kLayerCount> Numbers;
  std::size_t Parameters = 0;
};

TRuleLists Shifted(const TNamedNumbers& named, bool inverse) {
  TRuleLists lists;
  for (const TLayerKind kind : kLayerKinds) {
    for (const std::uint32_t number : named.Numbers[static_cast<std::size_t>(kind)]) {
      const std::string old = std::to_string(number);
      const std::string shifted = std::to_string(number + 30000);
      lists[kind].push_back(inverse ? shifted + "->" + old : old + "->" + shifted);
    }
  }
  return lists;
}

// The script with every run of digits taken out: what the rewrite must leave as it was.
std::string WithoutDigits(const std::string& bytes) {
  std::string kept;
  for (const char c : bytes) {
    if (!std::isdigit(static_cast<unsigned char>(c))) kept += c;
  }
  return kept;
}

// The runs of digits of a script, in order.
std::vector<std::string> DigitRuns(const std::string& bytes) {
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < bytes.size();) {
    if (!std::isdigit(static_cast<unsigned char>(bytes[i]))) {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    while (i < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[i]))) ++i;
    runs.push_back(bytes.substr(begin, i - begin));
  }
  return runs;
}

std::vector<std::string> RealScripts() {
  std::vector<std::string> scripts;
  const std::filesystem::path folder = TOLVANE_REAL_MAPS;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".ds") scripts.push_back(entry.path().u8string());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

TEST(DsRealScripts, EveryNamedNumberIsFoundRewrittenAndGivenBack) {
  const std::vector<std::string> scripts = RealScripts();
  if (scripts.empty()) GTEST_SKIP() << "no real scripts in " << TOLVANE_REAL_MAPS;
  const TTempFolder folder;
  std::size_t rewrittenInAll = 0;
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    const std::string bytes(ReadDsScript(script).Bytes());
    TNamedNumbers named;
    TDsReader(bytes, named).Read();
    const TDsRenumbering renumbering(Shifted(named, false), bytes);
    std::size_t parameters = 0;
    std::vector<std::string> others;
    for (const TDsFinding& finding : renumbering.Findings()) {
      const bool parameter = finding.Kind == TDsFindingKind::Rewritable ||
                             finding.Kind == TDsFindingKind::TooHigh ||
                             finding.Kind == TDsFindingKind::OutOfStep;
      if (parameter) {
        ++parameters;
      } else if (!finding.IsNote()) {
        std::string line;
        AppendDsFindingLine(line, "s", bytes, finding, false);
        others.push_back(line);
      }
    }
    EXPECT_EQ(parameters, named.Parameters);
    // The one known slip of the real scripts: the prose "Drip2" of challeng.ds.
    const bool challenge = std::filesystem::u8path(script).filename() == "challeng.ds";
    EXPECT_EQ(others, challenge ? std::vector<std::string>{"s:506: warning: (2:3) is not a known "
                                                           "DS line; its parameters are not "
                                                           "checked"}
                                : std::vector<std::string>{});
    const std::string rewritten = folder / "new.ds";
    const std::string back = folder / "back.ds";
    RewriteDsScript(Shifted(named, false), script, rewritten);
    const std::string newBytes = ReadFile(rewritten);
    EXPECT_EQ(WithoutDigits(newBytes), WithoutDigits(bytes));
    const std::vector<std::string> oldRuns = DigitRuns(bytes);
    const std::vector<std::string> newRuns = DigitRuns(newBytes);
    ASSERT_EQ(oldRuns.size(), newRuns.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < oldRuns.size(); ++i) {
      if (oldRuns[i] == newRuns[i]) continue;
      ++changed;
      EXPECT_EQ(std::stoul(newRuns[i]), std::stoul(oldRuns[i]) + 30000) << oldRuns[i];
    }
    EXPECT_EQ(changed, renumbering.RewriteCount());
    rewrittenInAll += changed;
    RewriteDsScript(Shifted(named, true), rewritten, back);
    EXPECT_EQ(ReadFile(back), bytes);
  }
  EXPECT_GT(rewrittenInAll, 4000u);
}

}  // namespace
}  // namespace tolvane
