// Large generated inputs for the benchmarks: maps whose cells mostly match, and rule lists.
#pragma once

#include <cstdint>
#include <string>

#include "run/RuleLists.h"

namespace tolvane::bench {

// The five rule lists, each with the same rulesPerLayer lines "i->i+1" for i = 0, 1, 2, ...
TRuleLists MakeRuleLists(int rulesPerLayer);

// Every rule a list can hold: "v->w" with w = (7 v + 1) mod 65536 for every v from 0 to 65535 in
// the objects, floors, regions and effects lists, and w = 255 - v for v from 0 to 255 in the
// walls list (as a settings file, 3.58 MB).
TRuleLists MakeFullRuleLists();

// Writes a file of size bytes that are all line ends (LF). With a section, the file begins with
// the magic line and the objects tag instead, so that every line end is an empty line kept in
// the objects list.
void WriteLineEndsFile(const std::string& fileName, std::size_t size, bool withSection);

// What a generated map holds.
struct TMapShape {
  std::int32_t Width = 0;   // cell columns, the header's width
  std::int32_t Height = 0;  // rows
  // Share of 16-bit cells whose value lies below MatchBelow (and so matches the rules of a list
  // of at least MatchBelow lines); the others lie from MatchBelow to 65535. Wall halves take any
  // value from 0 to 255.
  int MatchPercent = 90;
  int MatchBelow = 1000;
  std::uint32_t Seed = 1;
};

// Writes a map file of the given shape with all five layers (2 x Width x Height bytes each).
void WriteBenchMap(const std::string& fileName, const TMapShape& shape);

// Writes a DragonSpeak script of about size bytes as the game's editor writes one (header, CR LF
// line ends, "(c:n) wording" statements, some comments, the footer), its statements drawn from
// the catalogue in the mix of the default dreams' scripts: the 45 lines they use most, as often
// as they use them. Floors are numbered 0 to 220, objects 0 to 2400, effects 0 to 94, as in
// those dreams.
void WriteBenchScript(const std::string& fileName, std::size_t size, std::uint32_t seed = 1);

// The rules OLD->OLD+30000 for every floor, object and effect number a bench script names.
TRuleLists MakeScriptRuleLists();

}  // namespace tolvane::bench
