#include "vorn/map_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>

#include "platform/console.h"
#include "platform/cp850_text.h"
#include "platform/text_fill.h"
#include "vorn/map_layout.h"
#include "vorn/messages.h"
#include "vorn/world_facts.h"

namespace vorn {

namespace {

using namespace platform::text_literals;

constexpr int kBoxWidth = 16;  // borders included
constexpr int kBoxHeight = 5;
constexpr int kColumnGap = 8;
constexpr int kRowGap = 3;
constexpr int kColumnPitch = kBoxWidth + kColumnGap;
constexpr int kRowPitch = kBoxHeight + kRowGap;
constexpr std::size_t kInside = kBoxWidth - 2;

// The drawing characters, in this order: the four corners (top left, top
// right, bottom left, bottom right), the horizontal and vertical lines,
// the dots of an alternative exit.
enum Glyph { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kAcross, kDown, kDot };
constexpr const char* kBoxGlyphs = "┌┐└┘─│·"_cp850;
constexpr const char* kAsciiGlyphs = "++++-|.";

struct Canvas {
  std::vector<std::string> rows;
  // The gaps a line already runs through (by the cell of its first
  // character): a second path there is listed instead.
  std::unordered_set<std::uint64_t> gaps;
  bool takeGap(int row, int column) {
    return gaps
        .insert((static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
                static_cast<std::uint32_t>(column))
        .second;
  }
  const char* glyphs = kAsciiGlyphs;
  void put(int row, int column, char c) {
    if (row < 0 || column < 0 || row >= static_cast<int>(rows.size())) return;
    std::string& r = rows[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(r.size())) r.resize(static_cast<std::size_t>(column) + 1, ' ');
    r[static_cast<std::size_t>(column)] = c;
  }
  void text(int row, int column, std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) put(row, column + static_cast<int>(i), s[i]);
  }
};

struct Origin {
  int minX = 0, maxY = 0;
};

int boxColumn(const Origin& o, const MapCell& c) { return (c.x - o.minX) * kColumnPitch; }
int boxRow(const Origin& o, const MapCell& c) { return (o.maxY - c.y) * kRowPitch; }

std::string locationTag(const db::Location& loc, int l) {
  if (isFatal(loc.normalExits)) return platform::fillText(msg::kTextMapFatal, {l});
  if (isEnd(loc.normalExits)) return platform::fillText(msg::kTextMapEnd, {l});
  if (l == 1) return platform::fillText(msg::kTextMapStart, {l});
  return std::to_string(l);
}

void drawBox(Canvas& canvas, int row, int column, const std::string& tag,
             const std::string& words) {
  const char* g = canvas.glyphs;
  canvas.put(row, column, g[kTopLeft]);
  canvas.put(row, column + kBoxWidth - 1, g[kTopRight]);
  canvas.put(row + kBoxHeight - 1, column, g[kBottomLeft]);
  canvas.put(row + kBoxHeight - 1, column + kBoxWidth - 1, g[kBottomRight]);
  for (int i = 1; i < kBoxWidth - 1; ++i) {
    canvas.put(row, column + i, g[kAcross]);
    canvas.put(row + kBoxHeight - 1, column + i, g[kAcross]);
  }
  for (int r = 1; r < kBoxHeight - 1; ++r) {
    canvas.put(row + r, column, g[kDown]);
    canvas.put(row + r, column + kBoxWidth - 1, g[kDown]);
  }
  canvas.text(row + 1, column + 1, tag.substr(0, kInside));
  // The words on two lines, broken at a blank.
  std::size_t cut = words.size() <= kInside ? words.size() : words.rfind(' ', kInside);
  if (cut == std::string::npos || cut == 0) cut = kInside;
  canvas.text(row + 2, column + 1, words.substr(0, cut));
  if (cut < words.size())
    canvas.text(row + 3, column + 1,
                firstWords(words.substr(words[cut] == ' ' ? cut + 1 : cut), kInside - 3));
}

// A path between boxes side by side or one above the other, drawn in the
// gap between them; false for any other (it is listed instead).
bool drawPath(Canvas& canvas, const Origin& o, const WorldMap& map, const MapPath& p) {
  if (p.from < 1 || p.kind == PathKind::kCommand || p.fromDirection < 0) return false;
  const MapCell& a = map.at[static_cast<std::size_t>(p.from)];
  const MapCell& b = map.at[static_cast<std::size_t>(p.to)];
  int dx = b.x - a.x, dy = b.y - a.y;
  bool across = dy == 0 && (dx == 1 || dx == -1);
  bool down = dx == 0 && (dy == 1 || dy == -1);
  if (!across && !down) return false;
  const char* g = canvas.glyphs;
  char line = p.kind == PathKind::kAlternative ? g[kDot] : (across ? g[kAcross] : g[kDown]);
  std::string fromLetter = directionLetter(p.fromDirection);
  if (across) {
    // Between the right edge of the western box and the left edge of the
    // eastern one, on the boxes' middle row.
    const MapCell& west = dx > 0 ? a : b;
    int row = boxRow(o, west) + 1;
    int first = boxColumn(o, west) + kBoxWidth, last = first + kColumnGap - 1;
    if (!canvas.takeGap(row, first)) return false;
    for (int c = first; c <= last; ++c) canvas.put(row, c, line);
    int fromEnd = dx > 0 ? first : last, toEnd = dx > 0 ? last : first;
    canvas.put(row, fromEnd, fromLetter[0]);
    canvas.put(row, toEnd,
               p.toDirection >= 0 ? directionLetter(p.toDirection)[0] : (dx > 0 ? '>' : '<'));
    return true;
  }
  const MapCell& north = dy > 0 ? b : a;
  int column = boxColumn(o, north) + kBoxWidth / 2;
  int first = boxRow(o, north) + kBoxHeight, last = first + kRowGap - 1;
  if (!canvas.takeGap(first, column)) return false;
  for (int r = first; r <= last; ++r) canvas.put(r, column, line);
  int fromEnd = dy > 0 ? last : first, toEnd = dy > 0 ? first : last;
  canvas.put(fromEnd, column, fromLetter[0]);
  canvas.put(toEnd, column,
             p.toDirection >= 0 ? directionLetter(p.toDirection)[0] : (dy > 0 ? '^' : 'v'));
  return true;
}

// A path the grid does not draw, as a line of the list below the map.
std::string listedPath(const MapPath& p) {
  std::string from = p.from == 0 ? std::string(msg::kTextMapAnywhere) : std::to_string(p.from);
  std::string label = p.label;
  std::replace(label.begin(), label.end(), '\n', '/');
  if (p.kind == PathKind::kCommand)
    return platform::fillText(msg::kTextMapMove, {from, p.to, label});
  std::string line =
      platform::fillText(msg::kTextMapExit, {from, directionLetter(p.fromDirection), p.to});
  if (p.toDirection >= 0)
    line = platform::fillText(msg::kTextMapPassage, {from, directionLetter(p.fromDirection), p.to,
                                                     directionLetter(p.toDirection)});
  if (p.kind == PathKind::kAlternative)
    line += label.empty() ? std::string(msg::kTextMapAlternative)
                          : platform::fillText(msg::kTextMapOpenedBy, {label});
  return line;
}

}  // namespace

std::vector<std::string> textMap(const db::World& world, MapGlyphs glyphs) {
  WorldMap map = worldMap(world);
  Origin o{INT_MAX, INT_MIN};
  int maxX = INT_MIN, minY = INT_MAX;
  for (int l = 1; l <= map.count; ++l) {
    const MapCell& c = map.at[static_cast<std::size_t>(l)];
    o.minX = std::min(o.minX, c.x);
    maxX = std::max(maxX, c.x);
    o.maxY = std::max(o.maxY, c.y);
    minY = std::min(minY, c.y);
  }
  Canvas canvas;
  canvas.glyphs = glyphs == MapGlyphs::kBoxDrawing ? kBoxGlyphs : kAsciiGlyphs;
  if (map.count > 0)
    canvas.rows.assign(static_cast<std::size_t>((o.maxY - minY) * kRowPitch + kBoxHeight), "");
  for (int l = 1; l <= map.count; ++l) {
    const MapCell& c = map.at[static_cast<std::size_t>(l)];
    const db::Location& loc = world.locations[static_cast<std::size_t>(l)];
    drawBox(canvas, boxRow(o, c), boxColumn(o, c), locationTag(loc, l),
            firstWords(loc.description, 2 * kInside));
  }
  // The normal exits take their gaps first; the alternatives are listed
  // with what opens them, drawn too where their gap is free.
  std::vector<std::string> listed;
  for (const MapPath& p : map.paths)
    if (p.kind == PathKind::kExit && !drawPath(canvas, o, map, p)) listed.push_back(listedPath(p));
  for (const MapPath& p : map.paths)
    if (p.kind != PathKind::kExit) {
      drawPath(canvas, o, map, p);
      listed.push_back(listedPath(p));
    }
  std::vector<std::string> out = std::move(canvas.rows);
  if (!listed.empty()) {
    out.emplace_back();
    out.emplace_back(msg::kTextMapListed);
    for (std::string& line : listed) out.push_back("  " + line);
  }
  for (std::string& line : out)
    while (!line.empty() && line.back() == ' ') line.pop_back();
  return out;
}

bool outputHasBoxDrawing() {
  // The console writes a '?' for a character the user's set cannot show.
  return platform::toHostText(kBoxGlyphs).find('?') == std::string::npos;
}

}  // namespace vorn
