// A dream folder's scripts and other files in a folder job.
#include "app/DreamFiles.h"

#include <algorithm>
#include <utility>

#include "app/BatchJobFiles.h"
#include "app/FolderJob.h"
#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/Folders.h"
#include "dragonspeak/DsRenumbering.h"

namespace tolvane {

namespace {

// The start of the names of this program's temporary files.
constexpr std::string_view kTemporaryStart = ".tolvane-";
constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

bool EndsWithNoCase(const std::string& name, std::string_view end) {
  if (name.size() <= end.size()) return false;
  return std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
                    });
}

// Why a file of the folder is not copied, or empty where it is.
std::string WhyNotCopied(const std::string& path, const std::vector<TGuardedFile>& jobFiles) {
  if (FileNameOf(path).rfind(kTemporaryStart, 0) == 0) return "a temporary file of this program";
  if (PathKindOf(path) == TPathKind::Missing) return "a link to a file that does not exist";
  if (FileIdentity(path).empty()) return "not a regular file (a FIFO or a device)";
  for (const TGuardedFile& file : jobFiles) {
    if (IsSameFile(path, file.Name)) return "it is " + file.Role;
  }
  return {};
}

void CopyFile(const std::string& from, const std::string& to) {
  TFileReader reader(from);
  TAtomicFileWriter writer(to);
  std::string block(kCopyBlock, '\0');
  while (const std::size_t got = reader.Read(block.data(), block.size()))
    writer.Write(block.data(), got);
  writer.Commit();
}

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

bool IsScriptFileName(const std::string& name) {
  return EndsWithNoCase(name, ".ds");
}

std::string ScriptRewriteSummary(const TDsRenumbering& rewritten) {
  return Plural(rewritten.RewriteCount(), "parameter", "parameters") + " rewritten, " +
         Plural(rewritten.WarningCount(true), "line", "lines") + " to check by hand";
}

TDreamFiles CheckedDreamFiles(const TParsedCommandLine& parsed, TWriteGuard& guard) {
  const std::string& inputFolder = parsed.Request.InputFile;
  const std::string& outputFolder = parsed.Request.OutputFile;
  // Into the same folder nothing is copied; a file that is its own copy by another name (a
  // link to the folder) is not copied either.
  const bool inPlace = ExpandFileName(inputFolder) == ExpandFileName(outputFolder);
  const TGuardedFile settings{parsed.SettingsFile, kSettingsFileRole};
  std::vector<TGuardedFile> logs;
  if (!parsed.Request.LogFile.empty()) logs.push_back({parsed.Request.LogFile, "the log"});
  if (!parsed.Request.DetailedLogFile.empty())
    logs.push_back({parsed.Request.DetailedLogFile, "the detailed log"});
  std::vector<TGuardedFile> jobFiles = logs;
  jobFiles.push_back(settings);

  std::vector<std::string> names = FolderFileNames(inputFolder);
  std::sort(names.begin(), names.end());
  TDreamFiles files;
  for (const std::string& name : names) {
    // A map, or an entry the maps' job skips (a file named ".map" alone: the "x" gives the
    // ending a name before it), is the maps' business.
    if (IsMapFileName(name) || EndsWithNoCase("x" + name, ".map")) continue;
    const TMapJob job{name, PathInFolder(inputFolder, name), PathInFolder(outputFolder, name), {}};
    if (IsScriptFileName(name)) {
      files.Scripts.push_back(job);
    } else if (!inPlace && !IsSameFile(job.InputFile, job.OutputFile)) {
      const std::string why = WhyNotCopied(job.InputFile, jobFiles);
      if (why.empty()) {
        files.Copies.push_back(job);
      } else {
        files.NotCopied.push_back(name + ": not copied, " + why);
      }
    }
  }
  // Each file written must not be the settings file, and no log may be it or what it is made
  // from.
  for (const std::vector<TMapJob>* jobs : {&files.Scripts, &files.Copies}) {
    for (const TMapJob& job : *jobs) {
      if (IsSameFile(job.OutputFile, settings.Name))
        throw EFCreateError(AlsoAnotherFileMessage(job.OutputFile, settings.Role));
      guard.Add(job.OutputFile, {settings});
      const std::vector<TGuardedFile> made = {{job.InputFile, "\"" + job.Name + "\""},
                                              {job.OutputFile, "\"" + job.Name + "\""}};
      for (const TGuardedFile& log : logs) {
        for (const TGuardedFile& file : made) {
          if (IsSameFile(log.Name, file.Name))
            throw EFCreateError(AlsoAnotherFileMessage(log.Name, file.Role));
        }
        guard.Add(log.Name, made);
      }
    }
  }
  return files;
}

TDreamResult RunDreamFiles(const TRuleLists& lists, const TDreamFiles& files) {
  TDreamResult result;
  if (!files.Scripts.empty()) TDsRenumbering(lists, std::string());  // every rule converts
  for (const TMapJob& script : files.Scripts) {
    result.Summary.push_back(script.Name);
    try {
      // In place, a script that no rule changes is not written.
      const TDsWrite write = IsSameFile(script.InputFile, script.OutputFile) ? TDsWrite::WhenChanged
                                                                             : TDsWrite::Always;
      const TDsRenumbering renumbering =
          RewriteDsScript(lists, script.InputFile, script.OutputFile, write);
      result.Summary.push_back(ScriptRewriteSummary(renumbering));
      if (renumbering.WarningCount(true) > 0) {
        TDreamResult::TScriptWarnings told{script.InputFile, {}};
        renumbering.ForEachLine(script.InputFile, true, [&](std::string& line) {
          if (line.find(": warning: ") != std::string::npos) told.Lines.push_back(line);
        });
        result.Warnings.push_back(std::move(told));
      }
    } catch (const std::exception& failure) {
      const std::string text = MapFailureText(failure);
      result.Summary.push_back(text);
      result.Failures.push_back(script.Name + ": " + text);
    }
    result.Summary.push_back("");
  }
  std::size_t copied = 0;
  for (const TMapJob& copy : files.Copies) {
    try {
      CopyFile(copy.InputFile, copy.OutputFile);
      ++copied;
    } catch (const std::exception& failure) {
      result.Failures.push_back(copy.Name + ": " + MapFailureText(failure));
    }
  }
  if (!files.Copies.empty())
    result.Summary.push_back(Plural(copied, "other file", "other files") + " copied");
  return result;
}

}  // namespace tolvane
