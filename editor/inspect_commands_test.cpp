/*
 * Drives advanceToNextZone from chosen start columns with console output captured, and checks both
 * the characters it adds and the column it leaves.
 */
#include "editor/inspect_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"

namespace {

struct ZoneCase {
  const char* name;
  int startColumn;
  std::string written;  // what advanceToNextZone adds
};

TEST(AdvanceToNextZone, PadsToTheNextZoneOrBreaksTheLine) {
  // From 55 the next zone starts at 56, and 56 + 14 = 70 is below 80, so one blank is written.
  // From 56 it starts at 70, and 84 passes the width, so the line breaks.
  static const ZoneCase cases[] = {
      {"at the start of a line", 0, std::string(14, ' ')},
      {"one before a boundary", 13, " "},
      {"exactly on a boundary", 14, std::string(14, ' ')},
      {"after the association text", 42, std::string(14, ' ')},
      {"last zone that still fits", 55, " "},
      {"zone would reach the edge", 56, "\n"},
      {"near the right edge", 70, "\n"},
      {"last column", 79, "\n"},
  };
  for (const ZoneCase& c : cases) {
    std::string capture;
    platform::captureConsoleForTest(&capture);
    platform::putText(std::string(c.startColumn, 'x'));
    // The filler is captured too; its length marks where the tested output begins.
    std::size_t before = capture.size();
    editor::advanceToNextZone();
    std::string added = capture.substr(before);
    int column = platform::outputColumn();
    platform::captureConsoleForTest(nullptr);
    EXPECT_EQ(added, c.written) << c.name;
    int expectedColumn = c.written == "\n" ? 0 : c.startColumn + static_cast<int>(c.written.size());
    EXPECT_EQ(column, expectedColumn) << c.name;
  }
}

}  // namespace
