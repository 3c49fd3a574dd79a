// Fuzz target of the rule lines and the per-cell pass: the input is rule text, a byte 0 and the
// bytes of a map file. Lines of the rule text go to the objects list until a line "@1" switches
// to floors ("@0" to "@4" pick objects, floors, walls, regions, effects). A whole processing run
// is made, and its output map, detailed log and summary log are compared with a plain model of
// the run: rules read line by line, each cell walked down its table to the first match. Now and
// then a run that streams the map goes over the map tiled side by side until each layer spans
// more than one streamed piece: its output is the model's tiled the same way, its counts the
// model's times the tiles.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "base/Exceptions.h"
#include "base/IntConvert.h"
#include "map/FurcUtils2.h"
#include "run/ProcessMap.h"
#include "run/RenumberRules.h"

namespace tolvane::fuzz {
namespace {

// A map used when the input holds no map bytes: 3 cell columns, 2 rows, values 0 to 11.
const std::string kDefaultMap = [] {
  std::string bytes = "MAP V01.40 Furcadia\nwidth=3\nheight=2\nBODY\n";
  for (int layer = 0; layer < 5; ++layer) {
    for (int i = 0; i < 12; ++i) bytes.push_back(static_cast<char>(i % 3 == 2 ? 0 : i + layer));
  }
  return bytes;
}();

TRuleLists SplitRuleText(const std::string& text) {
  TRuleLists lists;
  std::size_t list = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.size() == 2 && line[0] == '@' && line[1] >= '0' && line[1] <= '4') {
      list = static_cast<std::size_t>(line[1] - '0');
    } else {
      lists.Lists[list].push_back(line);
    }
    start = end + 1;
  }
  return lists;
}

// The rule tables as the run must read them, or the message of the first line that fails.
struct TModelTables {
  std::array<TRenumberRules, kLayerCount> Tables;
  std::optional<std::string> Failure;
};

TModelTables ReadTables(const TRuleLists& lists) {
  TModelTables model;
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    for (const std::string& line : lists.Lists[layer]) {
      const std::size_t arrow = line.find("->");
      const std::string oldText = arrow == std::string::npos ? "" : line.substr(0, arrow);
      const std::string newText = arrow == std::string::npos ? "" : line.substr(arrow + 2);
      const std::optional<std::int32_t> oldNumber = TryStrToInt(oldText);
      const std::optional<std::int32_t> newNumber = TryStrToInt(newText);
      if (!oldNumber || !newNumber) {
        model.Failure = InvalidIntegerMessage(oldNumber ? newText : oldText);
        return model;
      }
      model.Tables[layer].push_back({*oldNumber, *newNumber});
    }
  }
  return model;
}

// The run's results as the model makes them.
struct TModelRun {
  std::vector<std::string> DetailedLines = {kDetailedLogTitle, ""};
  std::array<std::vector<std::pair<std::string, int>>, kLayerCount> Counts;
};

const TRenumberRule* FirstMatch(const TRenumberRules& rules, std::int32_t value) {
  for (const TRenumberRule& rule : rules) {
    if (rule.OldNumber == value) return &rule;
  }
  return nullptr;
}

void Record(TModelRun& run, std::size_t layer, const char* prefix, const char* separator,
            int oldValue, const TRenumberRule& rule, std::int32_t x, std::int32_t y) {
  const std::string key = std::to_string(oldValue) + "->" + std::to_string(rule.NewNumber);
  run.DetailedLines.push_back(prefix + key + separator + std::to_string(x) + "," +
                              std::to_string(y));
  for (auto& count : run.Counts[layer]) {
    if (count.first == key) {
      ++count.second;
      return;
    }
  }
  run.Counts[layer].emplace_back(key, 1);
}

TModelRun RunModel(const TModelTables& model, TFurcMapReader& map) {
  using TGet = std::uint16_t (TFurcMapReader::*)(std::int32_t, std::int32_t) const;
  using TSet = void (TFurcMapReader::*)(std::int32_t, std::int32_t, std::uint16_t);
  struct TWord {
    std::size_t Layer;
    const char* Prefix;
    const char* Separator;
    TGet Get;
    TSet Set;
  };
  const TWord objects{0, "Object: ", " at ", &TFurcMapReader::GetObject,
                      &TFurcMapReader::SetObject};
  const TWord floors{1, "Floor: ", " @ ", &TFurcMapReader::GetFloor, &TFurcMapReader::SetFloor};
  const TWord regions{3, "Region: ", " @ ", &TFurcMapReader::GetRegion, &TFurcMapReader::SetRegion};
  const TWord effects{4, "Effect: ", " @ ", &TFurcMapReader::GetEffect, &TFurcMapReader::SetEffect};
  TModelRun run;
  const auto word = [&](const TWord& layer, std::int32_t x, std::int32_t y) {
    const std::uint16_t value = (map.*layer.Get)(x, y);
    const TRenumberRule* rule = FirstMatch(model.Tables[layer.Layer], value);
    if (rule == nullptr) return;
    (map.*layer.Set)(x, y, static_cast<std::uint16_t>(rule->NewNumber & 0xFFFF));
    Record(run, layer.Layer, layer.Prefix, layer.Separator, value, *rule, x, y);
  };
  for (std::int32_t x = 0; x < map.Width() && map.Height() > 0; x += 2) {
    for (std::int32_t y = 0; y < map.Height(); ++y) {
      word(objects, x, y);
      word(floors, x, y);
      const std::uint16_t wall = map.GetWall(x, y);
      int nw = wall & 0xFF;
      const int ne = wall >> 8;
      if (const TRenumberRule* rule = FirstMatch(model.Tables[2], nw)) {
        nw = rule->NewNumber & 0xFF;
        map.SetWall(x, y, static_cast<std::uint16_t>(nw | ne << 8));
        Record(run, 2, "Wall NW: ", " @ ", wall & 0xFF, *rule, x, y);
      }
      if (const TRenumberRule* rule = FirstMatch(model.Tables[2], ne)) {
        map.SetWall(x, y, static_cast<std::uint16_t>(nw | (rule->NewNumber & 0xFF) << 8));
        Record(run, 2, "Wall NE: ", " @ ", ne, *rule, x, y);
      }
      word(regions, x, y);
      word(effects, x, y);
    }
  }
  return run;
}

std::vector<std::string> SummaryOf(const TModelRun& run, const std::string& input,
                                   const std::string& output) {
  std::vector<std::string> lines = {"==Furcadia Tolvane Summary==", "Input: " + input,
                                    "Output: " + output, ""};
  const char* titles[] = {"==Objects==", "==Floors==", "==Walls==", "==Regions==", "==Effects=="};
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    lines.emplace_back(titles[layer]);
    for (const auto& count : run.Counts[layer]) {
      lines.push_back(count.first + "=" + std::to_string(count.second));
    }
    lines.emplace_back();
  }
  lines.emplace_back("==Log End==");
  return lines;
}

// The lines of a text file the run wrote: every line ends in CR LF.
std::vector<std::string> TextLines(const std::string& path) {
  const std::string bytes = GetFile(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    Check(end != std::string::npos, "a log line without CR LF");
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The bytes a map document saves, split into its header, five layers and trailer.
struct TMapParts {
  std::string Header;
  std::array<std::string, 5> Layers;  // in file order
  std::string Trailer;
};

TMapParts SavedParts(const TFurcMapReader& map) {
  const std::string path = PathOf("parts.map");
  map.SaveToFile(path);
  const std::string bytes = GetFile(path);
  RemoveFile(path);
  TMapParts parts;
  parts.Header = map.HeaderBytes();
  const std::size_t layer = static_cast<std::size_t>(map.Width()) * map.Height();
  std::size_t at = parts.Header.size();
  for (std::string& part : parts.Layers) {
    part = bytes.substr(at, layer);
    at += layer;
  }
  parts.Trailer = bytes.substr(at);
  return parts;
}

// Bytes of a streamed piece: a tiled layer must hold more.
constexpr std::size_t kStreamedPieceBytes = std::size_t{1} << 20;

// A layer repeated tiles times, made by doubling: a few large copies, not many small ones.
std::string Repeated(const std::string& layer, std::size_t tiles) {
  std::string bytes = layer;
  bytes.reserve(layer.size() * tiles);
  while (bytes.size() * 2 <= layer.size() * tiles) bytes += bytes;
  bytes.append(bytes, 0, layer.size() * tiles - bytes.size());
  return bytes;
}

// The plain header of a map of columns cell columns and rows rows.
std::string PlainHeader(std::size_t columns, std::int32_t rows) {
  return "MAP V01.40 Furcadia\nwidth=" + std::to_string(columns) +
         "\nheight=" + std::to_string(rows) + "\nBODY\n";
}

// Whether bytes, from at on, hold the map of parts tiled side by side tiles times (after a
// header that the caller checks).
bool HoldsTiled(const std::string& bytes, std::size_t at, const TMapParts& parts,
                std::size_t tiles) {
  for (const std::string& layer : parts.Layers) {
    for (std::size_t tile = 0; tile < tiles; ++tile, at += layer.size()) {
      if (bytes.compare(at, layer.size(), layer) != 0) return false;
    }
  }
  return bytes.compare(at, std::string::npos, parts.Trailer) == 0;
}

// A run over the map tiled past one streamed piece, silent and without a detailed log (the road
// that streams), against the model's output and counts for one tile (run: the model's run).
void CheckTiledRun(const TRuleLists& lists, const TFurcMapReader& input,
                   const TFurcMapReader& output, const TModelRun& run, bool summary) {
  const std::size_t layer = static_cast<std::size_t>(input.Width()) * input.Height();
  if (layer == 0) return;
  const std::size_t tiles = kStreamedPieceBytes / layer + 2;
  const std::string header =
      PlainHeader(static_cast<std::size_t>(input.Width() / 2) * tiles, input.Height());
  const TMapParts inputParts = SavedParts(input);
  std::string tiledBytes = header;
  for (const std::string& part : inputParts.Layers) tiledBytes += Repeated(part, tiles);
  tiledBytes += inputParts.Trailer;
  const std::string tiledInput = PutFile("tiled-in.map", tiledBytes);
  tiledBytes.clear();
  tiledBytes.shrink_to_fit();
  const std::string tiledOutput = PathOf("tiled-out.map");
  const std::string log = summary ? PathOf("tiled-log.txt") : "";
  const TRunRequest request{tiledInput, tiledOutput, log, "", true};
  SaveLogs(ProcessMap(lists, request), request);
  const std::string written = GetFile(tiledOutput);
  Check(written.compare(0, header.size(), header) == 0 &&
            HoldsTiled(written, header.size(), SavedParts(output), tiles),
        "the tiled map's output differs from the model's");
  if (summary) {
    TModelRun tiledRun = run;
    for (auto& counts : tiledRun.Counts) {
      for (auto& count : counts) count.second *= static_cast<int>(tiles);
    }
    Check(TextLines(log) == SummaryOf(tiledRun, tiledInput, tiledOutput),
          "the tiled map's summary differs from the model's");
  }
  for (const std::string& path : {tiledInput, tiledOutput, log}) RemoveFile(path);
}

std::string LoadFailure(TFurcMapReader& map, const std::string& path) {
  try {
    map.LoadFromFile(path);
    return "";
  } catch (const Exception& e) {
    return e.Message();
  }
}

}  // namespace
}  // namespace tolvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvane;
  using namespace tolvane::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const TRuleLists lists = SplitRuleText(bytes.substr(0, split));
  const std::string mapBytes = split == std::string::npos ? kDefaultMap : bytes.substr(split + 1);
  // Each way of running: shown or silent, with either log, both or none; shown results that
  // offer the detailed log (a dialog) or show only the summary (the console). One input in 512
  // (by a hash of its bytes, so that any length may come) also runs the map tiled past a
  // streamed piece, which costs as much as a few hundred small runs.
  const bool silent = size % 2 == 0;
  const bool summary = size % 3 != 0;
  const bool details = size % 5 != 0;
  const bool showsDetails = size % 7 != 0;
  const bool tiled = std::hash<std::string>()(bytes) % 512 == 0;

  const TModelTables model = ReadTables(lists);
  try {
    const TRuleTables tables = BuildRuleTables(lists);
    Check(!model.Failure, "a bad rule line was read: " + model.Failure.value_or(""));
    Check(tables.Tables == model.Tables, "rule tables differ from the rule lines");
  } catch (const EConvertError& e) {
    Check(model.Failure == e.Message(), "wrong rule failure: " + e.Message());
  }

  const std::string input = PutFile("in.map", mapBytes);
  const std::string output = PathOf("out.map");
  const std::string log = summary ? PathOf("log.txt") : "";
  const std::string detailed = details ? PathOf("detailed.txt") : "";
  TFurcMapReader expected;
  const std::string loadFailure = LoadFailure(expected, input);
  const TRunRequest request{input, output, log, detailed, silent};
  std::string failure;
  try {
    SaveLogs(ProcessMap(
                 lists, request,
                 showsDetails ? TShownResults::SummaryAndDetailedLog : TShownResults::SummaryOnly),
             request);
  } catch (const Exception& e) {
    failure = e.Message();
  }

  if (model.Failure || !loadFailure.empty()) {
    Check(failure == (model.Failure ? *model.Failure : loadFailure), "wrong failure: " + failure);
    Check(GetFile(input) == mapBytes, "a failed run changed the input map");
    CheckNoStrayFiles(1);
    return 0;
  }
  Check(failure.empty(), "the run failed: " + failure);
  TFurcMapReader unchanged;
  if (tiled) unchanged.LoadFromFile(input);
  const TModelRun run = RunModel(model, expected);
  const std::string expectedMap = PathOf("expected.map");
  expected.SaveToFile(expectedMap);
  Check(GetFile(output) == GetFile(expectedMap), "the output map differs from the model's");
  if (details) {
    Check(TextLines(detailed) == run.DetailedLines, "the detailed log differs from the model's");
  }
  if (summary) {
    Check(TextLines(log) == SummaryOf(run, input, output), "the summary differs from the model's");
  }
  CheckNoStrayFiles(3 + (summary ? 1 : 0) + (details ? 1 : 0));
  for (const std::string& path : {output, expectedMap, log, detailed}) RemoveFile(path);
  if (tiled) {
    CheckTiledRun(lists, unchanged, expected, run, summary);
    CheckNoStrayFiles(1);
  }
  return 0;
}
