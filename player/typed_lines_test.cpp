/*
 * Each table row becomes a world whose slot 1 holds the phrase, and typingOf is asked which line
 * reaches it. The exact line or the reason for none is compared first. A found line is then fed to
 * the prompt as keys, so the search is checked against the player's own reading and matching.
 */
#include "player/typed_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "lineinput/line_input.h"
#include "player/author_commands.h"
#include "player/command_input.h"
#include "player/player_state.h"
#include "player/player_test_support.h"

namespace player {
namespace {

struct TypingCase {
  const char* name;
  std::string phrase;
  // With 12, the row whose phrase holds both a comma and a double quote is still reached by plain
  // "coge", since its rest is not compared.
  int opcode;        // of line 1
  const char* line;  // the line found, or nullptr for none
  // Rows with a line leave this as {}, which equals kEmptyVerb but is not read.
  Unreachable why;   // when none
};

// Must stay above the table, which keeps a pointer into this string.
const std::string kLongest(lineinput::kMaxLine, 'x');

const TypingCase kTypingCases[] = {
    {"a plain phrase is typed as written", "abre puerta", 10, "abre puerta", {}},
    {"a comma is typed between double quotes", "abre, puerta", 10, "\"abre, puerta", {}},
    {"a comma in the verb too", "coge,", 12, "\"coge,", {}},
    {"a double quote after the start, without them", "di \"hola\"", 10, "di \"hola\"", {}},
    {"an article the player drops is typed twice", "abre la puerta", 10, "abre la la puerta", {}},
    {"hacia el, behind what is dropped", "ir hacia el sur", 10, "ira hacia el hacia el sur", {}},
    {"a movement's letter, one letter longer", "n", 10, "na", {}},
    {"a leading tab, between double quotes", "\tabre", 10, "\"\tabre", {}},
    {"the longest phrase, as it stands", kLongest, 10, kLongest.c_str(), {}},
    {"a rest left uncompared does not count", "coge \"x\", y", 12, "coge", {}},
    {"a comma and a double quote", "abre, \"puerta\"", 10, nullptr, Unreachable::kTypingRule},
    {"a leading tab and a double quote", "\ta\"b", 10, nullptr, Unreachable::kTypingRule},
    {"a comma in the longest phrase", std::string(lineinput::kMaxLine - 1, 'x') + ",", 10, nullptr,
     Unreachable::kTypingRule},
    {"a leading blank", " hola", 10, nullptr, Unreachable::kEmptyVerb},
    {"a control byte", "di \x07", 10, nullptr, Unreachable::kUntypableKey},
};

TEST(TypedLinesTest, FindsALineThatReachesTheSlotOrSaysWhyNone) {
  for (const TypingCase& c : kTypingCases) {
    SCOPED_TRACE(c.name);
    db::World world = fixtures::finishedWorld(1, 0);
    world.message[1] = "ok";
    fixtures::setCommand(world, 1, c.phrase, {{static_cast<db::Number>(c.opcode), 1, 0, 0}});
    PhraseTyping typing = typingOf(world, 1);
    if (c.line == nullptr) {
      // The streamed dereference runs only on failure, when a line exists.
      EXPECT_FALSE(typing.line.has_value()) << *typing.line;
      EXPECT_EQ(typing.why, c.why);
      if (c.why == Unreachable::kUntypableKey) {
        EXPECT_EQ(typing.key, 7);
      }
      continue;
    }
    ASSERT_TRUE(typing.line.has_value());
    EXPECT_EQ(*typing.line, c.line);
    // The line, typed at the prompt, is what play runs the slot for.
    fixtures::useWorld(world);
    // The carriage return enters the line; readCommand must consume it before the slot lookup uses
    // gPlayer.
    fixtures::ScreenAndKeys io(*typing.line + "\r");
    readCommand();
    ASSERT_EQ(gPlayer.commandPending, CommandPending::kYes);
    EXPECT_EQ(findCommandSlot(gPlayer.verb, gPlayer.rest), 1);
  }
}

}  // namespace
}  // namespace player
