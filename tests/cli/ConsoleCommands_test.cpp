// The workbench's console commands run as processes: the inventory of real maps against a count
// of their bytes made here from the map format, the rule check's lines and exit statuses, the
// warnings of a batch job, and the commands with a display as without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>

#include "ProgramRun.h"
#include "testing/SmallMap.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::RunProgram;
using testing::TProgramRun;
using testing::TTempFolder;
using testing::WriteFile;

// The inventory's CSV lines of a map file, counted from its bytes as the map format lays them
// out: a header of lines up to the line "BODY", then n = 2 x width x height bytes for each of
// floors, objects and walls (one byte a wall half), then regions and effects where more bytes
// follow (else every place holds 0 in both). The CSV lists objects, floors, walls, regions,
// effects, numbers ascending.
std::vector<std::string> CountedCsv(const std::string& name, const std::string& bytes) {
  std::size_t at = 0;
  std::map<std::string, long long> header;
  while (true) {
    const std::size_t end = bytes.find('\n', at);
    const std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (line == "BODY") break;
    const std::size_t equals = line.find('=');
    std::string key = line.substr(0, equals);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (equals != std::string::npos && (key == "width" || key == "height") && !header.count(key)) {
      header[key] = std::stoll(line.substr(equals + 1));
    }
  }
  const std::size_t n = static_cast<std::size_t>(2 * header.at("width") * header.at("height"));
  const bool upper = bytes.size() > at + 3 * n;
  // Layer starts in the file, in the order the CSV lists them.
  const std::vector<std::pair<const char*, std::size_t>> layers = {{"objects", at + n},
                                                                   {"floors", at},
                                                                   {"walls", at + 2 * n},
                                                                   {"regions", at + 3 * n},
                                                                   {"effects", at + 4 * n}};
  std::vector<std::string> lines = {"map,layer,number,places,rule"};
  for (const auto& [layer, start] : layers) {
    std::map<unsigned, unsigned long long> places;
    const bool walls = std::string(layer) == "walls";
    const bool absent = !upper && start >= at + 3 * n;
    for (std::size_t i = 0; i < n; i += walls ? 1 : 2) {
      const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[start + k]); };
      ++places[absent ? 0u : walls ? byte(i) : byte(i) + 256u * byte(i + 1)];
    }
    for (const auto& [number, count] : places) {
      lines.push_back(name + "," + layer + "," + std::to_string(number) + "," +
                      std::to_string(count) + ",");
    }
  }
  return lines;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string SettingsText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class ConsoleCommandsTest : public ::testing::Test {
 protected:
  TProgramRun Run(const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {}) const {
    return RunProgram(TOLVANE_PROGRAM, args, FWork.Path().string(), FScratch.Path().string(), env);
  }
  std::string Path(const std::string& name) const { return FWork / name; }

  TTempFolder FWork;
  TTempFolder FScratch;
};

TEST_F(ConsoleCommandsTest, InventoryCsvOfEveryRealMapMatchesACountOfItsBytes) {
  const std::filesystem::path folder = TOLVANE_REAL_MAPS;
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no real maps at " << folder;
  int maps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".map") continue;
    ++maps;
    const std::string name = entry.path().string();
    const TProgramRun run = Run({"--inventory", "--csv", name});
    EXPECT_EQ(run.ExitStatus, 0) << name << run.Err;
    EXPECT_EQ(run.Err, "") << name;
    EXPECT_EQ(Lines(run.Out), CountedCsv(name, ReadFile(name))) << name;
  }
  EXPECT_GT(maps, 0);
}

TEST_F(ConsoleCommandsTest, InventoryListsTheMapsItCanReadAndNamesTheOneItCannot) {
  WriteFile(Path("a.map"), testing::SmallMapBytes());
  WriteFile(Path("bad.map"), "MAP V1\nwidth=2\nheight=1\nBODY\nxx");
  WriteFile(Path("a.qnz"), testing::kSmallSettingsText);
  const TProgramRun run =
      Run({"--inventory", "--rules", "a.qnz", "--csv", "a.map", "bad.map", "a.map"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Err, "furcadia-tolvane: bad.map: Stream read error.\n");
  const std::vector<std::string> lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 1u + 2 * 10);
  EXPECT_EQ(lines[1], "a.map,objects,5,1,5->9");
  EXPECT_EQ(lines[3], "a.map,floors,1,1,");
  EXPECT_EQ(lines[4], "a.map,floors,2,1,2->4");
  EXPECT_EQ(lines[11], "a.map,objects,5,1,5->9");

  const TProgramRun report = Run({"--inventory", "a.map"});
  EXPECT_EQ(report.ExitStatus, 0);
  EXPECT_EQ(Lines(report.Out)[0], "==Map Inventory: a.map==");
  EXPECT_EQ(Lines(report.Out)[4], "5=1");
}

// "--rules" with a file that is not a settings file once listed the maps without a word, every
// rule column empty: it warns as a batch job does, and the inventory goes on without rules.
TEST_F(ConsoleCommandsTest, InventoryWarnsOfRulesThatAreNoSettingsFile) {
  WriteFile(Path("a.map"), testing::SmallMapBytes());
  WriteFile(Path("notes.txt"), "shopping list\r\n");
  WriteFile(Path("empty.qnz"), "");
  for (const std::string rules : {"notes.txt", "empty.qnz"}) {
    const TProgramRun run = Run({"--inventory", "--rules", rules, "--csv", "a.map"});
    EXPECT_EQ(run.ExitStatus, 0) << rules;
    EXPECT_EQ(run.Err,
              "Warning: \"" + rules + "\" is not a settings file: no rules were loaded.\n");
    EXPECT_EQ(Lines(run.Out)[1], "a.map,objects,5,1,") << rules;
  }
}

TEST_F(ConsoleCommandsTest, CheckPrintsEachFindingAtItsLineAndExitsOneOnAWarning) {
  WriteFile(Path("a.qnz"), SettingsText({"QUENZ1", "Tolvane 1.20", "<Object>", "316->1", "<END>",
                                         "<Walls>", "5->300", "7->7", "<END>"}));
  WriteFile(Path("notes.qnz"),
            SettingsText({"QUENZ1", "Tolvane 1.20", "<Objects>", "5->-1", "12->40", "<END>"}));
  WriteFile(Path("a.map"), testing::SmallMapBytes());
  const TProgramRun run = Run({"--check", "a.qnz"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(Lines(run.Out),
            (std::vector<std::string>{
                "a.qnz:3: warning: unknown section title \"<Object>\": it names no layer, so it "
                "and its 1 line are ignored",
                "a.qnz:7: warning: walls rule \"5->300\" writes 44, not 300: 300 is outside the "
                "walls' numbers, 0 to 255",
                "a.qnz:8: note: walls rule \"7->7\" changes nothing (its places are still "
                "counted)"}));
  // Notes alone: status 0; with a map, old numbers that it does not hold are noted.
  const TProgramRun notes = Run({"--check", "notes.qnz", "a.map"});
  EXPECT_EQ(notes.ExitStatus, 0);
  EXPECT_EQ(Lines(notes.Out),
            (std::vector<std::string>{
                "notes.qnz:4: note: objects rule \"5->-1\" writes 65535, the top number",
                "notes.qnz:5: note: objects rule \"12->40\" matches nothing: no map holds 12"}));
  // A map that cannot be read: no rule is said to match nothing, since its number may be there.
  WriteFile(Path("bad.map"), "not a map\n");
  const TProgramRun unread = Run({"--check", "notes.qnz", "a.map", "bad.map"});
  EXPECT_EQ(unread.ExitStatus, 1);
  EXPECT_EQ(Lines(unread.Out),
            (std::vector<std::string>{
                "notes.qnz:4: note: objects rule \"5->-1\" writes 65535, the top number"}));
  EXPECT_EQ(Lines(unread.Err),
            (std::vector<std::string>{
                "furcadia-tolvane: bad.map: Not a recognised Furcadia MAP file.",
                "furcadia-tolvane: a map could not be read, so no rule is said to match "
                "nothing."}));
  EXPECT_EQ(Run({"--check", std::string(TOLVANE_EXAMPLES) + "/example.qnz"}).ExitStatus, 0);
  const TProgramRun missing = Run({"--check", "missing.qnz"});
  EXPECT_EQ(missing.ExitStatus, 1);
  EXPECT_EQ(missing.Err.rfind("furcadia-tolvane: Cannot open file \"", 0), 0u) << missing.Err;
}

TEST_F(ConsoleCommandsTest, ExampleSettingsFileHasNoWarning) {
  const std::string examples = TOLVANE_EXAMPLES;
  const TProgramRun run = Run({"--check", examples + "/example.qnz", examples + "/example.map"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Out;
  EXPECT_EQ(run.Out.find(": warning: "), std::string::npos) << run.Out;
}

TEST_F(ConsoleCommandsTest, UsageErrorsExitTwoWithTheUsage) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--inventory"}, {"--inventory", "--csv"}, {"--check"}}) {
    const TProgramRun run = Run(args);
    EXPECT_EQ(run.ExitStatus, 2) << args.size();
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err.rfind("usage: furcadia-tolvane --inventory", 0), 0u) << run.Err;
  }
}

TEST_F(ConsoleCommandsTest, CommandsRunInTheConsoleWithADisplayToo) {
  WriteFile(Path("a.qnz"), SettingsText({"QUENZ1", "Tolvane 1.20", "<Objects>", "5->5", "<END>"}));
  // A display that answers: anything but a command would open the window.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--check", "a.qnz"}, {"--version"}}) {
    const TProgramRun run = Run(args, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.ExitStatus, 0) << args[0];
    EXPECT_NE(run.Out, "") << args[0];
  }
}

TEST_F(ConsoleCommandsTest, BatchJobPrintsTwentyWarningsThenTheCommandThatListsThemAll) {
  std::vector<std::string> lines = {"QUENZ1", "Tolvane 1.20", "<Objects>"};
  for (int i = 0; i < 25; ++i) lines.push_back(std::to_string(70000 + i) + "->1");
  lines.push_back("<END>");
  WriteFile(Path("many rules.qnz"), SettingsText(lines));
  WriteFile(Path("in.map"), testing::SmallMapBytes());
  const TProgramRun run = Run({"/s", "many rules.qnz", "in.map", "out.map"});
  EXPECT_EQ(run.ExitStatus, 0);
  const std::vector<std::string> err = Lines(run.Err);
  ASSERT_EQ(err.size(), 21u) << run.Err;
  EXPECT_EQ(err[0],
            "many rules.qnz:4: warning: objects rule \"70000->1\" never matches: 70000 is outside "
            "the objects' numbers, 0 to 65535");
  EXPECT_EQ(err[20],
            "furcadia-tolvane: 5 more warnings; \"furcadia-tolvane --check 'many rules.qnz'\" "
            "lists them all");
  EXPECT_TRUE(std::filesystem::exists(Path("out.map")));
}

}  // namespace
}  // namespace tolvane
