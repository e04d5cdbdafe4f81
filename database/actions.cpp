/*
 * Holds the one table of action opcodes and the lookups over it. A stored opcode is a Number that
 * may have a fraction, so runLineCount passes it through wholeOpcode before comparing. actionInfo
 * and microlanguageOpcode index the table by opcode minus one, which needs the rows to stay in
 * opcode order without gaps.
 */
#include "database/actions.h"

namespace db {

namespace {
constexpr Operand kNo = Operand::kUnused;
constexpr Operand kLoc = Operand::kLocation;
constexpr Operand kObjN = Operand::kObject;
constexpr Operand kMsg = Operand::kMessage;
constexpr Operand kVal = Operand::kValue;
constexpr Operand kNum = Operand::kNumber;
}  // namespace

const ActionInfo kActionTable[kLastPredefinedOp] = {
    {kOpLoc, "loc", 2, {kLoc, kMsg, kNo}},
    {kOpObj, "obj", 2, {kObjN, kMsg, kNo}},
    {kOpVal, "val", 3, {kVal, kNum, kMsg}},
    {kOpCamval, "camval", 3, {kVal, kNum, kMsg}},
    {kOpCamsit, "camsit", 2, {kLoc, kMsg, kNo}},
    {kOpCamal, "camal", 2, {kLoc, kMsg, kNo}},
    {kOpCamno, "camno", 2, {kLoc, kMsg, kNo}},
    {kOpRet, "ret", 0, {kNo, kNo, kNo}},
    {kOpLobj, "lobj", 3, {kObjN, kLoc, kMsg}},
    {kOpMessage, "mensaje", 1, {kMsg, kNo, kNo}},
    {kOpChangeHere, "camhere", 1, {kLoc, kNo, kNo}},
    {kOpTake, "coger", 0, {kNo, kNo, kNo}},
    {kOpDrop, "dejar", 0, {kNo, kNo, kNo}},
    {kOpExits, "salidas", 0, {kNo, kNo, kNo}},
    {kOpInventory, "inventario", 0, {kNo, kNo, kNo}},
};

int wholeOpcode(Number opcode) {
  // Comparing as Number, with no cast to int, keeps 2.5 from passing as opcode 2.
  for (int op = kOpLoc; op <= kLastPredefinedOp; ++op)
    if (opcode == static_cast<Number>(op)) return op;
  return 0;
}

const ActionInfo* actionInfo(int opcode) {
  if (opcode < kOpLoc || opcode > kLastPredefinedOp) return nullptr;
  return &kActionTable[opcode - 1];
}

int runLineCount(const ActionTable& table) {
  if (wholeOpcode(table[1].opcode) >= kFirstPredefinedOp) return 1;
  for (int line = 1; line <= kActionLines; ++line) {
    int op = wholeOpcode(table[line].opcode);
    if (op == kOpRet || op == kOpLobj) return line;
  }
  return kActionLines;
}

int microlanguageOpcode(std::string_view text) {
  for (int op = kFirstMicrolanguageOp; op <= kLastMicrolanguageOp; ++op)
    if (kActionTable[op - 1].keyword == text) return op;
  return 0;
}

}  // namespace db
