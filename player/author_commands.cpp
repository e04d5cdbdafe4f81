#include "player/author_commands.h"

#include "database/actions.h"
#include "database/text_rules.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "player/screen.h"
#include "player/command_input.h"
#include "player/location_view.h"
#include "player/messages.h"
#include "player/movement.h"
#include "player/objects.h"
#include "player/player_state.h"

namespace player {

using db::wholeOpcode;

namespace {

bool restIsIgnored(Number opcode) {
  int op = wholeOpcode(opcode);
  return op == db::kOpChangeHere || op == db::kOpTake || op == db::kOpDrop;
}

// Switches location `n` to one of its exit codes, says the message and
// shows the current location again through arrive.
void switchExits(Number n, bool alternative, Number message) {
  const db::Location& location = db::locationEntry(gWorld, n);
  int at = locationNumber(n);
  gPlayer.currentExits[at] = alternative ? location.alternativeExits : location.normalExits;
  noteSwitchedExits(at);
  printMessage(message);
  arrive();
}

// Runs the lines of a program command until a condition fails or the
// program ends (db::runLineCount).
void runProgram(db::ActionTable& table) {
  int lines = db::runLineCount(table);
  for (int line = 1; line <= lines; ++line) {
    const db::ActionLine a = db::actionLineEntry(table, line);
    switch (wholeOpcode(a.opcode)) {
      case db::kOpLoc:
        if (gPlayer.here != a.operand1) {
          printMessage(a.operand2);
          return;
        }
        break;
      case db::kOpObj:
        if (!gPlayer.carried[objectNumber(a.operand1)]) {
          printMessage(a.operand2);
          return;
        }
        break;
      case db::kOpVal:
        if (gPlayer.value[valueNumber(a.operand1)] != a.operand2) {
          printMessage(a.operand3);
          return;
        }
        break;
      case db::kOpCamval:
        gPlayer.value[valueNumber(a.operand1)] = a.operand2;
        printMessage(a.operand3);
        break;
      case db::kOpCamsit:
        gPlayer.here = a.operand1;
        loadExits();
        showLocation();
        printMessage(a.operand2);
        break;
      case db::kOpCamal:
      case db::kOpCamno:
        switchExits(a.operand1, a.opcode == static_cast<Number>(db::kOpCamal), a.operand2);
        if (gPlayer.restartPending) return;
        break;
      case db::kOpLobj:
        db::objectEntry(gWorld, a.operand1).place = db::placeText(a.operand2);
        printMessage(a.operand3);
        waitForKey(Wait::kMessageKey);
        arrive();
        break;
      default:
        // Opcode 0, predefined actions below line 1, and the ret that
        // ends the program do nothing.
        break;
    }
  }
}

}  // namespace

bool slotIgnoresRest(const db::World& world, int slot) {
  return restIsIgnored(world.commandAction[slot][1].opcode);
}

bool slotAccepts(const db::World& world, int slot, std::string_view verb, std::string_view rest) {
  // The phrase as splitInput splits it, read in place: matching runs for
  // every slot on every order (and for every state vorn solve tries).
  std::string_view phrase = world.commandPhrase[slot];
  std::size_t blank = phrase.find(' ');
  std::string_view phraseVerb = phrase.substr(0, blank);
  if (phraseVerb.empty()) return false;
  if (verb.substr(0, phraseVerb.size()) != phraseVerb) return false;
  if (slotIgnoresRest(world, slot)) return true;
  if (blank == std::string_view::npos) return rest.empty();
  // splitInput's rest: what follows the blank, and the blank it appends.
  std::string_view phraseRest = phrase.substr(blank + 1);
  return rest.size() == phraseRest.size() + 1 && rest.back() == ' ' &&
         rest.substr(0, phraseRest.size()) == phraseRest;
}

int findCommandSlot(std::string_view verb, std::string_view rest) {
  for (int s = 1; s <= db::kCommandSlots; ++s)
    if (slotAccepts(gWorld, s, verb, rest)) return s;
  return 0;
}

namespace {

void (*commandObserver)(int) = nullptr;

}  // namespace

void observeCommands(void (*observer)(int slot)) { commandObserver = observer; }

void matchAndRunCommand(std::string verb, std::string rest) {
  int s = findCommandSlot(verb, rest);
  if (s == 0) {
    writeLine(messages::kNotUnderstood);
    return;
  }
  if (commandObserver != nullptr) commandObserver(s);
  db::ActionTable& table = db::actionsEntry(gWorld, s);
  const db::ActionLine first = db::actionLineEntry(table, 1);
  switch (wholeOpcode(first.opcode)) {
    case db::kOpMessage:
      printMessage(first.operand1);
      break;
    case db::kOpChangeHere:
      // The rules for end and fatal locations are not applied here; the
      // turn loop notices a fatal location at its next turn.
      gPlayer.here = first.operand1;
      loadExits();
      showLocation();
      break;
    case db::kOpTake:
      takeObject(rest);
      break;
    case db::kOpDrop:
      dropObject(rest);
      break;
    case db::kOpExits:
      showExits();
      break;
    case db::kOpInventory:
      showInventory();
      break;
    default:
      runProgram(table);
      break;
  }
}

}  // namespace player
