// Settings files (".qnz" by custom): the five rule lists kept in one small text file, loaded
// and saved by the window's menu and loaded by a batch job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/RuleLists.h"

namespace tolvane {

// Fixed lines of a settings file.
inline constexpr const char* kSettingsMagic = "QUENZ1";
inline constexpr const char* kSettingsVersion = "Tolvane 1.20";
inline constexpr const char* kSectionEnd = "<END>";

// The most bytes a settings file is read to. Rules for every value of every layer (five lists
// of 65,536 lines of the longest numbers) take some 17 MB even in UTF-16; a file that holds
// more than 64 MiB is taken for no settings file (a device such as /dev/zero, or an endless
// pipe) and refused rather than read without end.
inline constexpr std::uint64_t kMaxSettingsBytes = std::uint64_t{64} << 20;

// "the settings file would exceed 64 MiB, which the program cannot read back": why a settings
// file beyond kMaxSettingsBytes is not written.
std::string TooLargeToReadBackMessage();

// The tag line that opens the section of a layer: "<Objects>", "<Floors>" and so on.
const char* SectionTag(TLayerKind kind);

// Writes the magic and version lines, then for each layer in rule order its tag line, its list's
// lines unchanged and "<END>"; CR LF after every line, Windows-1252, no byte-order mark. The
// file is replaced atomically: on failure (EFCreateError "Cannot create file "%s". %s" or
// EWriteError "Stream write error") an existing file is left exactly as it was. Lists whose file
// would hold more than kMaxSettingsBytes, which no reader takes back, are refused before anything
// is written: Exception TooLargeToReadBackMessage() about fileName.
void WriteSettingsFile(const TRuleLists& lists, const std::string& fileName);

// The bytes WriteSettingsFile writes for lists.
std::string SettingsFileBytes(const TRuleLists& lists);

// Replaces the five lists with the sections of the file, and tells whether it was a settings
// file: false when the file is empty, does not begin with the magic line exactly, or holds text
// that does not decode (invalid UTF-8 after a UTF-8 mark); the lists are then empty, as the
// format wants, and a caller may ignore the answer or warn. The lists are cleared first, so they
// also stay empty when the file cannot be opened (EFOpenError "Cannot open file "%s". %s", also
// for a file beyond kMaxSettingsBytes: "File too large"). A missing section leaves its list empty.
//
// Each section (the step ReadSection) starts after the first line, from line 1 on, that equals
// its tag without regard to letter case, the whole line, and takes every line after it up to the
// first line that is exactly "<END>", or to the end; lines outside every section are ignored.
// The file is read once, in pieces, all sections at a time; the lines of the sections are kept
// once, in one block that the lists share, so a file costs little more than its decoded text
// however its sections overlap.
bool ReadSettingsFile(const std::string& fileName, TRuleLists& lists);

// Whether line equals tag (plain ASCII) when letter case is ignored. ASCII letters are folded;
// a line with other characters matches only where simple Unicode case folding takes them to the
// tag's letters (LONG S to "s", KELVIN SIGN to "k").
bool SameTagText(std::string_view line, std::string_view tag);

}  // namespace tolvane
