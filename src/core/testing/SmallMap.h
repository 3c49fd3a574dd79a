// A small map the window tests work on.
#pragma once

#include <cstddef>
#include <string>

namespace tolvane::testing {

// A map of 2 x 1 cells with all five layers: floors 1 and 2, objects 5 and 7, walls 5|3 and 0|0,
// regions 0 and 0, effects 0 and 9.
inline std::string SmallMapBytes() {
  const std::string header = "MAP V1.0\nwidth=2\nheight=1\nBODY\n";
  const std::string floors("\x01\x00\x02\x00", 4);
  const std::string objects("\x05\x00\x07\x00", 4);
  const std::string walls("\x05\x03\x00\x00", 4);
  const std::string regions(4, '\0');
  const std::string effects("\x00\x00\x09\x00", 4);
  return header + floors + objects + walls + regions + effects;
}

// Offset of the object layer's first byte in SmallMapBytes().
inline std::size_t SmallMapObjectOffset() {
  return std::string("MAP V1.0\nwidth=2\nheight=1\nBODY\n").size() + 4;
}

// A settings file with the object rule 5->9 and the floor rule 2->4.
inline constexpr const char* kSmallSettingsText =
    "QUENZ1\r\nTolvane 1.20\r\n<Objects>\r\n5->9\r\n<END>\r\n<Floors>\r\n2->4\r\n<END>\r\n";

}  // namespace tolvane::testing
