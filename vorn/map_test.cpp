// The world's map: the DOT of small worlds compared exactly, and pictures
// that Graphviz's library rendered from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "database/actions.h"
#include "platform/pc/terminal_picture.h"
#include "database/world.h"
#include "vorn/map.h"
#include "vorn/map_layout.h"
#include "vorn/world_facts.h"

namespace {

// Builds three locations. An exit code holds two digits per direction in the order north, east,
// south, west, so "02000300" leads north to 2 and south to 3. Location 2 has 99 in the north field
// (end) and location 3 has it in the south field (fatal).
db::World twoRooms() {
  db::World w;
  w.finished = 1;
  w.locationCount = 3;
  db::makeLocationTable(w, 3);
  // The alternative code repeats north to 2, which must not draw a second edge; only south to 3
  // appears, dashed.
  w.locations[1] = {"Un claro del bosque con un cartel", "02000000", "02000300", "$"};
  w.locations[2] = {"La \"aldea\"", "99000100", "", "$"};
  w.locations[3] = {"Caes al vac\xA1o.", "00009900", "", "$"};
  return w;
}

const char* const kHead =
    "digraph mapa {\n"
    "  graph [layout=neato, splines=true, outputorder=edgesfirst, pad=0.3, "
    "fontname=\"Helvetica\"];\n"
    "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"Helvetica\", "
    "fontsize=10, width=2.2, height=0.8];\n"
    "  edge [fontname=\"Helvetica\", fontsize=9, labelfontsize=10, labeldistance=1.6, "
    "arrowsize=0.7];\n";

TEST(WorldDot, DrawsLocationsExitsAndCommandMoves) {
  struct Case {
    const char* name;
    db::World world;
    std::string body;
  };
  // The locations and exits of twoRooms(), which both worlds draw first.
  const std::string rooms =
      "  1 [label=\"1\\nUn claro del bosque\\ncon un cartel\", pos=\"0.00,0.00!\", "
      "fillcolor=\"#ffe38a\", penwidth=2];\n"
      "  2 [label=\"2\\nLa \\\"aldea\\\"\", pos=\"0.00,2.00!\", fillcolor=\"#a8e0a0\", "
      "peripheries=2];\n"
      "  3 [label=\"3\\nCaes al vac\xC3\xADo.\", pos=\"0.00,-2.00!\", fillcolor=\"#f4a6a6\", "
      "peripheries=2];\n"
      "  1 -> 2 [dir=both, headlabel=\"s\", taillabel=\"n\"];\n"
      "  1 -> 3 [taillabel=\"s\", style=dashed];\n";
  db::World moves = twoRooms();
  moves.commandPhrase[1] = "volver";
  moves.commandAction[1][1] = {db::kOpChangeHere, 1, 0, 0};
  moves.commandPhrase[2] = "saltar";
  moves.commandAction[2][1] = {db::kOpLoc, 1, 0, 0};
  moves.commandAction[2][2] = {db::kOpCamsit, 3, 0, 0};
  moves.commandPhrase[3] = "brincar";
  moves.commandAction[3][1] = {db::kOpLoc, 1, 0, 0};
  moves.commandAction[3][2] = {db::kOpCamsit, 3, 0, 0};
  // A command typed in 2 opens 1's alternative exits, and its synonym
  // typed in 1 itself.
  db::World opens = twoRooms();
  opens.commandPhrase[1] = "tira palanca";
  opens.commandAction[1][1] = {db::kOpLoc, 2, 0, 0};
  opens.commandAction[1][2] = {db::kOpCamal, 1, 0, 0};
  opens.commandPhrase[2] = "baja palanca";
  opens.commandAction[2][1] = {db::kOpLoc, 1, 0, 0};
  opens.commandAction[2][2] = {db::kOpCamal, 1, 0, 0};
  std::string opened = rooms;
  opened.replace(opened.find("style=dashed]"), 13,
                 "style=dashed, label=\"tira palanca (en 2)\\nbaja palanca\"]");
  const Case cases[] = {
      {"exits, an alternative exit, start, end and fatal locations", twoRooms(), rooms + "}\n"},
      {"moves of commands, synonyms on one edge", moves,
       rooms.substr(0, rooms.find("  1 ->")) +
           "  cualquiera [label=\"(desde cualquier lugar)\", shape=plaintext, style=\"\", "
           "pos=\"-3.80,0.00!\"];\n" +
           rooms.substr(rooms.find("  1 ->")) +
           "  cualquiera -> 1 [label=\"volver\", style=dotted];\n"
           "  1 -> 3 [label=\"saltar\\nbrincar\", style=dotted];\n"
           "}\n"},
      {"an alternative exit names the commands that open it", opens, opened + "}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vorn::worldDot(c.world), std::string(kHead) + c.body);
  }
}

// Location 2 goes one column right (3.80), 3 one row above it (2.00), and 4 back left to x 0. The
// exit from 4 to 1 finds 1 already placed and moves nothing.
TEST(WorldDot, PlacesLocationsAsTheExitsRun) {
  // A ring of four: 1 east to 2, 2 north to 3, 3 west to 4, 4 south to 1.
  db::World w;
  w.locationCount = 4;
  db::makeLocationTable(w, 4);
  w.locations[1] = {"A", "00020000", "", "$"};
  w.locations[2] = {"B", "03000000", "", "$"};
  w.locations[3] = {"C", "00000004", "", "$"};
  w.locations[4] = {"D", "00000100", "", "$"};
  std::string dot = vorn::worldDot(w);
  EXPECT_NE(dot.find("2 [label=\"2\\nB\", pos=\"3.80,0.00!\""), std::string::npos) << dot;
  EXPECT_NE(dot.find("3 [label=\"3\\nC\", pos=\"3.80,2.00!\""), std::string::npos) << dot;
  EXPECT_NE(dot.find("4 [label=\"4\\nD\", pos=\"0.00,2.00!\""), std::string::npos) << dot;
}

TEST(RenderDot, GraphvizWritesARealPngAndSvg) {
  std::string dot = vorn::worldDot(twoRooms());
  std::string png, svg, reason;
  ASSERT_TRUE(vorn::renderDot(dot, "png", png, reason)) << reason;
  ASSERT_GT(png.size(), 2000u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The picture's width and height (IHDR) are those of a drawing of three
  // boxes, neither tiny nor huge.
  auto be32 = [&](std::size_t at) {
    // The casts keep bytes of 0x80 and up from being sign-extended where char is signed, which
    // would spoil the combined number.
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  // Width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte
  // type; height follows at 20. The three boxes stand in one column, so the lower bound for height
  // is the larger.
  EXPECT_GT(be32(16), 100);
  EXPECT_LT(be32(16), 2000);
  EXPECT_GT(be32(20), 200);
  EXPECT_LT(be32(20), 3000);
  ASSERT_TRUE(vorn::renderDot(dot, "svg", svg, reason)) << reason;
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("Caes al vac\xC3\xADo."), std::string::npos);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);  // the dashed exit
}

// The text does not parse as DOT, so renderDot fails before any layout, and it must still give a
// reason.
TEST(RenderDot, RefusesWhatIsNoGraph) {
  std::string out, reason;
  EXPECT_FALSE(vorn::renderDot("esto no es un grafo {", "png", out, reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace

namespace {

// A grid of rooms, each joined to its four neighbours both ways.
db::World gridWorld(int columns, int rows) {
  db::World w;
  w.finished = 1;
  w.locationCount = columns * rows;
  db::makeLocationTable(w, w.locationCount);
  for (int l = 1; l <= w.locationCount; ++l) {
    int x = (l - 1) % columns, y = (l - 1) / columns;
    auto two = [](int n) {
      return std::string(1, static_cast<char>('0' + n / 10)) + char('0' + n % 10);
    };
    std::string code = two(y > 0 ? l - columns : 0) + two(x + 1 < columns ? l + 1 : 0) +
                       two(y + 1 < rows ? l + columns : 0) + two(x > 0 ? l - 1 : 0);
    w.locations[static_cast<std::size_t>(l)] = {"Una sala del laberinto de prueba", code, "", "$"};
  }
  return w;
}

TEST(WorldMap, PassagesAreOnePathWithALetterAtEachEnd) {
  // 1 east to 2 and 2 north back to 1; 1 south to 3, which has no way back.
  db::World w;
  w.locationCount = 3;
  db::makeLocationTable(w, 3);
  w.locations[1] = {"A", "00020300", "", "$"};
  w.locations[2] = {"B", "01000000", "", "$"};
  w.locations[3] = {"C", "00000000", "", "$"};
  vorn::WorldMap map = vorn::worldMap(w);
  ASSERT_EQ(map.paths.size(), 2u);
  EXPECT_EQ(map.paths[0].from, 1);
  EXPECT_EQ(map.paths[0].to, 2);
  EXPECT_EQ(map.paths[0].fromDirection, vorn::kEast);
  EXPECT_EQ(map.paths[0].toDirection, vorn::kNorth);
  EXPECT_EQ(map.paths[1].to, 3);
  EXPECT_EQ(map.paths[1].toDirection, -1);
}

TEST(WorldMap, LocationsNoExitReachesStandInRows) {
  // Location 1 alone, then 99 locations nothing leads to.
  db::World w;
  w.locationCount = 100;
  db::makeLocationTable(w, 100);
  for (int l = 1; l <= 100; ++l) w.locations[static_cast<std::size_t>(l)] = {"X", "", "", "$"};
  vorn::WorldMap map = vorn::worldMap(w);
  std::set<std::pair<int, int>> cells;
  std::set<int> rows, columns;
  for (int l = 2; l <= 100; ++l) {
    const vorn::MapCell& c = map.at[static_cast<std::size_t>(l)];
    cells.insert({c.x, c.y});
    rows.insert(c.y);
    columns.insert(c.x);
    EXPECT_LT(c.y, 0) << l;  // below location 1
  }
  EXPECT_EQ(cells.size(), 99u);  // no two in one cell
  EXPECT_EQ(rows.size(), 10u);
  EXPECT_EQ(columns.size(), 10u);
}

TEST(RenderDot, LargeMapsHaveStraightLinesAndFinish) {
  // A 9 x 10 grid of rooms, whose curved or routed lines took Graphviz
  // minutes and gigabytes; drawn with straight lines it is a moment's work.
  std::string dot = vorn::worldDot(gridWorld(9, 10));
  EXPECT_NE(dot.find("splines=line"), std::string::npos);
  std::string svg, reason;
  ASSERT_TRUE(vorn::renderDot(dot, "svg", svg, reason)) << reason;
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  // Every passage of the grid is one line: 8 x 10 across and 9 x 9 down.
  std::size_t lines = 0;
  for (std::size_t at = dot.find("dir=both"); at != std::string::npos;
       at = dot.find("dir=both", at + 1))
    ++lines;
  EXPECT_EQ(lines, 8u * 10u + 9u * 9u);
}

// A BMP's 32-bit header field at `at`.
int bmpField(const std::string& bmp, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bmp[at + i]);
  return static_cast<int>(v);
}

// A BMP's pixels, row by row without the padding that ends each row
// (Graphviz leaves those bytes as they were in memory).
std::string bmpPixels(const std::string& bmp) {
  int width = bmpField(bmp, 18), height = bmpField(bmp, 22);
  int bits = static_cast<std::uint8_t>(bmp[28]);
  std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(bits / 8);
  std::size_t stride = (row + 3) / 4 * 4;
  std::string pixels;
  for (int y = 0; y < height; ++y)
    pixels += bmp.substr(static_cast<std::size_t>(bmpField(bmp, 10)) + y * stride, row);
  return pixels;
}

TEST(RenderDot, TheTerminalsMapIsNoLargerThanATerminalShows) {
  // A row of 300 rooms is 1,140 inches wide: drawn whole, a bitmap as wide
  // as cairo allows (32,767 dots), of which the terminal shows `widest`.
  const int widest = platform::kMaxPictureColumns * platform::kMaxCellPixels;
  const int highest = platform::kMaxPictureRows * platform::kMaxCellPixels;
  std::string bmp, reason;
  ASSERT_TRUE(
      vorn::renderDot(vorn::terminalMapDot(vorn::worldDot(gridWorld(300, 1))), "bmp", bmp, reason))
      << reason;
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_LE(bmpField(bmp, 18), widest);
  EXPECT_GT(bmpField(bmp, 18), widest * 9 / 10);
  EXPECT_LE(bmpField(bmp, 22), highest);

  // A map that fits is drawn as it is.
  std::string dot = vorn::worldDot(gridWorld(3, 3));
  std::string shown, asItIs;
  ASSERT_TRUE(vorn::renderDot(vorn::terminalMapDot(dot), "bmp", shown, reason)) << reason;
  ASSERT_TRUE(vorn::renderDot(dot, "bmp", asItIs, reason)) << reason;
  EXPECT_TRUE(bmpPixels(shown) == bmpPixels(asItIs));
}

}  // namespace
