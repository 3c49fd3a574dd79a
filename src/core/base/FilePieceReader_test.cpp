// Reading a file in pieces under a limit: the whole file up to the limit, and "File too large"
// with the system's own reason beyond it.
#include "base/FilePieceReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/SystemReasons.h"
#include "testing/TempFolder.h"

namespace tolvane {
namespace {

using testing::TTempFolder;
using testing::WriteFile;

std::string ReadAll(TFilePieceReader& reader) {
  std::string content;
  for (std::string_view piece = reader.Next(); !piece.empty(); piece = reader.Next()) {
    content.append(piece);
  }
  return content;
}

TEST(FilePieceReader, ReadsUpToTheLimitAndRefusesMore) {
  TTempFolder folder;
  const std::string big(TFilePieceReader::kPieceBytes + 10, 'x');
  WriteFile(folder / "f", big);
  TFilePieceReader reader(folder / "f", big.size());
  EXPECT_EQ(ReadAll(reader), big);
  // Known too large by its size, and found too large while reading a file that tells none.
  // (Windows has no endless device.)
  std::vector<std::pair<std::string, std::uint64_t>> cases = {{folder / "f", big.size() - 1}};
#ifndef _WIN32
  cases.push_back({"/dev/zero", 100000});
#endif
  for (const auto& [name, limit] : cases) {
    try {
      TFilePieceReader tooLarge(name, limit);
      ReadAll(tooLarge);
      FAIL() << name;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file \"" + name + "\". " + testing::TooLargeReason());
    }
  }
}

}  // namespace
}  // namespace tolvane
