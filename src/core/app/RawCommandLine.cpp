// The raw command-line splitting rule.
#include "app/RawCommandLine.h"

namespace tolvane {

namespace {

bool IsSeparator(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= ' ';
}

// Reads the argument that begins at or after pos and moves pos past it; empty at the end.
std::string NextArgument(std::string_view line, std::size_t& pos) {
  const auto at = [&](std::size_t i) { return i < line.size() ? line[i] : '\0'; };
  for (;;) {
    while (IsSeparator(at(pos))) ++pos;
    if (at(pos) != '"' || at(pos + 1) != '"') break;
    pos += 2;
  }
  std::string arg;
  while (at(pos) != '\0' && !IsSeparator(at(pos))) {
    if (at(pos) == '"') {
      ++pos;
      while (at(pos) != '\0' && at(pos) != '"') arg.push_back(line[pos++]);
      if (at(pos) == '"') ++pos;
    } else {
      arg.push_back(line[pos++]);
    }
  }
  return arg;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> args;
  std::size_t pos = 0;
  for (;;) {
    std::string arg = NextArgument(commandLine, pos);
    if (arg.empty()) break;
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace tolvane
