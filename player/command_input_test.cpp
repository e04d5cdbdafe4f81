/*
 * Checks the path of an order from the keyboard to gPlayer one stage at a time: splitInput cuts
 * the text, prepareCommand normalises the halves and recognises movements, and readCommand adds
 * the prompt, the line editing and the text rule. The first two are compared by their return
 * values, while readCommand is judged by the screen and the fields it stores in the shared
 * gPlayer.
 */
#include "player/command_input.h"

#include <gtest/gtest.h>

#include "player/player_state.h"
#include "player/player_test_support.h"

namespace player {
namespace {

struct SplitCase {
  const char* name;
  const char* text;
  const char* verb;
  const char* rest;
};

// The appended blank explains the expected rests. "mirar" becomes "mirar " and is cut at that
// blank, leaving nothing, while "x " becomes "x" and two blanks, so one blank is left over. A
// second blank between words is kept: "abrir  puerta" gives " puerta ".
const SplitCase kSplitCases[] = {
    {"two words", "coger llave", "coger", "llave "},
    {"one word has an empty rest", "mirar", "mirar", ""},
    {"empty text", "", "", ""},
    {"second blank stays in the rest", "abrir  puerta", "abrir", " puerta "},
    {"leading blank gives an empty verb", " x", "", "x "},
    {"three words", "a b c", "a", "b c "},
    {"trailing blank of the text", "x ", "x", " "},
    {"commas are ordinary characters", "a,b c", "a,b", "c "},
};

TEST(SplitInputTest, CutsAtTheFirstBlankAfterAppendingOne) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    SplitText split = splitInput(c.text);
    EXPECT_EQ(split.verb, c.verb);
    EXPECT_EQ(split.rest, c.rest);
  }
}

struct PrepareCase {
  const char* name;
  const char* text;
  const char* verb;
  const char* rest;
  bool movement;
};

// The removals run once each in a fixed order, so the order of the words counts. In "ir el los x"
// first "el " goes and then "los ", leaving "x "; in "ir los el x" the step for "el " has already
// passed and "el x " remains. A single letter replaces the whole rest with itself, so "n" has no
// trailing blank, unlike the "norte " of "ir al norte".
const PrepareCase kPrepareCases[] = {
    {"article la removed", "coger la llave", "coger", "llave ", false},
    {"article el removed", "abrir el cofre", "abrir", "cofre ", false},
    {"article al removed", "ir al norte", "ir", "norte ", true},
    {"los removed", "coger los guantes", "coger", "guantes ", false},
    {"el then los", "ir el los x", "ir", "x ", true},
    {"los is not followed by another el", "ir los el x", "ir", "el x ", true},
    {"only the first short article", "ir la el x", "ir", "el x ", true},
    {"hacia el removed", "ir hacia el norte", "ir", "norte ", true},
    {"al then hacia el", "ir al hacia el sur", "ir", "sur ", true},
    {"la is not removed after hacia el", "ir hacia el la x", "ir", "la x ", true},
    {"las is no article", "ir las escaleras", "ir", "las escaleras ", true},
    {"a is no article", "ir a la cueva", "ir", "a la cueva ", true},
    {"al must end in a blank", "ir alto", "ir", "alto ", true},
    {"article alone leaves an empty rest", "coger el", "coger", "", false},
    {"los alone leaves an empty rest", "mirar los", "mirar", "", false},
    {"capitals are not articles", "coger La llave", "coger", "La llave ", false},
    {"single n", "n", "ir", "n", true},
    {"single e", "e", "ir", "e", true},
    {"single s", "s", "ir", "s", true},
    {"single o", "o", "ir", "o", true},
    {"words after the letter are dropped", "n rapido", "ir", "n", true},
    {"letter drops what hacia el would leave", "s hacia el x", "ir", "s", true},
    {"norte alone is no movement", "norte", "norte", "", false},
    {"capital N is no movement", "N", "N", "", false},
    {"Ir is no movement", "Ir n", "Ir", "n ", false},
    {"ir alone", "ir", "ir", "", true},
    {"ir with two blanks", "ir  norte", "ir", " norte ", true},
    {"ir with a word", "ir sotano", "ir", "sotano ", true},
    {"letter is only a whole verb", "no", "no", "", false},
};

TEST(PrepareCommandTest, NormalisesInItsOrderAndRecognisesMovements) {
  for (const PrepareCase& c : kPrepareCases) {
    SCOPED_TRACE(c.name);
    PreparedCommand command = prepareCommand(c.text);
    EXPECT_EQ(command.verb, c.verb);
    EXPECT_EQ(command.rest, c.rest);
    // A command is either a movement or goes to matching, so the two states are checked as
    // opposites.
    EXPECT_EQ(command.moveState, c.movement ? MoveState::kMove : MoveState::kNone);
    EXPECT_EQ(command.commandPending, c.movement ? CommandPending::kNo : CommandPending::kYes);
  }
}

struct ReadCase {
  const char* name;
  const char* keys;    // what the player types
  const char* screen;  // what the console shows
  const char* verb;
  const char* rest;
  MoveState moveState;
};

// Lines that the text rule reduces to nothing show a second prompt on the screen. An unquoted
// comma ends the answer, but one inside quotes is kept, and what follows the closing quote is
// dropped. Backspace is echoed as back, blank, back.
const ReadCase kReadCases[] = {
    {"empty line prompts again", "\rmirar\r", ">\n>mirar\n", "mirar", "", MoveState::kNone},
    {"line of blanks prompts again", "   \rmirar\r", ">   \n>mirar\n", "mirar", "",
     MoveState::kNone},
    {"leading comma prompts again", ",coger\rmirar\r", ">,coger\n>mirar\n", "mirar", "",
     MoveState::kNone},
    {"text after a comma is ignored", "coger la llave, y mas\r", ">coger la llave, y mas\n",
     "coger", "llave ", MoveState::kNone},
    {"leading blanks and tabs dropped", " \tcoger llave\r", "> \tcoger llave\n", "coger", "llave ",
     MoveState::kNone},
    {"quoted text keeps its comma", "\"decir hola, amigo\" x\r", ">\"decir hola, amigo\" x\n",
     "decir", "hola, amigo ", MoveState::kNone},
    {"movement", "ir al sur\r", ">ir al sur\n", "ir", "sur ", MoveState::kMove},
    {"backspace edits the line", "mirax\br\r", ">mirax\b \br\n", "mirar", "", MoveState::kNone},
};

TEST(ReadCommandTest, ReadsUntilTheTextRuleLeavesSomething) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    // readCommand stores into the shared gPlayer, so what an earlier case left there must go
    // first.
    resetPlayer();
    fixtures::ScreenAndKeys io(c.keys);
    readCommand();
    EXPECT_EQ(io.text(), c.screen);
    EXPECT_EQ(gPlayer.verb, c.verb);
    EXPECT_EQ(gPlayer.rest, c.rest);
    EXPECT_EQ(gPlayer.moveState, c.moveState);
    EXPECT_EQ(gPlayer.commandPending,
              c.moveState == MoveState::kMove ? CommandPending::kNo : CommandPending::kYes);
  }
}

TEST(ReadCommandTest, UpRecallsAnEarlierLine) {
  resetPlayer();
  // One key string serves three reads: two typed orders, then two presses of the up arrow, which
  // step back past "n" to "coger llave".
  fixtures::ScreenAndKeys io("coger llave\rn\r\x1b[A\x1b[A\r");
  readCommand();
  readCommand();
  // Shows that "n" was read as the second order; without it the two steps back would prove
  // nothing.
  ASSERT_EQ(gPlayer.verb, "ir");
  readCommand();
  // The history holds the line as typed, so the recalled text is split and normalised again.
  EXPECT_EQ(gPlayer.verb, "coger");
  EXPECT_EQ(gPlayer.rest, "llave ");
}

}  // namespace
}  // namespace player
