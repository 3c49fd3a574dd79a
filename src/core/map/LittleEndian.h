// The byte order of a 16-bit layer's cells: low byte first.
#pragma once

#include <cstdint>

namespace tolvane {

// The cell whose two bytes start at bytes.
inline std::uint16_t ReadCellWord(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Writes value as a cell's two bytes at bytes.
inline void WriteCellWord(std::uint8_t* bytes, std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace tolvane
