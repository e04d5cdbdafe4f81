// The viewer's command tail from host arguments and the picture name and
// parent block read from it.
#include "viewer/command_tail.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the tail in both directions: arguments joined into one string, then names and parent
// blocks read out of such strings. The block tests build their bytes with tailWithParentBlock and
// damage them one place at a time, so they depend on its layout. This string stays at namespace
// scope because a case keeps only a pointer to its characters.
const std::string kLongArgument(200, 'x');

TEST(CommandTail, HostArgumentsAreJoinedByBlanksAndCut) {
  struct Case {
    const char* name;
    std::vector<const char*> argv;
    std::string tail;
  } cases[] = {
      {"no arguments", {"vistal"}, ""},
      {"one name", {"vistal", "bosque1.pcx"}, "bosque1.pcx"},
      {"the interpreter's one argument", {"vistal", "  mi foto.pcx"}, "  mi foto.pcx"},
      {"several words", {"vistal", "mi", "foto.pcx"}, "mi foto.pcx"},
      {"127 bytes at most", {"vistal", kLongArgument.c_str()}, std::string(127, 'x')},
  };
  // The vectors carry no closing null pointer, so the function may read no further than argc
  // entries.
  for (const Case& c : cases)
    EXPECT_EQ(viewer::commandTailFromArguments(static_cast<int>(c.argv.size()), c.argv.data()),
              c.tail)
        << c.name;
}

TEST(CommandTail, TheNameIsTheRestAfterLeadingBlanksAndTabs) {
  // The zero-byte case gives its length, 13, because a plain literal would end at the zero. That
  // leaves "rest" behind the name, 4 bytes where a block needs 14.
  struct Case {
    std::string tail;
    std::string name;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {"bosque1.pcx", "bosque1.pcx"},
      {" \t BOSQUE1.PCX", "BOSQUE1.PCX"},
      {"mi foto  dos.pcx ", "mi foto  dos.pcx "},
      {"c:\\vorn20\\bosque1", "c:\\vorn20\\bosque1"},
      {std::string("foto.pcx\0resto", 13), "foto.pcx"},
      {std::string(130, 'y'), std::string(127, 'y')},
  };
  for (const Case& c : cases) {
    viewer::CommandLine line = viewer::parseCommandTail(c.tail);
    EXPECT_EQ(line.pictureName, c.name);
    EXPECT_FALSE(line.hasParentBlock);
  }
}

TEST(CommandTail, AParentBlockIsReadBehindTheName) {
  std::string tail = viewer::tailWithParentBlock("foto.pcx", 1, 1, 1, 2);
  ASSERT_EQ(tail.size(), 8u + 1 + 14);
  // The added blank moves the block by one byte, which shows that its fields are found from the
  // zero byte and not from the tail's start.
  viewer::CommandLine line = viewer::parseCommandTail(" " + tail);
  EXPECT_EQ(line.pictureName, "foto.pcx");
  EXPECT_TRUE(line.hasParentBlock);
  EXPECT_EQ(line.colourWord, 1);
  EXPECT_EQ(line.mousePresent, 1);
  EXPECT_EQ(line.swappedButtons, 1);
  EXPECT_EQ(line.showCounter, 2);
}

TEST(CommandTail, ABlockIsRecognisedOnlyWithSignatureAndMarker) {
  std::string good = viewer::tailWithParentBlock("f.pcx", 0, 0, 0, 0);
  // "f.pcx" takes 5 bytes and its zero byte one, so the signature starts at 6 and the marker, 6
  // bytes on, at 12.
  size_t signature = 6, marker = 6 + 6;
  // In the last case good.substr(5) starts at the zero byte: 120 + 15 = 135 bytes, and the cut to
  // 127 leaves 6 of the block's 14.
  struct Case {
    const char* name;
    std::string tail;
  } cases[] = {
      {"another signature", std::string(good).replace(signature, 1, "X")},
      {"signature without its zero byte", std::string(good).replace(signature + 5, 1, "Z")},
      {"another marker", std::string(good).replace(marker, 1, "\x01")},
      {"cut short", good.substr(0, good.size() - 1)},
      {"too long a name for the block", std::string(120, 'n') + good.substr(5)},
  };
  for (const Case& c : cases) {
    viewer::CommandLine line = viewer::parseCommandTail(c.tail);
    EXPECT_FALSE(line.hasParentBlock) << c.name;
  }
}

}  // namespace
