// The "--dragonspeak" console command.
#include "app/DragonSpeakCommand.h"

#include <memory>

#include "app/BatchJobFiles.h"
#include "app/BlockOutput.h"
#include "app/ConsoleCommands.h"
#include "app/ConsoleFrontEnd.h"
#include "base/Exceptions.h"
#include "base/FileIO.h"
#include "base/WriteGuard.h"
#include "dragonspeak/DsRenumbering.h"
#include "settings/SettingsFile.h"

namespace tolvane {

int RunDragonSpeakCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
  // Two words run without rewriting and three words run with NEW; any other count prints the usage
  // and returns kExitUsage before any file is touched.
  if (args.size() != 2 && args.size() != 3) {
    err << kDragonSpeakUsage << '\n';
    return kExitUsage;
  }
  const std::string& settingsFile = args[0];
  const std::string& script = args[1];
  const bool rewrite = args.size() == 3;
  // failedFile names the file that the catch below reports. It holds the settings file until that
  // file has been read, then the script, so a failure while reading the script or writing NEW is
  // reported against the script.
  std::string failedFile = settingsFile;
  try {
    TRuleLists lists;
    if (!ReadSettingsFile(settingsFile, lists))
      err << NotASettingsFileWarning(settingsFile) << '\n';
    failedFile = script;
    std::unique_ptr<TDsRenumbering> renumbering;
    if (rewrite) {
      const std::string& newScript = args[2];
      // NEW may be the script itself but never the settings file, and this is refused before
      // anything is written.
      if (IsSameFile(newScript, settingsFile))
        throw EFCreateError(AlsoAnotherFileMessage(newScript, kSettingsFileRole));
      // The guard is in force while RewriteDsScript writes NEW, so the writer checks again that
      // the file it replaces is not the settings file.
      TWriteGuard guard;
      guard.Add(newScript, {{settingsFile, kSettingsFileRole}});
      renumbering = std::make_unique<TDsRenumbering>(RewriteDsScript(lists, script, newScript));
    } else {
      renumbering = std::make_unique<TDsRenumbering>(lists, ReadDsScript(script));
    }
    {
      // The inner scope ends the block's lifetime before out is flushed and the status is
      // computed.
      TBlockOutput block(out);
      renumbering->ForEachLine(script, rewrite, [&](std::string& line) { block.Line(line); });
    }
    out.flush();
    // The rewrite flag is passed on so that a rewritten parameter, which the header calls a note,
    // does not count as a warning.
    return renumbering->WarningCount(rewrite) == 0 ? kExitSuccess : kExitFailure;
  } catch (const std::exception& failure) {
    err << ConsoleFailureText(failure, failedFile) << '\n';
    return kExitFailure;
  }
}

}  // namespace tolvane
