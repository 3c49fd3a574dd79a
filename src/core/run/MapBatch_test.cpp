// Jobs over several maps on real files: each map as a run of it alone gives it, maps in place
// left alone where nothing changes, failures told without stopping the job, and which files of a
// folder are maps.
#include "run/MapBatch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "run/ProcessMap.h"
#include "testing/SmallMap.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::ReadFile;
using testing::SmallMapBytes;
using testing::TTempFolder;
using testing::WriteFile;
using TLines = std::vector<std::string>;
namespace fs = std::filesystem;

// The header of the maps below: 2 x 1 cells.
const std::string kHeader = "MAP V1.0\nwidth=2\nheight=1\nBODY\n";

// A map with floors, objects and walls only: objects 7 and 8, nothing a rule below changes.
std::string ThreeLayerMapBytes() {
  return kHeader + std::string("\x01\x00\x03\x00", 4) + std::string("\x07\x00\x08\x00", 4) +
         std::string("\x06\x00\x00\x00", 4);
}

// Objects 5->9 and 8->8 (matches, changes nothing), floors 2->4, walls 6->262 (writes 6).
TRuleLists Rules() {
  TRuleLists lists;
  lists[TLayerKind::Objects] = {"5->9", "8->8"};
  lists[TLayerKind::Floors] = {"2->4"};
  lists[TLayerKind::Walls] = {"6->262"};
  return lists;
}

std::string FailureText(const std::exception& e) {
  return std::string("failed: ") + e.what();
}

// What a run of one map alone gives: its output bytes and both logs.
struct TSingleRun {
  std::string Bytes;
  TLines Summary;
  TLines Details;
};

TSingleRun RunAlone(const TRuleLists& lists, const std::string& input, const std::string& output) {
  TSingleRun run;
  const TRunResult result = ProcessMap(lists, TRunRequest{input, output, "", "", false});
  run.Summary = result.Summary;
  run.Details = result.DetailedLog.Lines();
  run.Bytes = ReadFile(output);
  return run;
}

class MapBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(fs::u8path(FFolder / "in"));
    fs::create_directory(fs::u8path(FFolder / "out"));
  }
  std::string In(const std::string& name) { return FFolder / ("in/" + name); }
  std::string Out(const std::string& name) { return FFolder / ("out/" + name); }

  TTempFolder FFolder;
};

TEST_F(MapBatchTest, EachMapComesOutAsARunOfItAloneGivesIt) {
  std::string other = SmallMapBytes();
  other[testing::SmallMapObjectOffset()] = 2;  // an object that no rule names
  WriteFile(In("a.map"), SmallMapBytes());
  WriteFile(In("b.map"), ThreeLayerMapBytes());
  WriteFile(In("c.map"), other);
  const std::vector<TMapJob> jobs = FolderMapJobs(FFolder / "in", FFolder / "out");
  ASSERT_EQ(jobs.size(), 3u);

  for (const TMapBatchLogs logs : {TMapBatchLogs{true, true}, TMapBatchLogs{false, false}}) {
    const TMapBatchResult result = RunMapBatch(Rules(), jobs, logs, FailureText);
    EXPECT_EQ(result.FailedCount, 0u);
    TLines summary;
    TLines details;
    for (const TMapJob& job : jobs) {
      const TSingleRun alone = RunAlone(Rules(), job.InputFile, FFolder / "alone.map");
      EXPECT_EQ(ReadFile(job.OutputFile), alone.Bytes) << job.Name;
      // The summary names the files of the job, not those of the run alone.
      summary.push_back(job.Name);
      for (std::string line : alone.Summary) {
        if (line == "Output: " + FFolder / "alone.map") line = "Output: " + job.OutputFile;
        summary.push_back(line);
      }
      summary.push_back("");
      details.push_back(job.Name);
      details.insert(details.end(), alone.Details.begin(), alone.Details.end());
    }
    EXPECT_EQ(result.Summary.Lines(), logs.Summary ? summary : TLines{});
    EXPECT_EQ(result.Details.Lines(), logs.Details ? details : TLines{});
  }
}

TEST_F(MapBatchTest, InPlaceAMapThatNoRuleChangesKeepsItsBytesAndTime) {
  WriteFile(In("changed.map"), SmallMapBytes());
  WriteFile(In("three.map"), ThreeLayerMapBytes());
  for (const char* name : {"changed.map", "three.map"}) {
    fs::last_write_time(fs::u8path(In(name)),
                        fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  // The time as the file system keeps it (to 100 ns on Windows).
  const fs::file_time_type past = fs::last_write_time(fs::u8path(In("three.map")));
  const TSingleRun changed = RunAlone(Rules(), In("changed.map"), FFolder / "alone.map");

  for (const TMapBatchLogs logs : {TMapBatchLogs{true, true}, TMapBatchLogs{true, false}}) {
    const TMapBatchResult result =
        RunMapBatch(Rules(), FolderMapJobs(FFolder / "in", FFolder / "in"), logs, FailureText);
    EXPECT_EQ(result.FailedCount, 0u);
    // Its 8->8 and 6->262 matched and are counted, but wrote what was there.
    EXPECT_EQ(ReadFile(In("three.map")), ThreeLayerMapBytes());
    EXPECT_EQ(fs::last_write_time(fs::u8path(In("three.map"))), past);
    const TLines summary = result.Summary.Lines();
    EXPECT_NE(std::find(summary.begin(), summary.end(), "8->8=1"), summary.end());
  }
  EXPECT_EQ(ReadFile(In("changed.map")), changed.Bytes);
  EXPECT_NE(fs::last_write_time(fs::u8path(In("changed.map"))), past);
  // Into another folder every map is written, so that the folder is complete.
  RunMapBatch(Rules(), FolderMapJobs(FFolder / "in", FFolder / "out"), {}, FailureText);
  EXPECT_EQ(ReadFile(Out("three.map")),
            RunAlone(Rules(), In("three.map"), FFolder / "t.map").Bytes);
}

TEST_F(MapBatchTest, AMapThatFailsIsToldAndTheOthersAreStillDone) {
  WriteFile(In("1.map"), SmallMapBytes());
  WriteFile(In("2.map"), "no map at all");
  WriteFile(In("3.map"), SmallMapBytes());
  const TMapBatchResult result =
      RunMapBatch(Rules(), FolderMapJobs(FFolder / "in", FFolder / "out"), {}, FailureText);
  EXPECT_EQ(result.FailedCount, 1u);
  EXPECT_TRUE(fs::exists(fs::u8path(Out("1.map"))));
  EXPECT_FALSE(fs::exists(fs::u8path(Out("2.map"))));
  EXPECT_EQ(ReadFile(Out("3.map")), ReadFile(Out("1.map")));
  const TLines summary = result.Summary.Lines();
  const auto second = std::find(summary.begin(), summary.end(), "2.map");
  ASSERT_NE(second, summary.end());
  EXPECT_EQ(second[1].rfind("failed: ", 0), 0u) << second[1];
  EXPECT_EQ(second[2], "");
  EXPECT_EQ(second[3], "3.map");
  EXPECT_EQ(result.Details.Lines()[1], "==Furcadia Tolvane Detailed Log==");
}

// A map whose output is another map of the job (a link, or a second name of one file) once
// wrote over a map the job had still to read, exit 0: in/b.map came out renumbered twice. Such a
// map now fails unwritten, naming the other map, and the job goes on with the others.
TEST_F(MapBatchTest, AnOutputThatIsAnotherMapOfTheJobFailsAndDestroysNothing) {
  struct TLink {
    std::string Name;  // "in/..." or "out/..."
    std::string Target;
    bool Hard;
  };
  struct TCase {
    const char* Name;
    std::vector<TLink> Links;
    bool InPlace;
    // The maps that fail, each with what its output is besides.
    std::vector<std::pair<std::string, std::string>> Failed;
  };
  const std::vector<TCase> cases = {
      {"OutputLinkToALaterInput",
       {{"out/a.map", "../in/b.map", false}},
       false,
       {{"a.map", "the input map of \"b.map\""}}},
      {"OutputLinkToAnEarlierInput",
       {{"out/b.map", "../in/a.map", false}},
       false,
       {{"b.map", "the input map of \"a.map\""}}},
      {"TwoOutputLinksToOneNewFile",
       {{"out/a.map", "c.bin", false}, {"out/b.map", "c.bin", false}},
       false,
       {{"b.map", "the output map of \"a.map\""}}},
      // Either name renumbered in place would change the other map's input.
      {"InPlaceTwoNamesOfOneMap",
       {{"in/c.map", "b.map", true}},
       true,
       {{"b.map", "the input map of \"c.map\""}, {"c.map", "the input map of \"b.map\""}}},
  };
  std::vector<std::string> unmade;  // the cases whose links this system does not make
  for (const TCase& c : cases) {
    TTempFolder folder;
    const auto path = [&](const std::string& name) { return folder / name; };
    fs::create_directory(fs::u8path(path("in")));
    fs::create_directory(fs::u8path(path("out")));
    WriteFile(path("in/a.map"), SmallMapBytes());
    WriteFile(path("in/b.map"), ThreeLayerMapBytes());
    const std::string b = ReadFile(path("in/b.map"));
    std::error_code linkError;
    for (const TLink& link : c.Links) {
      if (link.Hard) {
        fs::create_hard_link(fs::u8path(path("in/" + link.Target)), fs::u8path(path(link.Name)),
                             linkError);
      } else {
        fs::create_symlink(fs::u8path(link.Target), fs::u8path(path(link.Name)), linkError);
      }
    }
    if (linkError) {
      unmade.push_back(std::string(c.Name) + " (" + linkError.message() + ")");
      continue;
    }
    const std::string outputFolder = c.InPlace ? path("in") : path("out");
    const std::vector<TMapJob> jobs = FolderMapJobs(path("in"), outputFolder);
    const TMapBatchResult result = RunMapBatch(Rules(), jobs, {}, FailureText);
    TLines failures;
    for (const auto& [map, alsoThe] : c.Failed) {
      failures.push_back(map + ": failed: Cannot create file \"" +
                         ExpandFileName(path((c.InPlace ? "in/" : "out/") + map)) +
                         "\". It is also " + alsoThe);
    }
    EXPECT_EQ(result.Failures, failures) << c.Name;
    EXPECT_EQ(result.FailedCount, failures.size()) << c.Name;
    EXPECT_EQ(ReadFile(path("in/b.map")), b) << c.Name;
    if (!c.InPlace) {
      EXPECT_EQ(ReadFile(path("in/a.map")), SmallMapBytes()) << c.Name;
    }
  }
  if (!unmade.empty()) {
    GTEST_SKIP() << "links not made here, the other cases passed: "
                 << ::testing::PrintToString(unmade);
  }
}

// A name made a link to another map of the job while the job runs (here as the first map is put
// in place) was once written through, in place applying the rules twice to the other map. Each
// map's writer looks again at what it is about to replace: that map fails, naming the other one.
TEST_F(MapBatchTest, ANameMadeALinkToAnotherMapWhileTheJobRunsFails) {
  struct TCase {
    const char* Name;
    bool InPlace;
    std::string Link;  // made as a.map's output is about to be put in place
    std::string Target;
    std::string AlsoThe;
  };
  const TCase cases[] = {
      {"InPlaceToTheMapDone", true, "in/b.map", "a.map", "the input map of \"a.map\""},
      {"InPlaceToAMapToDo", true, "in/b.map", "c.map", "the input map of \"c.map\""},
      {"OutputToAnEarlierInput", false, "out/b.map", "../in/a.map", "the input map of \"a.map\""},
      {"OutputToAnEarlierOutput", false, "out/b.map", "a.map", "the output map of \"a.map\""},
  };
  // Rules that change the map again when applied twice: 5 becomes 9, then 12.
  TRuleLists twice;
  twice[TLayerKind::Objects] = {"5->9", "9->12"};
  for (const TCase& c : cases) {
    TTempFolder folder;
    const auto path = [&](const std::string& name) { return folder / name; };
    fs::create_directory(fs::u8path(path("in")));
    fs::create_directory(fs::u8path(path("out")));
    for (const char* name : {"a.map", "b.map", "c.map"})
      WriteFile(path("in/") + name, SmallMapBytes());
    bool linked = false;
    std::error_code linkError;
    SetWriteStepHook([&](TWriteStep step) {
      if (step != TWriteStep::Replacing || linked) return;
      linked = true;
      fs::remove(fs::u8path(path(c.Link)));
      fs::create_symlink(fs::u8path(c.Target), fs::u8path(path(c.Link)), linkError);
    });
    const std::string outputFolder = c.InPlace ? path("in") : path("out");
    const TMapBatchResult result =
        RunMapBatch(twice, FolderMapJobs(path("in"), outputFolder), {}, FailureText);
    SetWriteStepHook(nullptr);
    if (linkError) GTEST_SKIP() << "links not made here: " << linkError.message();
    const std::string b = ExpandFileName(path(c.InPlace ? "in/b.map" : "out/b.map"));
    EXPECT_EQ(result.Failures,
              TLines{"b.map: failed: Cannot create file \"" + b + "\". It is also " + c.AlsoThe})
        << c.Name;
    // Every map renumbered once: a.map, c.map and the ones the link did not reach.
    const std::string once = ReadFile(c.InPlace ? path("in/c.map") : path("out/c.map"));
    EXPECT_NE(once, SmallMapBytes()) << c.Name;
    EXPECT_EQ(ReadFile(c.InPlace ? path("in/a.map") : path("out/a.map")), once) << c.Name;
    if (!c.InPlace) {
      EXPECT_EQ(ReadFile(path("in/a.map")), SmallMapBytes()) << c.Name;
    }
    if (c.Target == "c.map") {
      EXPECT_EQ(ReadFile(path("in/c.map")), once) << c.Name;
    }
  }
}

TEST_F(MapBatchTest, ARuleLineThatDoesNotConvertStopsTheJobBeforeAnyMap) {
  WriteFile(In("a.map"), SmallMapBytes());
  TRuleLists lists = Rules();
  lists[TLayerKind::Effects] = {"1->"};
  EXPECT_THROW(RunMapBatch(lists, FolderMapJobs(FFolder / "in", FFolder / "out"), {}, FailureText),
               EConvertError);
  EXPECT_FALSE(fs::exists(fs::u8path(Out("a.map"))));
}

TEST_F(MapBatchTest, AFolderGivesItsMapsInAnyLetterCaseInOrdinalOrderButNotItsSubfolders) {
  for (const char* name : {"b.map", "A.MAP", "c.Map", "notes.txt", "map", ".map", "x.map.bak"}) {
    WriteFile(In(name), SmallMapBytes());
  }
  fs::create_directories(fs::u8path(In("sub.map")));
  WriteFile(In("sub.map/inner.map"), SmallMapBytes());
  std::vector<TMapJob> jobs = FolderMapJobs(FFolder / "in", FFolder / "out");
  TLines names;
  for (const TMapJob& job : jobs)
    names.push_back(job.Name + (job.Skipped.empty() ? "" : " skipped"));
  EXPECT_EQ(names, (TLines{".map skipped", "A.MAP", "b.map", "c.Map"}));
  jobs.erase(jobs.begin());
  EXPECT_EQ(jobs[0].InputFile, In("A.MAP"));
  EXPECT_EQ(jobs[0].OutputFile, Out("A.MAP"));
  // Chosen maps keep their order and go into the folder under their own names.
  const std::vector<TMapJob> chosen = ChosenMapJobs({In("c.Map"), In("A.MAP")}, FFolder / "out");
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0].Name, "c.Map");
  EXPECT_EQ(chosen[1].OutputFile, Out("A.MAP"));
}

}  // namespace
}  // namespace tolvane
