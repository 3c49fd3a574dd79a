// The files of a dream folder beside its maps, for a folder job: its DragonSpeak scripts,
// renumbered with the maps' rules, and, into another folder, every other file copied so that the
// new folder holds the whole dream.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/ParsedCommandLine.h"
#include "base/WriteGuard.h"
#include "run/MapBatch.h"
#include "run/RuleLists.h"

namespace tolvane {

class TDsRenumbering;

// Whether name is a script's file name: it ends in ".ds" in any letter case.
bool IsScriptFileName(const std::string& name);

// What a folder job does besides its maps. Each entry's Name is its file name in the folder.
struct TDreamFiles {
  std::vector<TMapJob> Scripts;  // "*.ds", in ordinal order of their names
  std::vector<TMapJob> Copies;   // every other file, into another folder only
  // Files of the folder not copied, each as "NAME: not copied, why" (a FIFO or device, a
  // temporary file of this program, the job's settings file or a log).
  std::vector<std::string> NotCopied;
};

// The scripts and other files of a folder job's input folder (files only, not subfolders), each
// checked as a map is: none written is the settings file, and no log is one of them; the same
// pairs are added to guard, so each writer checks them again on the file it replaces. Fails
// before anything is read or written, with EFCreateError AlsoAnotherFileMessage.
TDreamFiles CheckedDreamFiles(const TParsedCommandLine& parsed, TWriteGuard& guard);

// What a script's rewrite did: "N parameters rewritten, M lines to check by hand".
std::string ScriptRewriteSummary(const TDsRenumbering& rewritten);

// What the scripts and copies of a folder job gave.
struct TDreamResult {
  // Per script: its name, "N parameters rewritten, M lines to check by hand" (or its failure),
  // then an empty line; last "K other files copied" where the job copies.
  std::vector<std::string> Summary;
  // Per script, the lines of its findings that are warnings once it is rewritten
  // ("NAME:LINE: warning: ..."), with the count of those lines.
  struct TScriptWarnings {
    std::string Script;  // its input file
    std::vector<std::string> Lines;
  };
  std::vector<TScriptWarnings> Warnings;
  // Each script or copy that failed, as "NAME: message".
  std::vector<std::string> Failures;
};

// Renumbers each script of files with lists (RewriteDsScript), in place only where a rule
// changes one of its parameters, and copies the other files byte for byte; each through the
// atomic writer, under the guard in force. A script or copy that fails is told and the others
// are still done. Fails with EConvertError, before anything is read, at a rule line that does not
// convert.
TDreamResult RunDreamFiles(const TRuleLists& lists, const TDreamFiles& files);

}  // namespace tolvane
