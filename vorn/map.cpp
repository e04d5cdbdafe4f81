#include "vorn/map.h"

#include <gvc.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <utility>
#include <vector>

#include "database/actions.h"
#include "database/game_file.h"
#include "database/text_rules.h"
#include "platform/console.h"
#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "platform/pc/pc_machine.h"
#include "platform/pc/terminal_picture.h"
#include "platform/text_fill.h"
#include "vorn/map_layout.h"
#include "vorn/map_text.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/own_files.h"
#include "vorn/vorn.h"
#include "vorn/world_facts.h"

namespace vorn {

namespace {

constexpr double kCellWidth = 3.8;   // inches between grid columns
constexpr double kCellHeight = 2.0;  // and rows
constexpr std::size_t kLabelChars = 34;

// CP850 text as a DOT string's contents in UTF-8; a line break as DOT's.
std::string dotText(std::string_view cp850) {
  std::string out;
  for (unsigned char c : cp850) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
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

std::string position(const MapCell& c) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f,%.2f!", c.x * kCellWidth, c.y * kCellHeight);
  return text;
}

std::string pathLine(const MapPath& p) {
  std::string from = p.from == 0 ? std::string("cualquiera") : std::to_string(p.from);
  std::string line = "  " + from + " -> " + std::to_string(p.to) + " [";
  if (p.kind == PathKind::kCommand)
    return line + "label=\"" + dotText(p.label) + "\", style=dotted];\n";
  if (p.toDirection >= 0)
    line += std::string("dir=both, headlabel=\"") + directionLetter(p.toDirection) + "\", ";
  line += std::string("taillabel=\"") + directionLetter(p.fromDirection) + "\"";
  if (p.kind == PathKind::kAlternative) {
    line += ", style=dashed";
    if (!p.label.empty()) line += ", label=\"" + dotText(p.label) + "\"";
  }
  return line + "];\n";
}

// The text map: whole to a pipe or a file, in a terminal fitted to its
// window and moved over with the keys.
int showTextMap(const db::World& world) {
  std::vector<std::string> lines =
      textMap(world, outputHasBoxDrawing() ? MapGlyphs::kBoxDrawing : MapGlyphs::kAscii);
  if (platform::consoleIsTerminal() && platform::showTextUntilDone(lines)) return 0;
  for (const std::string& line : lines) printLine(line);
  finishOutput();
  return 0;
}

// The defaults of the graph, its nodes and its edges. Every node is pinned
// to its grid cell (pos "x,y!"), and the cells are wider than the boxes,
// so nothing overlaps; neato's overlap removal would squeeze the grid
// together. Lines routed around the boxes cost more than linear time, so
// large maps have straight lines.
std::string dotDefaults(int count) {
  std::string dot = std::string("  graph [layout=neato, splines=") +
                    (count <= kRoutedLocations ? "true" : "line") +
                    ", outputorder=edgesfirst, pad=0.3, fontname=\"Helvetica\"];\n";
  dot +=
      "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"Helvetica\", "
      "fontsize=10, width=2.2, height=0.8];\n";
  dot +=
      "  edge [fontname=\"Helvetica\", fontsize=9, labelfontsize=10, labeldistance=1.6, "
      "arrowsize=0.7];\n";
  return dot;
}

// One location's node at its cell. Location 1 (the start), end (north 99)
// and fatal (south 99) locations stand out by colour and border.
std::string locationNode(int l, const db::Location& loc, const MapCell& at) {
  std::string extra;
  if (isFatal(loc.normalExits)) {
    extra = ", fillcolor=\"#f4a6a6\", peripheries=2";
  } else if (isEnd(loc.normalExits)) {
    extra = ", fillcolor=\"#a8e0a0\", peripheries=2";
  } else if (l == 1) {
    extra = ", fillcolor=\"#ffe38a\", penwidth=2";
  }
  return "  " + std::to_string(l) + " [label=\"" + nodeLabel(l, loc.description) + "\", pos=\"" +
         position(at) + "\"" + extra + "];\n";
}

// Where the moves of commands that work in any location start.
std::string anywhereNode(const MapCell& at) {
  return "  cualquiera [label=\"(desde cualquier lugar)\", shape=plaintext, style=\"\", pos=\"" +
         position(at) + "\"];\n";
}

}  // namespace

std::string worldDot(const db::World& world) {
  WorldMap map = worldMap(world);
  std::string dot = "digraph mapa {\n" + dotDefaults(map.count);
  for (int l = 1; l <= map.count; ++l)
    dot += locationNode(l, world.locations[static_cast<std::size_t>(l)],
                        map.at[static_cast<std::size_t>(l)]);
  if (map.anywhere) dot += anywhereNode(map.anywhereAt);
  for (const MapPath& p : map.paths) dot += pathLine(p);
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

// The library's layout named "nop" runs neato's full layout, whose first
// step stores a distance for every pair of nodes (4 GB for 32,767
// locations) even when every node is pinned; only this global, what
// neato's command sets for -n, makes it keep the places and draw the lines.
extern "C" int Nop;

// The map gives places in inches, as neato reads them; its no-layout mode
// reads them in points.
void pinnedPlacesInPoints(Agraph_t* graph) {
  char attribute[] = "pos";
  for (Agnode_t* node = agfstnode(graph); node != nullptr; node = agnxtnode(graph, node)) {
    double x = 0, y = 0;
    char* place = agget(node, attribute);
    if (place == nullptr || std::sscanf(place, "%lf,%lf", &x, &y) != 2) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f!", x * 72, y * 72);
    agset(node, attribute, text);
  }
}

}  // namespace

// Graphviz, fontconfig and pango keep caches for the life of the process
// (and the graph parser does not free all it took on a syntax error); the
// leak checker of the sanitized build is told to leave them alone.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgvc.so\nleak:libcgraph.so\nleak:libgvplugin\nleak:libfontconfig.so\n"
         "leak:libpango\nleak:libcairo.so\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\n";
}

// ...and not to list the suppressions it used on standard error at the
// end, which is vorn's own output (tests compare it).
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

bool renderDot(const std::string& dot, std::string_view format, std::string& out,
               std::string& reason) {
  GVC_t* gvc = graphvizContext();
  Agraph_t* graph = agmemread(dot.c_str());
  if (graph == nullptr) {
    reason = msg::kMapBadGraph;
    return false;
  }
  bool ok = false;
  // Every node is pinned, so neato's no-layout mode keeps the places and
  // only draws the lines: time and memory grow with the lines alone. Maps
  // with routed curves are small, and neato's own pass, which costs them
  // nothing, keeps the curves they always had.
  bool large = agnnodes(graph) > kRoutedLocations;
  if (large) pinnedPlacesInPoints(graph);
  Nop = large ? 1 : 0;
  if (gvLayout(gvc, graph, "nop") == 0) {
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

// The most a terminal shows is kMaxPictureColumns x kMaxPictureRows cells
// of kMaxCellPixels; a larger bitmap would only cost time and memory (2.4 GB
// for 3,000 locations). Graphviz's size is in inches of its bitmaps' 96 dots.
std::string terminalMapDot(const std::string& dot) {
  constexpr double kBitmapDotsPerInch = 96;
  char size[96];
  std::snprintf(size, sizeof size, "  graph [size=\"%.2f,%.2f\"];\n",
                platform::kMaxPictureColumns * platform::kMaxCellPixels / kBitmapDotsPerInch,
                platform::kMaxPictureRows * platform::kMaxCellPixels / kBitmapDotsPerInch);
  std::string shown = dot;
  shown.insert(shown.find('\n') + 1, size);
  return shown;
}

int runMap(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"-o", true}, {"--mostrar", false}, {"--texto", false}}, 1);
  if (!parsed.ok) return usageError("map", parsed.error);
  const std::string& name = parsed.positional[0];
  const std::string* file = parsed.option("-o");
  bool text = parsed.has("--texto");
  if (text && (file != nullptr || parsed.has("--mostrar")))
    return usageError("map", msg::kMapShowAndText);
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
    return kUnusableInput;
  }
  if (text) return showTextMap(world);
  std::string dot = worldDot(world);
  std::string reason;
  bool drawn = parsed.has("--mostrar") || (file != nullptr && format != "dot");
  if (drawn && locationTotal(world) > kRoutedLocations)
    printError(platform::fillText(msg::kMapStraightLines, {kRoutedLocations}));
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
    if (!renderDot(terminalMapDot(dot), "bmp", bmp, reason) || !bmpToRgb(bmp, rgb, &w, &h)) {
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
