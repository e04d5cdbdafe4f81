#include "player/author_commands.h"

#include "database/text_rules.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "player/command_input.h"
#include "player/location_view.h"
#include "player/messages.h"
#include "player/movement.h"
#include "player/objects.h"
#include "player/player_state.h"

namespace player {

namespace {

// The opcode as a whole number 1..15, or 0 for any other value (which
// does nothing).
int wholeOpcode(Number opcode) {
  for (int op = kOpLoc; op <= kOpInventory; ++op)
    if (opcode == static_cast<Number>(op)) return op;
  return 0;
}

bool restIsIgnored(Number opcode) {
  int op = wholeOpcode(opcode);
  return op == kOpChangeHere || op == kOpTake || op == kOpDrop;
}

// Switches location `n` to one of its exit codes, says the message and
// shows the current location again through arrive.
void switchExits(Number n, bool alternative, Number message) {
  const db::Location& location = db::locationEntry(gWorld, n);
  gPlayer.currentExits[locationNumber(n)] =
      alternative ? location.alternativeExits : location.normalExits;
  printMessage(message);
  arrive();
}

// Runs the 15 lines of a program command until one ends it.
void runProgram(db::ActionTable& table) {
  for (int line = 1; line <= db::kActionLines; ++line) {
    const db::ActionLine a = db::actionLineEntry(table, line);
    switch (wholeOpcode(a.opcode)) {
      case kOpLoc:
        if (gPlayer.here != a.operand1) {
          printMessage(a.operand2);
          return;
        }
        break;
      case kOpObj:
        if (!gPlayer.carried[objectNumber(a.operand1)]) {
          printMessage(a.operand2);
          return;
        }
        break;
      case kOpVal:
        if (gPlayer.value[valueNumber(a.operand1)] != a.operand2) {
          printMessage(a.operand3);
          return;
        }
        break;
      case kOpCamval:
        gPlayer.value[valueNumber(a.operand1)] = a.operand2;
        printMessage(a.operand3);
        break;
      case kOpCamsit:
        gPlayer.here = a.operand1;
        loadExits();
        showLocation();
        printMessage(a.operand2);
        break;
      case kOpCamal:
      case kOpCamno:
        switchExits(a.operand1, a.opcode == static_cast<Number>(kOpCamal), a.operand2);
        if (gPlayer.restartPending) return;
        break;
      case kOpRet:
        return;
      case kOpLobj:
        db::objectEntry(gWorld, a.operand1).place = db::placeText(a.operand2);
        printMessage(a.operand3);
        platform::waitKey();
        arrive();
        return;
      default:
        // Opcode 0, and predefined actions below line 1, do nothing.
        break;
    }
  }
}

}  // namespace

int findCommandSlot(std::string_view verb, std::string_view rest) {
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    SplitText phrase = splitInput(db::phraseEntry(gWorld, s));
    if (phrase.verb.empty()) continue;
    if (verb.substr(0, phrase.verb.size()) != phrase.verb) continue;
    Number opcode = db::actionLineEntry(db::actionsEntry(gWorld, s), 1).opcode;
    if (!restIsIgnored(opcode) && rest != phrase.rest) continue;
    return s;
  }
  return 0;
}

void matchAndRunCommand(std::string verb, std::string rest) {
  int s = findCommandSlot(verb, rest);
  if (s == 0) {
    platform::putLine(messages::kNotUnderstood);
    return;
  }
  db::ActionTable& table = db::actionsEntry(gWorld, s);
  const db::ActionLine first = db::actionLineEntry(table, 1);
  switch (wholeOpcode(first.opcode)) {
    case kOpMessage:
      printMessage(first.operand1);
      break;
    case kOpChangeHere:
      // The rules for end and fatal locations are not applied here; the
      // turn loop notices a fatal location at its next turn.
      gPlayer.here = first.operand1;
      loadExits();
      showLocation();
      break;
    case kOpTake:
      takeObject(rest);
      break;
    case kOpDrop:
      dropObject(rest);
      break;
    case kOpExits:
      showExits();
      break;
    case kOpInventory:
      showInventory();
      break;
    default:
      runProgram(table);
      break;
  }
}

}  // namespace player
