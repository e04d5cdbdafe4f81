// The action numbers of the game file: what each opcode of an action line
// means, the keyword the editor gives it, and what each of its operands
// selects. The editor writes these numbers, the player gives them their
// meaning, and the author's tools read and check them; all of them take
// the numbers from this one table.
#pragma once

#include <string_view>

#include "database/world.h"

namespace db {

// Opcodes 1..9 are the microlanguage, written one per program line; 10..15
// are the predefined actions, which stand alone in line 1 of a slot.
constexpr int kOpLoc = 1;          // here = operand1, else message operand2, end
constexpr int kOpObj = 2;          // object operand1 carried, else message operand2, end
constexpr int kOpVal = 3;          // value[operand1] = operand2, else message operand3, end
constexpr int kOpCamval = 4;       // value[operand1] := operand2; message operand3
constexpr int kOpCamsit = 5;       // here := operand1, shown; message operand2
constexpr int kOpCamal = 6;        // alternative exits of operand1; message operand2; arrive
constexpr int kOpCamno = 7;        // normal exits of operand1; message operand2; arrive
constexpr int kOpRet = 8;          // end
constexpr int kOpLobj = 9;         // object operand1 to location operand2; message
                                   // operand3; key; arrive; end
constexpr int kOpMessage = 10;     // message operand1
constexpr int kOpChangeHere = 11;  // here := operand1, shown
constexpr int kOpTake = 12;        // take the object named in the rest
constexpr int kOpDrop = 13;        // drop the object named in the rest
constexpr int kOpExits = 14;       // the list of exits
constexpr int kOpInventory = 15;   // the inventory

constexpr int kFirstMicrolanguageOp = kOpLoc;
constexpr int kLastMicrolanguageOp = kOpLobj;
constexpr int kFirstPredefinedOp = kOpMessage;
constexpr int kLastPredefinedOp = kOpInventory;

// What an operand of an action line stands for.
enum class Operand {
  kUnused,    // not read by the player
  kLocation,  // a location number
  kObject,    // an object number
  kMessage,   // a message number (0 prints an empty line)
  kValue,     // which of the 100 author values
  kNumber,    // a plain number compared with or stored in a value
};

// One opcode: its number, the word the editor and the author's tools name
// it by, and what its three operands select. `operandCount` is how many
// leading operands the editor asks for.
struct ActionInfo {
  int opcode;
  std::string_view keyword;
  int operandCount;
  Operand operands[3];
};

// Every opcode in numeric order, entry i holding opcode i + 1.
extern const ActionInfo kActionTable[kLastPredefinedOp];

// The opcode a stored number stands for: 1..15 when it equals one exactly,
// 0 for any other value (which the player treats as doing nothing).
int wholeOpcode(Number opcode);

// The table entry of a whole opcode 1..15, nullptr for any other number.
const ActionInfo* actionInfo(int opcode);

// How many lines of a command's program run, from line 1, when nothing
// stops it early: 1 when line 1 holds a predefined action, which stands
// alone; otherwise up to and including the first `ret` or `lobj`, or all
// kActionLines. The player runs these lines and the author's tools read
// the same ones.
int runLineCount(const ActionTable& table);

// The microlanguage opcode whose keyword equals `text` (exact, case-
// sensitive, blanks included), 1..9, or 0 when no keyword is equal.
int microlanguageOpcode(std::string_view text);

}  // namespace db
