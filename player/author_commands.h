// Author commands: finding the command slot whose phrase matches the
// player's input, and carrying out its predefined action or its program in
// the microlanguage.
#pragma once

#include <string>
#include <string_view>

namespace player {

// Opcodes of the world's action lines: 1..9 the microlanguage, 10..15 the
// predefined actions that stand in line 1.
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

// findCommandSlot: the first slot 1..51 whose phrase verb is a non-empty
// prefix of `verb` and whose phrase rest equals `rest` exactly (the rest
// is not compared when line 1's opcode is 11, 12 or 13). 0 when none.
int findCommandSlot(std::string_view verb, std::string_view rest);

// matchAndRunCommand: runs the matching command, or prints
// "Lo siento,pero no te puedo comprender.". `verb` and `rest` are the
// player's as readCommand left them; the take and drop actions look for
// the object in `rest`. Returns at once when a fatal restart became
// pending.
void matchAndRunCommand(std::string verb, std::string rest);

}  // namespace player
