// The rule check: what in a rule set would surprise the maker, said before a run and never
// stopping one.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/RuleLists.h"
#include "workbench/Finding.h"
#include "workbench/MapInventory.h"
#include "workbench/SettingsWalker.h"

namespace tolvane {

// The numbers that occur in a set of maps, by layer.
class TNumbersInMaps {
 public:
  TNumbersInMaps();
  void Add(const TMapInventory& inventory);
  bool Occurs(TLayerKind kind, std::uint32_t value) const {
    return FOccurs[static_cast<std::size_t>(kind)][value];
  }

 private:
  std::array<std::vector<bool>, kLayerCount> FOccurs;
};

// The findings of the window's five lists, each line told by its place in its list (from 1),
// the lists in rule order, each in line order. Warnings: a line that does not convert, an old
// number outside the layer's numbers, a new number outside them (with what is written instead;
// -1 is a note), a second rule for an old number. Notes: n->n, -1 as the new number, a new number
// that another rule takes as its old number (rules do not chain), and where maps is given an old
// number that occurs in none of them.
TFindings CheckRuleLists(const TRuleLists& lists, const TNumbersInMaps* maps);

class TListChecker;

// The check of a settings file: its shape and its five lists, told by the file's line numbers, in
// line order. The file is walked twice and none of its lines is kept: a file with every rule a
// list can hold has hundreds of thousands of notes, told as they are made.
class TSettingsCheck {
 public:
  // The first walk, which learns each list's first rule for each old number; fails as
  // ReadSettingsFile does when the file cannot be opened or is too large.
  explicit TSettingsCheck(const std::string& fileName);
  ~TSettingsCheck();
  TSettingsCheck(const TSettingsCheck&) = delete;
  TSettingsCheck& operator=(const TSettingsCheck&) = delete;

  // The second walk: every finding to take, in line order, with the notes about old numbers that
  // none of maps holds where maps are given. Once only.
  void Tell(const TNumbersInMaps* maps, const std::function<void(const TFinding&)>& take);

 private:
  class TKnowing;
  class TChecking;
  TListChecker& Checker(TLayerKind kind);

  std::string FFileName;
  std::array<std::unique_ptr<TListChecker>, kLayerCount> FCheckers;
  TFindings FShape;       // the findings about the file's shape, by line
  bool FNoLines = false;  // the file reads as no lines
  const TNumbersInMaps* FMaps = nullptr;
  TChecking* FTelling = nullptr;
};

// The findings of a settings file, as TSettingsCheck tells them.
TFindings CheckSettingsFile(const std::string& fileName, const TNumbersInMaps* maps);

// The warnings of a settings file, as a batch job tells them before it runs: every warning
// CheckSettingsFile would give (no note, and not that the file is no settings file, which the job
// says itself), counted, and the first of them by line kept. It reads
// the file once, keeping none of its lines, so that a file at the size limit costs no more than
// reading it for a run.
class TBatchWarnings : public ISettingsLineSink {
 public:
  // Fails as ReadSettingsFile does when the file cannot be opened or is too large.
  static TBatchWarnings OfFile(const std::string& fileName, std::size_t kept);
  ~TBatchWarnings() override;
  TBatchWarnings(TBatchWarnings&&) noexcept;

  // The first warnings by line, at most the number kept.
  const TFindings& First() const { return FFirst; }
  // How many warnings there are in all.
  std::size_t Count() const { return FCount; }

  void ListLine(TLayerKind kind, std::size_t number, std::string_view text) override;
  void ShapeFinding(TFinding finding) override;
  void Restart() override;

 private:
  explicit TBatchWarnings(std::size_t kept);
  // Whether a warning at line would be kept; one that would not is counted here.
  bool Wants(std::size_t line);
  // Counts the warning and keeps it among the first.
  void Keep(TFinding finding);

  std::size_t FKept;
  std::array<std::unique_ptr<TListChecker>, kLayerCount> FCheckers;
  TFindings FFirst;
  std::size_t FCount = 0;
};

// The text when a check finds nothing.
inline constexpr const char* kNothingToReport = "The rules hold nothing to report.";

}  // namespace tolvane
