// The findings of a DragonSpeak script under a set of rules, gathered from its reader.
#pragma once

#include <vector>

#include "dragonspeak/DsFinding.h"
#include "dragonspeak/DsLayerRules.h"
#include "dragonspeak/DsReader.h"

namespace tolvane {

// A consumer of the reader that keeps what the rules make of each statement: the parameters safe
// to rewrite and everything that only a person can check (see TDsFindingKind), and the reader's
// notes.
class TDsFinder : public IDsConsumer {
 public:
  // rules must outlive the finder. scriptBytes, the size of the script, sets the room kept for
  // the findings.
  TDsFinder(const TDsLayerRules& rules, std::size_t scriptBytes);

  void Statement(const TDsStatement& statement) override;
  void Note(const TDsNote& note) override;

  // The findings but the notes, in reading order (so by line), and the notes in theirs.
  std::vector<TDsFinding>& Findings() { return FFindings; }
  std::vector<TDsFinding>& Notes() { return FNotes; }

 private:
  // A finding about statement, on the line and at the bytes of token.
  TDsFinding& Add(TDsFindingKind kind, const TDsStatement& statement, const TDsToken& token);
  // The findings of one parameter whose layer changes, not the end of a range.
  void AddParameter(const TDsStatement& statement, const TDsParameter& parameter, TLayerKind layer);

  const TDsLayerRules& FRules;
  std::vector<TDsFinding> FFindings;
  std::vector<TDsFinding> FNotes;
};

}  // namespace tolvane
