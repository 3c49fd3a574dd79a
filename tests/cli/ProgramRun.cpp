// fork and exec of the program under test.
#include "ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "testing/TempFolder.h"

// The process environment, declared here so the child's list can be built from the test's own
// variables.
extern char** environ;

namespace tolvane::testing {

namespace {

// The test's environment without the variables that would let Qt open a window.
std::vector<std::string> EnvironmentWithoutDisplay() {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The name is the text before the first '=', so "DISPLAY=:0" gives "DISPLAY". An entry with no
    // '=' makes find return npos, and the whole entry counts as the name.
    const std::string name = text.substr(0, text.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM") {
      env.push_back(text);
    }
  }
  return env;
}

// Returns pointers into texts followed by the nullptr that execve needs to mark the end. They stay
// valid only while texts lives and is not resized, so nothing may be appended to texts after this
// call.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workDir, const std::string& scratchDir,
                       const std::vector<std::string>& extraEnv) {
  // Argument 0 is the program path itself, and args follow it.
  std::vector<std::string> argvTexts = {program};
  argvTexts.insert(argvTexts.end(), args.begin(), args.end());
  std::vector<std::string> envTexts = EnvironmentWithoutDisplay();
  // Entries from extraEnv come after the filtered ones. A name already present gets a second
  // entry; the first one is not replaced.
  envTexts.insert(envTexts.end(), extraEnv.begin(), extraEnv.end());
  // The argument, environment and file names are all built before fork, so the child only opens
  // files, duplicates descriptors and calls exec.
  std::vector<char*> argv = PointersTo(argvTexts);
  std::vector<char*> envp = PointersTo(envTexts);
  const std::string outName = scratchDir + "/stdout.txt";
  const std::string errName = scratchDir + "/stderr.txt";

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Child: only async-signal-safe calls until exec.
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Any failed step ends the child with 127, the same status a failed execve gives, so the
    // caller sees ExitStatus 127.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(workDir.c_str()) != 0) {
      // _exit instead of exit, so the child runs none of the parent's atexit handlers and flushes
      // none of the stdio buffers it copied.
      _exit(127);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  // The wait is retried after EINTR, so a signal that arrives during the wait does not leave the
  // child unreaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  TProgramRun run;
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The files are read only after waitpid, once the child has ended and cannot write any more.
  run.Out = ReadFile(outName);
  run.Err = ReadFile(errName);
  return run;
}

std::pair<TProgramRun, TProgramRun> RunTogether(const std::string& program,
                                                const std::string& workDir,
                                                const std::vector<std::string>& first,
                                                const std::vector<std::string>& second) {
  // Each run gets its own scratch folder, so the two children never share stdout.txt or
  // stderr.txt, while both work in workDir.
  TTempFolder scratch[2];
  TProgramRun runs[2];
  // The lambda captures by reference, so runs and scratch must outlive the thread; the join below
  // happens before either goes out of scope.
  std::thread other(
      [&] { runs[1] = RunProgram(program, second, workDir, scratch[1].Path().string()); });
  runs[0] = RunProgram(program, first, workDir, scratch[0].Path().string());
  other.join();
  return {runs[0], runs[1]};
}

// The busy text may stand anywhere in standard error, so other lines around it still count.
bool FailedAsBusy(const TProgramRun& run) {
  return run.ExitStatus == 1 && run.Out.empty() &&
         run.Err.find("another run of the program has kept it busy") != std::string::npos;
}

}  // namespace tolvane::testing
