// vorn map: the world's map as a Graphviz graph (DOT), drawn as the exits
// run (see map_layout.h): one node per location, one edge per exit or
// two-way passage, alternative exits dashed with the commands that open
// them, the moves of author commands dotted; rendered to SVG or PNG with
// Graphviz's own library, or shown on the terminal.
#pragma once

#include <string>
#include <string_view>

#include "database/world.h"
#include "vorn/command_line.h"

namespace vorn {

// Maps of up to this many locations have their lines routed around the
// boxes (Graphviz's splines=true, whose time grows faster than the map);
// larger ones have straight lines, which take time linear in the exits.
inline constexpr int kRoutedLocations = 40;

// The map as DOT text (UTF-8, as Graphviz reads it). Every location stands
// where its exits put it (north up, east right) from location 1, so the
// drawing looks like the author's own map; the neato engine keeps those
// places.
std::string worldDot(const db::World& world);

// Lays out `dot` and renders it in `format` ("svg", "png", "bmp"). False
// with a reason (CP850) when Graphviz cannot.
bool renderDot(const std::string& dot, std::string_view format, std::string& out,
               std::string& reason);

// `dot` for the terminal: a map drawn larger than a terminal can show is
// scaled down to that; a smaller one is drawn as it is.
std::string terminalMapDot(const std::string& dot);

// `vorn map NAME [-o FILE] [--mostrar]`.
int runMap(const Args& args);

}  // namespace vorn
