// Times whole processing runs on large generated maps next to copying the same bytes (read, write
// to a new file, flush to disk and rename, as the program saves), and prints the ratios against
// the targets. Every run and every copy is a fresh child process, so that its peak memory is its
// own; inputs go to a temporary folder that is removed at the end.
//   tolvane_bench [--quick] [--reps N] [--dir PARENT]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "app/ConsoleFrontEnd.h"
#include "base/FileIO.h"
#include "map/FurcUtils2.h"
#include "run/ProcessMap.h"
#include "run/RenumberPass.h"
#include "run/RenumberRules.h"
#include "settings/SettingsFile.h"

using namespace tolvane;
namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// ---- Child processes: one run or one copy, printing the seconds it took.

std::string Optional(const char* arg) {
  return std::string(arg) == "-" ? std::string() : arg;
}

int ChildRun(char** args) {
  const TRuleLists lists = bench::MakeRuleLists(std::atoi(args[0]));
  const TRunRequest request{args[1], args[2], Optional(args[3]), Optional(args[4]), true};
  const TClock::time_point start = TClock::now();
  SaveLogs(ProcessMap(lists, request), request);
  std::printf("%.6f\n", SecondsSince(start));
  return 0;
}

// A silent batch job without logs as the command line makes it: the settings file read into the
// lists, then the run.
int ChildJob(char** args) {
  const TClock::time_point start = TClock::now();
  TRuleLists lists;
  ReadSettingsFile(args[0], lists);
  ProcessMap(lists, {args[1], args[2], "", "", true});
  std::printf("%.6f\n", SecondsSince(start));
  return 0;
}

// A settings file read into the lists, and with "tables" turned into the run's rule tables (the
// lookups of the pass) as a run turns them.
int ChildSettings(char** args) {
  const TClock::time_point start = TClock::now();
  TRuleLists lists;
  ReadSettingsFile(args[0], lists);
  if (std::string(args[1]) == "tables") TRenumberPass pass(lists);
  std::printf("%.6f\n", SecondsSince(start));
  return 0;
}

// Only the per-cell pass of a run, without logs: the part that must not grow with the rules.
int ChildPass(char** args) {
  const TRuleTables tables = BuildRuleTables(bench::MakeRuleLists(std::atoi(args[0])));
  TRenumberPass pass(tables);
  TFurcMapReader map;
  map.LoadFromFile(args[1]);
  const TClock::time_point start = TClock::now();
  pass.Run(map, nullptr);
  std::printf("%.6f\n", SecondsSince(start));
  return 0;
}

// A console command line as the program runs it without a display (a batch job over one map or
// over folders, a console command), its standard output and standard error written to /dev/null.
int ChildConsole(int count, char** args) {
  const std::vector<std::string> arguments(args, args + count);
  // What a console command prints (and a batch job's warnings) is not what is timed.
  std::ofstream out("/dev/null");
  std::ofstream err("/dev/null");
  const TClock::time_point start = TClock::now();
  const int status = RunConsole(arguments, out, err);
  std::printf("%.6f\n", SecondsSince(start));
  return status;
}

void CopyFile(const std::string& from, const std::string& to) {
  TFileReader reader(from);
  TAtomicFileWriter writer(to);
  std::vector<char> block(1 << 20);
  while (const std::size_t got = reader.Read(block.data(), block.size())) {
    writer.Write(block.data(), got);
  }
  writer.Commit();
}

int ChildCopy(int count, char** args) {
  const TClock::time_point start = TClock::now();
  for (int i = 0; i + 1 < count; i += 2) CopyFile(args[i], args[i + 1]);
  std::printf("%.6f\n", SecondsSince(start));
  return 0;
}

// ---- The parent: spawning children and collecting their figures.

struct TMeasure {
  double Seconds = 0;  // as the child timed its work
  double PeakMiB = 0;
  double ProcessorSeconds = 0;  // user and system time of the whole process
  double ProcessSeconds = 0;    // the whole process, from its start to its end
};

TMeasure Spawn(const std::vector<std::string>& args) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const TClock::time_point start = TClock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(channel[1], STDOUT_FILENO);
    close(channel[0]);
    close(channel[1]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(channel[1]);
  std::string output;
  char buffer[256];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, got);
  close(channel[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double processSeconds = SecondsSince(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("child failed: " + args[1] + " " + (args.size() > 2 ? args[2] : ""));
  }
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return TMeasure{std::stod(output), static_cast<double>(usage.ru_maxrss) / 1024.0,
                  seconds(usage.ru_utime) + seconds(usage.ru_stime), processSeconds};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Min(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

double MiB(const std::string& file) {
  return static_cast<double>(fs::file_size(file)) / 1048576.0;
}

// The temporary folder of one benchmark, removed with its content at the end.
class TBenchFolder {
 public:
  explicit TBenchFolder(const std::string& parent) {
    std::string pattern = parent + "/tolvane-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
  }
  ~TBenchFolder() {
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
  }
  std::string operator/(const std::string& name) const { return (FPath / name).string(); }

 private:
  fs::path FPath;
};

struct TOptions {
  bool Quick = false;
  bool DragonSpeakOnly = false;  // only the DragonSpeak script's figures
  int Reps = 3;
  std::string Parent = "/tmp";
  bool NewFolderOnly = false;  // only the small maps into a new folder
};

// Timings of one kind of child over the repetitions.
struct TSeries {
  std::vector<double> Seconds;
  double PeakMiB = 0;
  void Add(const TMeasure& m) {
    Seconds.push_back(m.Seconds);
    PeakMiB = std::max(PeakMiB, m.PeakMiB);
  }
};

void PrintSeries(const char* name, const TSeries& series) {
  std::printf("  %-44s median %7.3f s   min %7.3f s   peak %7.1f MiB\n", name,
              Median(series.Seconds), Min(series.Seconds), series.PeakMiB);
}

// Prints the ratio of two series by their medians and by their minimums. Other work on a shared
// machine only ever adds time, so the minimums are the steadier figure; both are shown, and the
// target is judged on the medians.
bool PrintRatio(const char* name, const TSeries& top, const TSeries& bottom, double target) {
  const double median = Median(top.Seconds) / Median(bottom.Seconds);
  const double best = Min(top.Seconds) / Min(bottom.Seconds);
  const bool ok = median <= target;
  std::printf("  %-44s %6.2f (minimums %.2f)   target <= %.2f   %s\n", name, median, best, target,
              ok ? "met" : "MISSED");
  return ok;
}

// Prints the median of a series in milliseconds against a limit in seconds, judged on the median.
bool PrintTimeLimit(const char* name, const TSeries& series, double limit) {
  const bool ok = Median(series.Seconds) <= limit;
  std::printf("  %-44s %6.1f ms (minimum %.1f)   target <= %.0f ms   %s\n", name,
              1000 * Median(series.Seconds), 1000 * Min(series.Seconds), 1000 * limit,
              ok ? "met" : "MISSED");
  return ok;
}

void RemoveFiles(std::initializer_list<std::string> files) {
  for (const std::string& file : files) fs::remove(file);
}

// Reading settings files: the one with every rule, read and turned into rule tables against its
// time target; files of nothing but line ends at the size limit (in the quick run 4 MiB), alone
// and as one section of empty lines, against the memory target of reading a settings file.
bool BenchmarkSettings(const TOptions& options, const TBenchFolder& folder,
                       const std::string& fullRules) {
  bool ok = true;
  TSeries read;
  for (int rep = 0; rep < options.Reps; ++rep) {
    read.Add(Spawn({"tolvane_bench", "child-settings", fullRules, "tables"}));
  }
  std::printf("\nSettings files (every rule: %.2f MiB):\n", MiB(fullRules));
  ok &= PrintTimeLimit("every rule, read and made rule tables", read, 0.030);

  const std::size_t size = options.Quick ? std::size_t{4} << 20 : kMaxSettingsBytes;
  const auto memory = [&](const char* name, const std::string& file) {
    const TMeasure m = Spawn({"tolvane_bench", "child-settings", file, "lists"});
    const double limit = 4 * MiB(file) + 50e6 / 1048576.0;
    std::printf("  %-44s %6.1f MiB   target <= %.1f MiB   %s\n", name, m.PeakMiB, limit,
                m.PeakMiB <= limit ? "met" : "MISSED");
    return m.PeakMiB <= limit;
  };
  const std::string lineEnds = folder / "line-ends.qnz";
  bench::WriteLineEndsFile(lineEnds, size, false);
  ok &= memory("peak memory, line ends only", lineEnds);
  bench::WriteLineEndsFile(lineEnds, size, true);
  ok &= memory("peak memory, a section of empty lines", lineEnds);
  ok &= memory("peak memory, every rule", fullRules);
  RemoveFiles({lineEnds});
  return ok;
}

// The measure of a whole process, from its start to its end, as a user waits for it.
TMeasure Whole(TMeasure measure) {
  measure.Seconds = measure.ProcessSeconds;
  return measure;
}

// The workbench's console commands on the large map and the settings file with every rule: the
// inventory with 1,000 rules per layer against the silent batch job with the same rules, the
// check of the file with every rule against its time limit, a batch job (which checks its rules
// first and has no warning to print) against the same run without the check, and the peak memory
// of the inventory of the large map against that of a map a quarter of its size.
bool BenchmarkWorkbench(const TOptions& options, const TBenchFolder& folder, const std::string& big,
                        const std::string& fullRules) {
  const std::string self = "tolvane_bench";
  const std::string rules = folder / "rules-1000.qnz";
  // The same rules with the walls list inside the walls' numbers (0->1 to 254->255): a file the
  // check finds no warning in.
  const std::string cleanRules = folder / "rules-clean.qnz";
  const std::string out = folder / "workbench-out.map";
  const std::string other = folder / "inventory-other.map";
  WriteSettingsFile(bench::MakeRuleLists(1000), rules);
  TRuleLists clean = bench::MakeRuleLists(1000);
  clean[TLayerKind::Walls] = bench::MakeRuleLists(255)[TLayerKind::Walls];
  WriteSettingsFile(clean, cleanRules);
  // A map of a quarter of the size that holds nearly every number too (the inventory's lines are
  // the numbers that occur, not the places), so that the two inventories have as many lines.
  bench::TMapShape otherShape;
  otherShape.Width = options.Quick ? 500 : 2000;
  otherShape.Height = otherShape.Width;
  bench::WriteBenchMap(other, otherShape);
  TSeries inventory, silentJob, check, checkedJob, uncheckedJob, otherInventory;
  for (int rep = 0; rep < options.Reps; ++rep) {
    inventory.Add(Whole(Spawn({self, "child-console", "--inventory", "--rules", rules, big})));
    silentJob.Add(Whole(Spawn({self, "child-console", "/s", rules, big, out})));
    RemoveFiles({out});
    check.Add(Whole(Spawn({self, "child-console", "--check", fullRules})));
    checkedJob.Add(Spawn({self, "child-console", "/s", cleanRules, big, out}));
    RemoveFiles({out});
    uncheckedJob.Add(Spawn({self, "child-job", cleanRules, big, out}));
    RemoveFiles({out});
    otherInventory.Add(Spawn({self, "child-console", "--inventory", "--rules", rules, other}));
  }
  std::printf("\nThe workbench (whole processes, the map of %.1f MiB, 1,000 rules per layer):\n",
              MiB(big));
  PrintSeries("silent batch job", silentJob);
  PrintSeries("inventory with the rules", inventory);
  bool ok = PrintRatio("inventory / silent batch job", inventory, silentJob, 1.2);
  ok &= PrintTimeLimit("check of the settings file with every rule", check, 0.1);
  PrintSeries("batch job (rules checked, no warning)", checkedJob);
  PrintSeries("the same run without the check", uncheckedJob);
  ok &= PrintRatio("checked job / unchecked job", checkedJob, uncheckedJob, 1.05);
  const double flatLimit = otherInventory.PeakMiB + 2;
  std::printf("  %-44s %6.1f MiB (a quarter of the map: %.1f MiB)   target <= %.1f MiB   %s\n",
              "peak memory, inventory", inventory.PeakMiB, otherInventory.PeakMiB, flatLimit,
              inventory.PeakMiB <= flatLimit ? "met" : "MISSED");
  ok &= inventory.PeakMiB <= flatLimit;
  RemoveFiles({rules, cleanRules, other});
  return ok;
}

// A dream folder of maps of real sizes (the maps of ../shared/real-maps over and over, where it
// is found; generated maps of 40 to 170 KB otherwise), renumbered with 1,000 rules per layer
// into another folder by one job, against a loop of one batch job per map (a process each, as
// a shell loop runs them) and against copying the folder the way the program writes.
bool BenchmarkFolder(const TOptions& options, const TBenchFolder& folder) {
  const int mapCount = options.Quick ? 40 : 200;
  const std::string dream = folder / "dream";
  const std::string renumbered = folder / "new";
  const std::string copied = folder / "copied";
  for (const std::string& made : {dream, renumbered, copied}) fs::create_directory(made);
  std::vector<fs::path> real;
  const fs::path realMaps = fs::path(TOLVANE_SOURCE_DIR) / ".." / "shared" / "real-maps";
  if (fs::is_directory(realMaps)) {
    for (const auto& entry : fs::directory_iterator(realMaps)) {
      if (entry.path().extension() == ".map") real.push_back(entry.path());
    }
    std::sort(real.begin(), real.end());
  }
  std::vector<std::string> names;
  for (int i = 0; i < mapCount; ++i) {
    names.push_back("map" + std::to_string(1000 + i) + ".map");
    const std::string path = dream + "/" + names.back();
    if (!real.empty()) {
      fs::copy_file(real[static_cast<std::size_t>(i) % real.size()], path);
    } else {
      bench::TMapShape shape;
      shape.Width = 100 + (i * 37) % 200;
      shape.Height = 100;
      shape.Seed = static_cast<std::uint32_t>(i + 1);
      bench::WriteBenchMap(path, shape);
    }
  }
  const std::string rules = folder / "rules.qnz";
  WriteSettingsFile(bench::MakeRuleLists(1000), rules);

  TSeries job, loop, copy;
  std::vector<double> jobCpu, loopCpu;
  for (int rep = 0; rep < options.Reps; ++rep) {
    const TMeasure m = Spawn({"tolvane_bench", "child-console", "/s", rules, dream, renumbered});
    job.Add(m);
    jobCpu.push_back(m.ProcessorSeconds);
    TMeasure each;
    for (const std::string& name : names) {
      const TMeasure one = Spawn({"tolvane_bench", "child-console", "/s", rules, dream + "/" + name,
                                  renumbered + "/" + name});
      each.Seconds += one.Seconds;
      each.ProcessorSeconds += one.ProcessorSeconds;
      each.PeakMiB = std::max(each.PeakMiB, one.PeakMiB);
    }
    loop.Add(each);
    loopCpu.push_back(each.ProcessorSeconds);
    std::vector<std::string> args = {"tolvane_bench", "child-copy"};
    for (const std::string& name : names) {
      args.push_back(dream + "/" + name);
      args.push_back(copied + "/" + name);
    }
    copy.Add(Spawn(args));
  }
  std::printf("\nA folder of %d maps (%s), 1,000 rules per layer, into another folder:\n", mapCount,
              real.empty() ? "generated" : "real maps");
  PrintSeries("copy of the folder", copy);
  PrintSeries("one job over the folder", job);
  PrintSeries("a job per map (inside the processes)", loop);
  std::printf("  %-44s median %7.3f s   min %7.3f s\n", "processor time, one job", Median(jobCpu),
              Min(jobCpu));
  std::printf("  %-44s median %7.3f s   min %7.3f s\n", "processor time, a job per map",
              Median(loopCpu), Min(loopCpu));
  const double cpuRatio = Median(loopCpu) / Median(jobCpu);
  const bool cpuOk = cpuRatio >= 5;
  std::printf("  %-44s %6.2f (minimums %.2f)   target >= 5.00   %s\n",
              "processor time: jobs per map / one job", cpuRatio, Min(loopCpu) / Min(jobCpu),
              cpuOk ? "met" : "MISSED");
  const bool wallOk = PrintRatio("one job / copy of the folder", job, copy, 1.5);
  return cpuOk && wallOk;
}

// Many small maps into a new output folder: the job's time must grow with the number of maps,
// not with its square (each map written once looked through the whole output folder for what
// killed runs left). 10,000 maps against ten times 1,000 (1,000 against ten times 100 in the
// quick run), each job into a folder of its own made empty for it.
bool BenchmarkNewFolder(const TOptions& options, const TBenchFolder& folder) {
  const int fewCount = options.Quick ? 100 : 1000;
  const int manyCount = 10 * fewCount;
  const std::string few = folder / "small-few";
  const std::string many = folder / "small-many";
  for (const std::string& made : {few, many}) fs::create_directory(made);
  bench::TMapShape shape;
  shape.Width = 8;
  shape.Height = 8;
  const std::string first = many + "/small0.map";
  bench::WriteBenchMap(first, shape);
  for (int i = 0; i < manyCount; ++i) {
    const std::string name = "/small" + std::to_string(i) + ".map";
    if (i > 0) fs::copy_file(first, many + name);
    if (i < fewCount) fs::copy_file(first, few + name);
  }
  const std::string rules = folder / "small-rules.qnz";
  WriteSettingsFile(bench::MakeRuleLists(1000), rules);
  TSeries fewJob, manyJob;
  for (int rep = 0; rep < options.Reps; ++rep) {
    for (auto [input, series] : {std::pair{few, &fewJob}, std::pair{many, &manyJob}}) {
      const std::string output = input + "-out";
      fs::remove_all(output);
      fs::create_directory(output);
      series->Add(Spawn({"tolvane_bench", "child-console", "/s", rules, input, output}));
    }
  }
  for (const std::string& output : {few + "-out", many + "-out"}) fs::remove_all(output);
  // Ten times the smaller job's time, as a series of its own.
  TSeries tenFew = fewJob;
  for (double& seconds : tenFew.Seconds) seconds *= 10;
  std::printf("\nSmall maps (8 x 8), 1,000 rules per layer, into a new folder:\n");
  PrintSeries((std::to_string(fewCount) + " maps").c_str(), fewJob);
  PrintSeries((std::to_string(manyCount) + " maps").c_str(), manyJob);
  return PrintRatio(
      (std::to_string(manyCount) + " maps / ten times " + std::to_string(fewCount)).c_str(),
      manyJob, tenFew, 1.5);
}

// A DragonSpeak script of 10 MB (1 MB with --quick) made from the catalogue in the default
// dreams' mix of statements, renumbered by "--dragonspeak" with every floor, object and effect
// number it names moved up by 30000 (the command as the program runs it, from reading the
// settings file to the new script flushed in place, its report dropped), against a flushed copy
// of the script; and its peak memory above that of the same command on a script of a few
// statements.
bool BenchmarkDragonSpeak(const TOptions& options, const TBenchFolder& folder) {
  const std::string self = "tolvane_bench";
  const std::string script = folder / "dream.ds";
  const std::string small = folder / "small.ds";
  const std::string rules = folder / "script-rules.qnz";
  const std::string out = folder / "new.ds";
  const std::string copy = folder / "copy.ds";
  bench::WriteBenchScript(script, options.Quick ? std::size_t{1} << 20 : 10000000);
  bench::WriteBenchScript(small, 1000);
  WriteSettingsFile(bench::MakeScriptRuleLists(), rules);
  TSeries rewrite, copyScript, smallRewrite;
  for (int rep = 0; rep < options.Reps; ++rep) {
    copyScript.Add(Spawn({self, "child-copy", script, copy}));
    RemoveFiles({copy});
    rewrite.Add(Spawn({self, "child-console", "--dragonspeak", rules, script, out}));
    RemoveFiles({out});
    smallRewrite.Add(Spawn({self, "child-console", "--dragonspeak", rules, small, out}));
    RemoveFiles({out});
  }
  std::printf("\nA DragonSpeak script of %.1f MiB, every floor, object and effect renumbered:\n",
              MiB(script));
  PrintSeries("copy of the script", copyScript);
  PrintSeries("--dragonspeak rewrite", rewrite);
  bool ok = PrintRatio("rewrite / copy", rewrite, copyScript, 3.0);
  const double above = rewrite.PeakMiB - smallRewrite.PeakMiB;
  const double limit = 4 * MiB(script);
  std::printf("  %-44s %6.1f MiB (%.1f - %.1f)   target <= %.1f MiB   %s\n",
              "peak memory above a small script's", above, rewrite.PeakMiB, smallRewrite.PeakMiB,
              limit, above <= limit ? "met" : "MISSED");
  ok &= above <= limit;
  RemoveFiles({script, small, rules});
  return ok;
}

bool Benchmark(const TOptions& options) {
  TBenchFolder folder(options.Parent);
  if (options.NewFolderOnly) return BenchmarkNewFolder(options, folder);
  if (options.DragonSpeakOnly) return BenchmarkDragonSpeak(options, folder);
  const std::string self = "tolvane_bench";
  const int bigSide = options.Quick ? 1000 : 4000;
  const int smallSide = options.Quick ? 300 : 1000;
  bool ok = true;

  // Large map, mostly matching 1,000 rules; runs without logs against a copy of the map.
  const std::string big = folder / "big.map";
  const std::string out = folder / "out.map";
  const std::string copy = folder / "copy.map";
  bench::TMapShape bigShape;
  bigShape.Width = bigSide;
  bigShape.Height = bigSide;
  std::printf("Generating %d x %d map...\n", bigSide, bigSide);
  bench::WriteBenchMap(big, bigShape);
  std::printf("Map: %.1f MiB; %d repetitions, medians compared.\n\n", MiB(big), options.Reps);
  const std::string bigLog = folder / "big-log.txt";
  // Settings files with every rule a list can hold and with one rule per list.
  const std::string fullRules = folder / "full.qnz";
  const std::string oneRule = folder / "one.qnz";
  WriteSettingsFile(bench::MakeFullRuleLists(), fullRules);
  WriteSettingsFile(bench::MakeRuleLists(1), oneRule);
  TSeries copyBig, run1000, run65536, run1, runSummary, pass65536, pass1, jobFull, jobOne;
  for (int rep = 0; rep < options.Reps; ++rep) {
    jobFull.Add(Spawn({self, "child-job", fullRules, big, out}));
    RemoveFiles({out});
    jobOne.Add(Spawn({self, "child-job", oneRule, big, out}));
    RemoveFiles({out});
    copyBig.Add(Spawn({self, "child-copy", big, copy}));
    RemoveFiles({copy});
    run1000.Add(Spawn({self, "child-run", "1000", big, out, "-", "-"}));
    RemoveFiles({out});
    run65536.Add(Spawn({self, "child-run", "65536", big, out, "-", "-"}));
    RemoveFiles({out});
    run1.Add(Spawn({self, "child-run", "1", big, out, "-", "-"}));
    RemoveFiles({out});
    runSummary.Add(Spawn({self, "child-run", "1000", big, out, bigLog, "-"}));
    RemoveFiles({out, bigLog});
    pass65536.Add(Spawn({self, "child-pass", "65536", big}));
    pass1.Add(Spawn({self, "child-pass", "1", big}));
  }
  std::printf("%d x %d map, no logs:\n", bigSide, bigSide);
  PrintSeries("copy of the map", copyBig);
  PrintSeries("run, 1,000 rules per layer", run1000);
  PrintSeries("run, 65,536 rules per layer", run65536);
  PrintSeries("run, 1 rule per layer", run1);
  ok &= PrintRatio("run (1,000 rules) / copy", run1000, copyBig, 1.5);
  ok &= PrintRatio("run (65,536 rules) / run (1 rule)", run65536, run1, 1.1);
  // A run that saves its summary counts every change; shown beside the target, not judged.
  PrintSeries("(run, 1,000 rules, summary log)", runSummary);
  std::printf("  %-44s %6.2f (minimums %.2f)\n", "(run with summary log / copy)",
              Median(runSummary.Seconds) / Median(copyBig.Seconds),
              Min(runSummary.Seconds) / Min(copyBig.Seconds));
  PrintSeries("(pass alone, 65,536 rules per layer)", pass65536);
  PrintSeries("(pass alone, 1 rule per layer)", pass1);
  std::printf("  %-44s %6.2f (minimums %.2f)\n", "(pass alone: 65,536 rules / 1 rule)",
              Median(pass65536.Seconds) / Median(pass1.Seconds),
              Min(pass65536.Seconds) / Min(pass1.Seconds));
  PrintSeries("job, settings file with every rule", jobFull);
  PrintSeries("job, settings file with one rule per list", jobOne);
  ok &= PrintRatio("job (every rule) / job (1 rule per list)", jobFull, jobOne, 1.1);
  const double memoryLimit = 1.3 * MiB(big) + 30;
  std::printf("  %-44s %6.1f MiB   target <= %.1f MiB   %s\n\n", "peak memory, run (1,000 rules)",
              run1000.PeakMiB, memoryLimit, run1000.PeakMiB <= memoryLimit ? "met" : "MISSED");
  ok &= run1000.PeakMiB <= memoryLimit;
  ok &= BenchmarkWorkbench(options, folder, big, fullRules);
  RemoveFiles({big});

  // Smaller map in which every cell changes; runs with both logs against copying the map and the
  // two log files it produces.
  const std::string small = folder / "small.map";
  const std::string log = folder / "log.txt";
  const std::string detail = folder / "detail.txt";
  bench::TMapShape smallShape;
  smallShape.Width = smallSide;
  smallShape.Height = smallSide;
  smallShape.MatchPercent = 100;
  bench::WriteBenchMap(small, smallShape);
  Spawn({self, "child-run", "1000", small, out, log, detail});  // makes the logs to copy
  const std::string keptLog = folder / "kept-log.txt";
  const std::string keptDetail = folder / "kept-detail.txt";
  fs::rename(log, keptLog);
  fs::rename(detail, keptDetail);
  RemoveFiles({out});
  TSeries copySmall, runLogs;
  for (int rep = 0; rep < options.Reps; ++rep) {
    copySmall.Add(Spawn({self, "child-copy", small, copy, keptDetail, detail, keptLog, log}));
    RemoveFiles({copy, detail, log});
    runLogs.Add(Spawn({self, "child-run", "1000", small, out, log, detail}));
    RemoveFiles({out, detail, log});
  }
  std::printf("%d x %d map, every cell changes, both logs (map %.1f MiB, detailed log %.1f MiB):\n",
              smallSide, smallSide, MiB(small), MiB(keptDetail));
  PrintSeries("copy of the map and both logs", copySmall);
  PrintSeries("run with both logs", runLogs);
  ok &= PrintRatio("run / copy", runLogs, copySmall, 2.0);
  ok &= BenchmarkSettings(options, folder, fullRules);
  ok &= BenchmarkFolder(options, folder);
  ok &= BenchmarkNewFolder(options, folder);
  ok &= BenchmarkDragonSpeak(options, folder);
  return ok;
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      options.Quick = true;
    } else if (arg == "--dragonspeak") {
      options.DragonSpeakOnly = true;
    } else if (arg == "--reps" && i + 1 < argc) {
      options.Reps = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--dir" && i + 1 < argc) {
      options.Parent = argv[++i];
    } else if (arg == "--new-folder-only") {
      options.NewFolderOnly = true;
    } else {
      throw std::runtime_error(
          "usage: tolvane_bench [--quick] [--dragonspeak] [--new-folder-only] [--reps N] "
          "[--dir PARENT]");
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "child-run" && argc == 7) return ChildRun(argv + 2);
    if (mode == "child-pass" && argc == 4) return ChildPass(argv + 2);
    if (mode == "child-job" && argc == 5) return ChildJob(argv + 2);
    if (mode == "child-settings" && argc == 4) return ChildSettings(argv + 2);
    if (mode == "child-copy" && argc >= 4) return ChildCopy(argc - 2, argv + 2);
    if (mode == "child-console") return ChildConsole(argc - 2, argv + 2);
    return Benchmark(ParseOptions(argc, argv)) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
