#include "vorn/map.h"

#include <gvc.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "database/actions.h"
#include "database/game_file.h"
#include "database/text_rules.h"
#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "platform/pc/pc_machine.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/own_files.h"
#include "vorn/vorn.h"
#include "vorn/world_facts.h"

namespace vorn {

namespace {

// Grid steps of the four directions (north up, east right).
constexpr int kStepX[] = {0, 1, 0, -1};
constexpr int kStepY[] = {1, 0, -1, 0};
const char* const kDirectionLetters[] = {"n", "e", "s", "o"};

constexpr double kCellWidth = 3.8;   // inches between grid columns
constexpr double kCellHeight = 2.0;  // and rows
constexpr std::size_t kLabelChars = 34;

// CP850 text as a DOT string's contents in UTF-8.
std::string dotText(std::string_view cp850) {
  std::string out;
  for (unsigned char c : cp850) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32) {
      out += ' ';
    } else {
      platform::appendUtf8(platform::cp850ToUnicode(c), out);
    }
  }
  return out;
}

// The description's first words broken into two short lines.
std::string nodeLabel(int l, std::string_view description) {
  std::string words = firstWords(description, kLabelChars);
  std::size_t half = words.size() / 2;
  std::size_t cut = words.find(' ', half);
  std::string label = std::to_string(l) + "\\n" + dotText(words);
  if (words.size() > kLabelChars / 2 && cut != std::string::npos)
    label = std::to_string(l) + "\\n" + dotText(words.substr(0, cut)) + "\\n" +
            dotText(words.substr(cut + 1));
  return label;
}

struct Cell {
  int x = 0, y = 0;
  bool operator<(const Cell& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// Grid places for every location: from location 1, each location reached
// by an exit stands one step that way from where it is reached from (or
// further along, or nearby, when that cell is taken); locations no exit
// reaches follow in a row below the rest.
// The free cell nearest to `from` (ring by ring, its own row first).
Cell nearestFree(const std::map<Cell, int>& taken, Cell from) {
  for (int r = 1;; ++r)
    for (int dy = 0; dy <= r; ++dy)
      for (int sign : {1, -1})
        for (int dx = -r; dx <= r; ++dx) {
          Cell c{from.x + dx, from.y + sign * dy};
          if (std::max(std::abs(dx), dy) == r && !taken.count(c)) return c;
        }
}

std::vector<Cell> placeLocations(const db::World& world, const std::vector<CommandMove>& moves) {
  int count = locationTotal(world);
  std::vector<Cell> at(static_cast<std::size_t>(count) + 1);
  std::vector<bool> placed(at.size(), false);
  std::map<Cell, int> taken;
  auto put = [&](int l, Cell c) {
    at[static_cast<std::size_t>(l)] = c;
    placed[static_cast<std::size_t>(l)] = true;
    taken[c] = l;
  };
  auto freeNear = [&](Cell from, int d) {
    for (int k = 1; k <= 3; ++k) {
      Cell c{from.x + kStepX[d] * k, from.y + kStepY[d] * k};
      if (!taken.count(c)) return c;
    }
    for (int r = 1;; ++r)
      for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) {
          Cell c{from.x + kStepX[d] + dx, from.y + kStepY[d] + dy};
          if (!taken.count(c)) return c;
        }
  };
  int lowest = 0;
  for (int start = 1; start <= count; ++start) {
    if (placed[static_cast<std::size_t>(start)]) continue;
    if (start == 1) {
      put(1, Cell{0, 0});
    } else {
      int x = 0;
      while (taken.count(Cell{x, lowest - 1})) ++x;
      put(start, Cell{x, lowest - 1});
    }
    std::deque<int> queue{start};
    while (!queue.empty()) {
      int l = queue.front();
      queue.pop_front();
      const db::Location& loc = world.locations[static_cast<std::size_t>(l)];
      for (const std::string* code : {&loc.normalExits, &loc.alternativeExits}) {
        db::Exits exits = db::decodeExits(*code);
        for (int d = kNorth; d <= kWest; ++d) {
          db::Number field = exitField(exits, d);
          if (field == 0 || (field == db::kMarkerField && (d == kNorth || d == kSouth))) continue;
          int t = exitTarget(field, count);
          if (t < 1 || placed[static_cast<std::size_t>(t)]) continue;
          put(t, freeNear(at[static_cast<std::size_t>(l)], d));
          queue.push_back(t);
        }
      }
      // A location only a command leads to stands beside where it is typed.
      for (const CommandMove& m : moves) {
        if (m.from != l || placed[static_cast<std::size_t>(m.to)]) continue;
        put(m.to, nearestFree(taken, at[static_cast<std::size_t>(l)]));
        queue.push_back(m.to);
      }
    }
    for (const auto& entry : taken) lowest = std::min(lowest, entry.first.y);
  }
  return at;
}

std::string position(const Cell& c) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f,%.2f!", c.x * kCellWidth, c.y * kCellHeight);
  return text;
}

void addExitEdges(std::string& dot, const db::World& world, int l, bool alternative) {
  int count = locationTotal(world);
  const db::Location& loc = world.locations[static_cast<std::size_t>(l)];
  db::Exits exits = db::decodeExits(alternative ? loc.alternativeExits : loc.normalExits);
  db::Exits normal = db::decodeExits(loc.normalExits);
  for (int d = kNorth; d <= kWest; ++d) {
    db::Number field = exitField(exits, d);
    if (field == 0 || (field == db::kMarkerField && (d == kNorth || d == kSouth))) continue;
    // An alternative exit the normal code already has adds nothing.
    if (alternative && exitField(normal, d) == field) continue;
    int t = exitTarget(field, count);
    if (t < 1) continue;
    // The direction stands at the tail, so the two exits of a passage
    // (A n to B, B s to A) read as one line with a letter at each end.
    dot += "  " + std::to_string(l) + " -> " + std::to_string(t) + " [taillabel=\"" +
           kDirectionLetters[d] + "\"" + (alternative ? ", style=dashed" : "") + "];\n";
  }
}

}  // namespace

std::string worldDot(const db::World& world) {
  int count = locationTotal(world);
  std::vector<CommandMove> commandMovesFound = commandMoves(world);
  std::vector<Cell> at = placeLocations(world, commandMovesFound);
  std::string dot;
  dot += "digraph mapa {\n";
  // Every node is pinned to its grid cell (pos "x,y!"), and the cells are
  // wider than the boxes, so nothing overlaps; neato's overlap removal
  // would squeeze the grid together.
  dot +=
      "  graph [layout=neato, splines=curved, outputorder=edgesfirst, "
      "pad=0.3, fontname=\"Helvetica\"];\n";
  dot +=
      "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"Helvetica\", "
      "fontsize=10, width=2.2, height=0.8];\n";
  dot +=
      "  edge [fontname=\"Helvetica\", fontsize=9, labelfontsize=10, labeldistance=1.6, "
      "arrowsize=0.7];\n";
  for (int l = 1; l <= count; ++l) {
    const db::Location& loc = world.locations[static_cast<std::size_t>(l)];
    std::string extra;
    // Location 1 (the start), end (north 99) and fatal (south 99)
    // locations stand out by colour and border.
    if (isFatal(loc.normalExits)) {
      extra = ", fillcolor=\"#f4a6a6\", peripheries=2";
    } else if (isEnd(loc.normalExits)) {
      extra = ", fillcolor=\"#a8e0a0\", peripheries=2";
    } else if (l == 1) {
      extra = ", fillcolor=\"#ffe38a\", penwidth=2";
    }
    dot += "  " + std::to_string(l) + " [label=\"" + nodeLabel(l, loc.description) + "\", pos=\"" +
           position(at[static_cast<std::size_t>(l)]) + "\"" + extra + "];\n";
  }
  for (int l = 1; l <= count; ++l) {
    addExitEdges(dot, world, l, false);
    addExitEdges(dot, world, l, true);
  }
  // The moves of author commands, from the location a "loc" line asks for
  // or from anywhere; camal and camno point at the location they switch.
  // Commands that make the same move (synonyms) share one edge.
  std::vector<std::pair<std::string, std::string>> moves;  // edge, labels
  int anywhereTarget = 0;
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (!slotIsLive(world, s)) continue;
    int from = 0;
    forEachRunLine(world, s, [&](int, const db::ActionLine& a, int op) {
      if (op == db::kOpLoc) from = exitTarget(a.operand1, count);
      if (op != db::kOpCamsit && op != db::kOpChangeHere && op != db::kOpCamal &&
          op != db::kOpCamno)
        return;
      int to = db::entryIndex(a.operand1, count);
      if (to < 1) return;
      bool switches = op == db::kOpCamal || op == db::kOpCamno;
      // Switching the exits where the command is typed (or anywhere) moves
      // nobody; the dashed exits show what it opens.
      if (switches && (from == 0 || from == to)) return;
      std::string label = dotText(world.commandPhrase[s]);
      if (from == 0 && anywhereTarget == 0) anywhereTarget = to;
      std::string edge = (from == 0 ? std::string("cualquiera") : std::to_string(from)) + " -> " +
                         std::to_string(to) +
                         (switches ? " " + std::string(db::actionInfo(op)->keyword) : "");
      auto same =
          std::find_if(moves.begin(), moves.end(), [&](const auto& m) { return m.first == edge; });
      if (same == moves.end()) {
        moves.push_back({edge, label});
      } else {
        same->second += "\\n" + label;
      }
    });
  }
  if (anywhereTarget != 0) {
    std::map<Cell, int> taken;
    for (int l = 1; l <= count; ++l) taken[at[static_cast<std::size_t>(l)]] = l;
    Cell c = nearestFree(taken, at[static_cast<std::size_t>(anywhereTarget)]);
    dot += "  cualquiera [label=\"(desde cualquier lugar)\", shape=plaintext, style=\"\", pos=\"" +
           position(c) + "\"];\n";
  }
  for (const auto& [edge, labels] : moves) {
    std::size_t blank = edge.find(' ', edge.find("->") + 3);
    std::string ends = edge.substr(0, blank);
    std::string keyword = blank == std::string::npos ? "" : " (" + edge.substr(blank + 1) + ")";
    dot += "  " + ends + " [label=\"" + labels + keyword + "\", style=dotted];\n";
  }
  dot += "}\n";
  return dot;
}

namespace {

// One Graphviz context for the whole run. Its text-layout plugin keeps a
// pointer to the last font name it measured, which lives in the context:
// a second context after the first is freed would read freed memory.
GVC_t* graphvizContext() {
  static GVC_t* gvc = gvContext();
  return gvc;
}

}  // namespace

// Graphviz, fontconfig and pango keep caches for the life of the process
// (and the graph parser does not free all it took on a syntax error); the
// leak checker of the sanitized build is told to leave them alone.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgvc.so\nleak:libcgraph.so\nleak:libgvplugin\nleak:libfontconfig.so\n"
         "leak:libpango\nleak:libcairo.so\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\n";
}

bool renderDot(const std::string& dot, std::string_view format, std::string& out,
               std::string& reason) {
  GVC_t* gvc = graphvizContext();
  Agraph_t* graph = agmemread(dot.c_str());
  if (graph == nullptr) {
    reason = msg::kMapBadGraph;
    return false;
  }
  bool ok = false;
  if (gvLayout(gvc, graph, "neato") == 0) {
    char* data = nullptr;
    unsigned int length = 0;
    std::string fmt(format);
    if (gvRenderData(gvc, graph, fmt.c_str(), &data, &length) == 0 && data != nullptr) {
      out.assign(data, length);
      ok = true;
    }
    if (data != nullptr) gvFreeRenderData(data);
    gvFreeLayout(gvc, graph);
  }
  agclose(graph);
  if (!ok) reason = platform::fillText(msg::kMapCannotRender, {format});
  return ok;
}

namespace {

// The ending of a file name, lower case ("svg"), empty when none.
std::string extensionOf(std::string_view name) {
  std::size_t dot = name.rfind('.');
  std::size_t slash = name.find_last_of("\\/");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  std::string ext(name.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

uint32_t littleEndian(const std::string& b, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// The pixels of an uncompressed 24- or 32-bit BMP (as Graphviz writes it)
// as RGB rows top to bottom, laid on white at the 4:3 shape the terminal
// shows pictures in.
bool bmpToRgb(const std::string& bmp, std::vector<uint8_t>& rgb, int* width, int* height) {
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return false;
  uint32_t offset = littleEndian(bmp, 10, 4);
  int w = static_cast<int>(littleEndian(bmp, 18, 4));
  int32_t h = static_cast<int32_t>(littleEndian(bmp, 22, 4));
  int bits = static_cast<int>(littleEndian(bmp, 28, 2));
  if (w <= 0 || h == 0 || (bits != 24 && bits != 32)) return false;
  bool bottomUp = h > 0;
  int rows = bottomUp ? h : -h;
  std::size_t stride =
      (static_cast<std::size_t>(w) * static_cast<std::size_t>(bits / 8) + 3) & ~std::size_t{3};
  if (offset + stride * static_cast<std::size_t>(rows) > bmp.size()) return false;
  int outW = std::max(w, rows * 4 / 3);
  int outH = std::max(rows, w * 3 / 4);
  rgb.assign(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH) * 3, 255);
  int left = (outW - w) / 2, top = (outH - rows) / 2;
  for (int y = 0; y < rows; ++y) {
    std::size_t src = offset + stride * static_cast<std::size_t>(bottomUp ? rows - 1 - y : y);
    for (int x = 0; x < w; ++x) {
      std::size_t p = src + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
      std::size_t q = (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(outW) +
                       static_cast<std::size_t>(left + x)) *
                      3;
      rgb[q] = static_cast<uint8_t>(bmp[p + 2]);
      rgb[q + 1] = static_cast<uint8_t>(bmp[p + 1]);
      rgb[q + 2] = static_cast<uint8_t>(bmp[p]);
    }
  }
  *width = outW;
  *height = outH;
  return true;
}

}  // namespace

int runMap(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"-o", true}, {"--mostrar", false}}, 1);
  if (!parsed.ok) return usageError("map", parsed.error);
  const std::string& name = parsed.positional[0];
  const std::string* file = parsed.option("-o");
  std::string format;
  if (file != nullptr) {
    format = extensionOf(*file);
    if (format != "svg" && format != "png" && format != "dot") {
      printError(platform::fillText(msg::kMapBadFormat, {*file}));
      return 2;
    }
  }
  if (file != nullptr && refuseOutputOverInput(*file, {name})) return 2;
  db::World world;
  db::FileResult loaded = db::loadWorld(name, world, db::LoadMode::kEditor);
  if (!loaded.ok) {
    printError(loaded.reason);
    return 2;
  }
  std::string dot = worldDot(world);
  std::string reason;
  if (file != nullptr) {
    std::string bytes = dot;
    if (format != "dot" && !renderDot(dot, format, bytes, reason)) {
      printError(reason);
      return 1;
    }
    platform::FileStatus saved = platform::saveFileAtomically(*file, bytes);
    if (!saved.ok) {
      printError(platform::fillText(msg::kMapCannotWrite, {*file, saved.reason}));
      return 1;
    }
  }
  if (parsed.has("--mostrar")) {
    std::string bmp;
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (!renderDot(dot, "bmp", bmp, reason) || !bmpToRgb(bmp, rgb, &w, &h)) {
      printError(reason.empty() ? platform::fillText(msg::kMapCannotRender, {"bmp"}) : reason);
      return 1;
    }
    if (!platform::showPictureUntilKey(rgb.data(), w, h)) {
      printError(msg::kMapNoTerminal);
      return 1;
    }
    return 0;
  }
  if (file == nullptr && !writeOutputBytes(dot)) return 1;
  finishOutput();
  return 0;
}

}  // namespace vorn
