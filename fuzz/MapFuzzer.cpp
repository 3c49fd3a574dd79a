// Fuzz target of the map document: the bytes of a map file are loaded; a failure must be one of
// the document's own, with its own message; a loaded map is checked against its file, every
// accessor is tried at the edges, and the map is saved, reloaded and compared.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "base/CodePage.h"
#include "base/Exceptions.h"
#include "map/FurcUtils2.h"

namespace tolvane::fuzz {
namespace {

using TLayer = std::vector<std::uint8_t>;

// compare stops at the end of text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A failed load raises one of the document's failures, each with its message.
void CheckLoadFailure(const std::string& what) {
  // Rethrowing works only while an exception is being handled, so this must be called from inside
  // a catch block. The handlers are tried in order, so a type listed earlier wins over any later
  // type it derives from.
  try {
    throw;
  } catch (const EFurcMapEncrypted& e) {
    Check(e.Message() == kEncryptedMessage, "encrypted: " + e.Message());
  } catch (const EFurcExcept& e) {
    Check(StartsWith(e.Message(), "Invalid map size: width "), "map size: " + e.Message());
  } catch (const EConvertError& e) {
    Check(StartsWith(e.Message(), "''") && EndsWith(e.Message(), "'' is not a valid integer value"),
          "conversion: " + e.Message());
  } catch (const EReadError& e) {
    Check(e.Message() == kStreamReadError, "read: " + e.Message());
  } catch (const EStreamError& e) {
    // A stream failure that is not a read error has no accepted message and is always a finding.
    Fail(what + ": unexpected stream failure: " + e.Message());
  } catch (const Exception& e) {
    Check(e.Message() == kBadHeaderMessage || e.Message() == kNotAMapMessage,
          "header: " + e.Message());
  }
}

// The bytes of the header and "BODY" line as the document writes them back.
std::string HeaderBytes(const TFurcMapReader& map) {
  std::string bytes;
  // Each stored line is converted back to the code page and ended with '\n'. The caller then
  // demands that the file begin with exactly these bytes.
  for (const std::string& line : map.Header().Lines()) bytes += Utf8ToAnsi(line) + "\n";
  return bytes + "BODY\n";
}

std::uint16_t Word(const TLayer& layer, std::size_t i) {
  // Element i is a little-endian 16-bit word: the low byte is at 2i and the high byte at 2i+1.
  return static_cast<std::uint16_t>(layer[2 * i] | (layer[2 * i + 1] << 8));
}

// Reads and writes every layer at the edges of the map and beyond it.
void CheckAccessors(TFurcMapReader& map) {
  const std::int32_t w = map.Width();
  const std::int32_t h = map.Height();
  // The edges, kept within 32 bits: a map may be 2147483647 rows high.
  const auto near = [](std::int32_t edge, int step) {
    // The sum is done in 64 bits and clamped, so h = INT_MAX with step 1 stays INT_MAX instead of
    // wrapping to INT_MIN.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{edge} + step, INT_MIN, INT_MAX));
  };
  const std::int32_t xs[] = {INT_MIN,     -2,          -1, 0,          1,      2,
                             near(w, -2), near(w, -1), w,  near(w, 1), INT_MAX};
  const std::int32_t ys[] = {INT_MIN, -1, 0, 1, near(h, -1), h, near(h, 1), INT_MAX};
  using TGet = std::uint16_t (TFurcMapReader::*)(std::int32_t, std::int32_t) const;
  using TSet = void (TFurcMapReader::*)(std::int32_t, std::int32_t, std::uint16_t);
  struct TWordLayer {
    TGet Get;
    TSet Set;
    const TLayer& (TFurcMapReader::*Bytes)() const;
  };
  const TWordLayer words[] = {
      {&TFurcMapReader::GetFloor, &TFurcMapReader::SetFloor, &TFurcMapReader::Floors},
      {&TFurcMapReader::GetObject, &TFurcMapReader::SetObject, &TFurcMapReader::Objects},
      {&TFurcMapReader::GetRegion, &TFurcMapReader::SetRegion, &TFurcMapReader::Regions},
      {&TFurcMapReader::GetEffect, &TFurcMapReader::SetEffect, &TFurcMapReader::Effects}};
  for (std::int32_t x : xs) {
    for (std::int32_t y : ys) {
      // Points outside the map must read as 0 and ignore writes. Points inside are checked against
      // the raw layer bytes.
      const bool inside = x >= 0 && y >= 0 && x < w && y < h;
      for (const TWordLayer& layer : words) {
        const TLayer before = (map.*layer.Bytes)();
        const std::uint16_t got = (map.*layer.Get)(x, y);
        if (!inside) {
          Check(got == 0, "read outside the map is not 0");
          (map.*layer.Set)(x, y, 0xBEEF);
          Check((map.*layer.Bytes)() == before, "write outside the map changed a layer");
          continue;
        }
        // A word layer holds one element for each pair of columns, at (x/2)*h + y. With h = 10,
        // both (4,3) and (5,3) map to element 23.
        const std::size_t i = static_cast<std::size_t>(x / 2) * h + y;
        Check(got == Word(before, i), "read gives the wrong element");
        (map.*layer.Set)(x, y, 0xBEEF);
        // x ^ 1 is the other column of the same pair (4<->5), which must see the value just
        // written.
        Check((map.*layer.Get)(x ^ 1, y) == 0xBEEF, "the two columns of a cell differ");
        (map.*layer.Set)(x, y, got);
        Check((map.*layer.Bytes)() == before, "write and restore changed a layer");
      }
      const TLayer walls = map.Walls();
      const std::uint16_t wall = map.GetWall(x, y);
      if (!inside) {
        Check(wall == 0, "wall read outside the map is not 0");
        map.SetWall(x, y, 0xBEEF);
        Check(map.Walls() == walls, "wall write outside the map changed the walls");
        continue;
      }
      // Walls take one byte per cell at x*h + y. A wall value uses the even column of its pair for
      // the low byte and the next column (h further on) for the high byte. For example, x = 5, y =
      // 3, h = 10 gives bytes 43 and 53.
      const std::size_t nw = static_cast<std::size_t>(x - x % 2) * h + y;
      Check(wall == (walls[nw] | walls[nw + h] << 8), "wall read gives the wrong halves");
      map.SetWall(x, y, 0xBEEF);
      // 0xBEEF splits into a low byte of 0xEF and a high byte of 0xBE.
      Check(map.Walls()[nw] == 0xEF && map.Walls()[nw + h] == 0xBE, "wall halves misplaced");
      map.SetWall(x, y, wall);
      Check(map.Walls() == walls, "wall write and restore changed the walls");
    }
  }
}

void CheckSameMap(const TFurcMapReader& a, const TFurcMapReader& b) {
  Check(a.Header().Lines() == b.Header().Lines(), "reloaded header differs");
  Check(a.Width() == b.Width() && a.Height() == b.Height(), "reloaded size differs");
  Check(a.Floors() == b.Floors() && a.Objects() == b.Objects() && a.Walls() == b.Walls() &&
            a.Regions() == b.Regions() && a.Effects() == b.Effects() && a.Trailer() == b.Trailer(),
        "reloaded layers differ");
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvane;
  using namespace tolvane::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string input = PutFile("in.map", bytes);
  TFurcMapReader map;
  try {
    map.LoadFromFile(input);
  } catch (const Exception& e) {
    CheckLoadFailure(e.Message());
    return 0;
  }

  // The loaded map is the file: header, "BODY", three or five layers of n bytes, the rest kept.
  const std::int32_t w = map.Width();
  const std::int32_t h = map.Height();
  Check(w >= 0 && h >= 0 && w % 2 == 0, "bad size");
  // The product is taken in size_t, so two large 32-bit sides do not overflow int.
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  for (const TLayer* layer :
       {&map.Floors(), &map.Objects(), &map.Walls(), &map.Regions(), &map.Effects()}) {
    Check(layer->size() == n, "a layer is not n bytes");
  }
  const std::string head = HeaderBytes(map);
  Check(StartsWith(bytes, head), "the header does not come back byte for byte");
  Check(head.size() <= 5005, "header beyond its limit");
  // body is everything after the "BODY" line; the header check above guarantees bytes is at least
  // head long.
  const std::size_t body = bytes.size() - head.size();
  std::string expected = bytes;
  if (n == 0) {
    // With no cells the saved file is the header alone, and any bytes after "BODY" are not written
    // back.
    expected = head;
  } else if (body == 3 * n) {
    // A file with three layers is saved with the two missing layers as 2n zero bytes.
    expected += std::string(2 * n, '\0');
  } else {
    // Otherwise all five layers must be present, and any bytes past them are kept and written back
    // unchanged.
    Check(body >= 5 * n, "short layers loaded");
  }

  // Every accessor write is restored, so the map saved next must still equal expected.
  CheckAccessors(map);

  const std::string output = PathOf("out.map");
  map.SaveToFile(output);
  Check(GetFile(output) == expected, "saved bytes differ from the file read");
  TFurcMapReader again;
  // The reload must give the same header, size, layers and trailer as the map it was saved from.
  again.LoadFromFile(output);
  CheckSameMap(map, again);
  if (body != 3 * n || n == 0) CheckSameMap(map, again);
  // A second save of the same map must repeat the first save's bytes exactly.
  map.SaveToFile(output);
  Check(GetFile(output) == expected, "saving twice gives other bytes");
  // Only in.map and out.map may exist at this point.
  CheckNoStrayFiles(2);
  // Removing out.map leaves only in.map in the folder for the next execution.
  RemoveFile(output);
  return 0;
}
