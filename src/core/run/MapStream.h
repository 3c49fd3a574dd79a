// Renumbering a map file into another without holding the whole map in memory.
#pragma once

#include <string>

#include "run/RenumberPass.h"

namespace tolvane {

// Renumbers the map in inputFile by pass, without a detailed log and counting the changes where
// asked, into outputFile. The map goes
// through in pieces, each renumbered while it is fresh in the processor's cache and written out
// at once, so a large map costs little more than copying its file and needs memory only for a
// piece (about a megabyte, or one wall cell column pair where that is larger).
// The output file and the counts are those of loading the map, running the pass and saving it;
// every failure of the load comes with the load's message and before the output file is
// created. The output replaces outputFile only when complete, so both may name the same file.
void RenumberMapStream(TRenumberPass& pass, const std::string& inputFile,
                       const std::string& outputFile, TRenumberPass::TCounting counting);

}  // namespace tolvane
