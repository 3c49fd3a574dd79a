// The catalogue of DragonSpeak lines: every line the game knows, with the kind of each of its
// parameters and what else it does to a map number. Made at build time from lines.tsv beside
// this file (see cmake/GenerateDsCatalogue.cmake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "map/LayerKind.h"

namespace tolvane {

// What a line does to a map number beyond naming it in its parameters.
enum class TDsCare {
  None,
  Range,       // the first two typed parameters are a range ("regions # through #")
  Threshold,   // its typed parameter is a lower bound ("regions numbered # and higher")
  Arithmetic,  // adds to or takes from the number of a layer at a place
  Copy,        // copies a layer's number into a variable
};

// One line of the catalogue. Kinds holds one letter per parameter in the order of the line's
// wording, a position counting two (x then y): n number, v variable to set, x y a position,
// s text, m message variable, F floor, O object, W wall shape, T wall texture, R region,
// E effect, L lighting, A ambience.
struct TDsLine {
  std::uint16_t Category = 0;
  std::uint16_t Number = 0;
  std::string_view Kinds;
  TDsCare Care = TDsCare::None;
  // The layer of an Arithmetic or Copy line.
  std::optional<TLayerKind> CareLayer;
};

// The line category:number, or null for a line the game does not know.
const TDsLine* FindDsLine(std::uint32_t category, std::uint32_t number);

// How many lines the catalogue holds (every line of lines.tsv).
std::size_t DsLineCount();

// The map layer a parameter kind names, where it names one the program renumbers: F floors,
// O objects, W and T walls, R regions, E effects.
std::optional<TLayerKind> LayerOfDsKind(char kind);

}  // namespace tolvane
