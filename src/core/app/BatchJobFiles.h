// The files of a batch job checked before anything is read or written, so that a file it writes
// never destroys one it reads or writes otherwise.
#pragma once

#include "app/ParsedCommandLine.h"
#include "base/WriteGuard.h"

namespace tolvane {

// How a message names a job's settings file when a file written would be it.
inline constexpr const char* kSettingsFileRole = "the settings file";

// Fails with EFCreateError "Cannot create file "%s". It is also the settings file" (or "the
// input map", "the output map") when the output map is the settings file, or a log to be saved
// is the settings file, the input map or the output map (IsSameFile: devices and FIFOs never
// are). The files are taken in the order they are written: the output map, the detailed log,
// the summary log. The input and output map may be the same file, and so may the two logs.
void CheckBatchJobFiles(const TParsedCommandLine& parsed);

// Adds the same pairs to guard, so that each writer checks them again on the file it is about to
// replace: a link changed after the check cannot turn a write onto a file of the job.
void GuardBatchJobFiles(const TParsedCommandLine& parsed, TWriteGuard& guard);

}  // namespace tolvane
