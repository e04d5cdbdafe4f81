#include "editor/command_mode.h"

#include <string>

#include "database/actions.h"
#include "database/text_rules.h"
#include "editor/editor_state.h"
#include "lineinput/line_input.h"
#include "editor/messages.h"
#include "platform/console.h"

namespace editor {

bool phraseCanBeStored(std::string_view phrase) {
  if (phrase.find(',') != std::string_view::npos) return false;
  // The empty test comes first because reading phrase[0] of an empty view is undefined. A blank
  // counts only at the start: "abrir " passes and " abrir" does not.
  return phrase.empty() || (phrase[0] != ' ' && phrase[0] != '"');
}

namespace {

constexpr int kFullSlot = db::kCommandSlots;  // slot 51 is never defined
constexpr std::string_view kHelpAnswer = "help";

// The predefined actions of codes 2..7: the opcode stored in line 1, whose
// operands (a message or a location, or none) the editor asks for.
struct PredefinedAction {
  int code;
  int opcode;
};

constexpr PredefinedAction kPredefinedActions[] = {
    {2, db::kOpMessage}, {3, db::kOpChangeHere}, {4, db::kOpTake},
    {5, db::kOpDrop},    {6, db::kOpExits},      {7, db::kOpInventory},
};

// Asks the numbers the action `opcode` reads, into its leading operands.
void askOperands(db::ActionLine& entry, int opcode) {
  db::Number* operands[3] = {&entry.operand1, &entry.operand2, &entry.operand3};
  for (int k = 0; k < db::actionInfo(opcode)->operandCount; ++k)
    *operands[k] = lineinput::askNumber(msg::kCommandPrompt);
}

// The slot the next definition goes to.
int nextSlot() { return static_cast<int>(db::roundHalfEven(world.nextCommandSlot)); }

void advanceSlot() { world.nextCommandSlot = world.nextCommandSlot + 1; }

// What the mode prompt accepts.
enum class ModeAction { kLeave, kDefine };

struct ModeCommand {
  std::string_view form;
  ModeAction action;
};

constexpr ModeCommand kModeCommands[] = {
    {"def mode", ModeAction::kLeave}, {"id", ModeAction::kLeave},  {"dm", ModeAction::kLeave},
    {"def pal", ModeAction::kDefine}, {"dp", ModeAction::kDefine},
};

}  // namespace

void enterProgram() {
  db::ActionTable& actions = db::actionsEntry(world, world.nextCommandSlot);
  for (int line = 1; line <= db::kActionLines; ++line) {
    int opcode = 0;
    while ((opcode = db::microlanguageOpcode(lineinput::askText(msg::kCommandPrompt))) == 0)
      platform::putLine(msg::kSyntaxError);
    db::ActionLine& entry = actions[line];
    entry.opcode = static_cast<db::Number>(opcode);
    if (opcode == db::kOpRet) break;
    askOperands(entry, opcode);
  }
  advanceSlot();
}

void defineCommand() {
  int slot = nextSlot();
  // A slot outside 1..50 (a full table, or a slot number no table holds)
  // takes no definition.
  if (slot < 1 || slot >= kFullSlot) {
    platform::putLine(msg::kMemoryFull);
    return;
  }
  std::string phrase = lineinput::askText(msg::kCommandPrompt);
  if (!phraseCanBeStored(phrase)) {
    platform::putLine(msg::kBadPhrase);
    return;
  }
  world.commandPhrase[slot] = std::move(phrase);
  platform::putLine(msg::kAskCode);
  std::string answer;
  while ((answer = lineinput::askText(msg::kCommandPrompt)) == kHelpAnswer) {
    platform::putLine(msg::kHelpMenu);
    platform::putLine(msg::kHelpHeading);
  }
  // The code is tested as typed and then rounded: 2.6 is code 3, 7.6 is
  // refused.
  db::Number typed = db::textToNumber(answer);
  if (!(typed >= 1 && typed <= 7)) {
    platform::putLine(msg::kBadCode);
    return;
  }
  int code = static_cast<int>(db::roundHalfEven(typed));
  if (code == 1) {
    enterProgram();
  } else {
    db::ActionLine& first = world.commandAction[slot][1];
    for (const PredefinedAction& action : kPredefinedActions) {
      if (action.code != code) continue;
      first.opcode = static_cast<db::Number>(action.opcode);
      askOperands(first, action.opcode);
    }
    advanceSlot();
  }
  platform::putLine(msg::kOk);
}

void runCommandMode() {
  state.pendingRequest = kNoRequest;
  platform::putLine(msg::kCommandModeTitle);
  platform::putLine(msg::kOk);
  for (;;) {
    std::string line = lineinput::askText(msg::kModePrompt);
    const ModeCommand* found = nullptr;
    for (const ModeCommand& command : kModeCommands)
      if (command.form == line) found = &command;
    if (found == nullptr) {
      platform::putLine(msg::kSyntaxError);
    } else if (found->action == ModeAction::kLeave) {
      platform::putLine(msg::kBackToEditor);
      return;
    } else {
      defineCommand();
    }
  }
}

}  // namespace editor
