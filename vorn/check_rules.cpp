// The checker's rules, one row each of kRules: what the player would stop
// on (errors) and what is legal but almost surely unintended (warnings),
// each found with the player's own rules.
#include <cmath>
#include <string>

#include "database/actions.h"
#include "database/game_file.h"
#include "database/text_rules.h"
#include "platform/dos_files.h"
#include "platform/pc/virtual_pc.h"
#include "lineinput/line_input.h"
#include "platform/platform_messages.h"
#include "platform/text_fill.h"
#include "player/author_commands.h"
#include "player/command_input.h"
#include "player/typed_lines.h"
#include "viewer/display/display_status.h"
#include "viewer/display/pcx_format.h"
#include "viewer/viewer.h"
#include "vorn/check_internal.h"
#include "vorn/messages.h"
#include "vorn/world_facts.h"
#include "web/page_builder.h"

namespace vorn {

namespace {

using db::Number;
using platform::fillText;

// A number as the author typed it: "7", "2.5", "-1".
std::string numberAsText(Number n) {
  std::string text = db::numberText(n);
  // The last character goes without a look at it, so numberText must return a text that is not
  // empty and ends in a character that is no part of the number. A leading blank goes only if
  // there is one, which keeps the sign of a negative number.
  text.pop_back();
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

// The finite test is needed because infinity equals its own floor and would pass as whole. Zero
// and negative whole numbers do pass, so callers test the range separately.
bool isWhole(Number n) { return std::isfinite(n) && n == std::floor(n); }

// Indexed by the direction constants, so the order north, east, south, west must follow theirs.
const char* const kDirections[] = {msg::kDirNorth, msg::kDirEast, msg::kDirSouth, msg::kDirWest};

std::string locationName(const CheckScan&, int l) { return fillText(msg::kLocationWhere, {l}); }

std::string objectName(const CheckScan& scan, int o) {
  return fillText(msg::kObjectWhere, {o, scan.world.objects[static_cast<std::size_t>(o)].name});
}

std::string slotName(const CheckScan& scan, int s) {
  return fillText(msg::kSlotWhere, {s, scan.world.commandPhrase[s]});
}

std::string slotLine(const CheckScan& scan, int s, int line) {
  return fillText(msg::kSlotLine, {slotName(scan, s), line});
}

std::string slotLineName(const CheckScan& scan, int s, int line, int op) {
  const db::ActionInfo* info = db::actionInfo(op);
  if (info == nullptr) return slotLine(scan, s, line);
  return fillText(msg::kSlotLineAction, {slotName(scan, s), line, info->keyword});
}

std::string codeName(bool alternative) {
  return alternative ? msg::kAlternativeExits : msg::kNormalExits;
}

// "1 localidad", "6 localidades": a count of locations as findings say it.
std::string locationCount(int n) {
  return n == 1 ? std::string(msg::kOneLocation) : fillText(msg::kLocationsCount, {n});
}

std::string objectCount(int n) {
  return n == 1 ? std::string(msg::kOneObject) : fillText(msg::kObjectsCount, {n});
}

// The table an operand selects from: its number of entries, the name a
// finding gives the operand and how it counts the table's entries.
struct OperandTable {
  int bound;
  const char* kind;
  std::string count;
};

OperandTable operandTable(const CheckScan& scan, db::Operand kind) {
  switch (kind) {
    case db::Operand::kLocation:
      return {scan.locations, msg::kKindLocation, locationCount(scan.locations)};
    case db::Operand::kObject:
      return {scan.objects, msg::kKindObject, objectCount(scan.objects)};
    case db::Operand::kMessage:
      return {db::kMessages, msg::kKindMessage, fillText(msg::kMessagesCount, {db::kMessages})};
    default:
      return {db::kValues, msg::kKindValue, fillText(msg::kValuesCount, {db::kValues})};
  }
}

// Both exit codes of every location, with the line of each.
template <typename Visit>
void forEachExitCode(const CheckScan& scan, Visit visit) {
  // A location's normal code is visited before its alternative one, on the lines of fields 1 and
  // 2. A visitor that returns early ends the work on that one code, not the whole walk.
  for (int l = 1; l <= scan.locations; ++l) {
    const db::Location& at = scan.world.locations[static_cast<std::size_t>(l)];
    visit(l, false, at.normalExits, scan.locationLine(l, 1));
    visit(l, true, at.alternativeExits, scan.locationLine(l, 2));
  }
}

// --- Errors ---------------------------------------------------------------

void checkExitRange(CheckScan& scan) {
  forEachExitCode(scan, [&](int l, bool alternative, const std::string& code, int line) {
    db::Exits exits = db::decodeExits(code);
    for (int d = kNorth; d <= kWest; ++d) {
      Number field = exitField(exits, d);
      // 99 has rules of its own (checkExit99).
      if (field == 0 || field == db::kMarkerField) continue;
      int index = db::entryIndex(field, scan.locations);
      if (index >= 1) continue;
      scan.error(line, fillText(msg::kExitOutOfRange,
                                {locationName(scan, l), kDirections[d], codeName(alternative), code,
                                 numberAsText(field), locationCount(scan.locations),
                                 index < 0 ? msg::kGoingStops : msg::kGoingNowhere}));
    }
  });
}

void checkExit99(CheckScan& scan) {
  // With 99 locations or more, 99 is also a location the exit reaches.
  if (scan.locations >= static_cast<int>(db::kMarkerField)) return;
  forEachExitCode(scan, [&](int l, bool alternative, const std::string& code, int line) {
    db::Exits exits = db::decodeExits(code);
    std::string where =
        fillText(msg::kExit99Where, {locationName(scan, l), codeName(alternative), code});
    if (exits.east == db::kMarkerField || exits.west == db::kMarkerField) {
      scan.error(line, fillText(msg::kEastWest99, {where, locationCount(scan.locations)}));
    }
    // The end is noticed only on arrival through arrive(), the fatal end
    // at the start of the next turn; where the player is put without
    // arrive(), going north (or south) first selects location 99.
    if (exits.north == db::kMarkerField && l == 1 && !alternative) {
      scan.error(line, fillText(msg::kNorth99Start, {where, locationCount(scan.locations)}));
      return;
    }
    if (alternative && !scan.switchable[static_cast<std::size_t>(l)]) return;
    for (int d : {kNorth, kSouth}) {
      if (exitField(exits, d) != db::kMarkerField) continue;
      for (const CommandMove& m : scan.moves) {
        if (m.to != l) continue;
        scan.error(line, fillText(d == kNorth ? msg::kNorth99Moved : msg::kSouth99Moved,
                                  {where, m.slot, scan.world.commandPhrase[m.slot],
                                   locationCount(scan.locations)}));
        break;
      }
    }
  });
}

void checkPlaceRange(CheckScan& scan) {
  for (int o = 1; o <= scan.objects; ++o) {
    const std::string& place = scan.world.objects[static_cast<std::size_t>(o)].place;
    Number at = db::textToNumber(place);
    if (at == 0) continue;
    int line = scan.objectLine(o, 1);
    if (!isWhole(at)) {
      scan.error(line, fillText(msg::kPlaceNotWhole, {objectName(scan, o), place}));
    } else if (db::entryIndex(at, scan.locations) < 1) {
      scan.error(line,
                 fillText(msg::kPlaceNotLocation, {objectName(scan, o), place, numberAsText(at),
                                                   locationCount(scan.locations)}));
    }
  }
}

// What the player does with a location or object number beyond its table
// (or 0, or a fraction for a location it compares with `here`), by opcode.
void checkOperandRange(CheckScan& scan) {
  forEachLiveRunLine(scan.world, [&](int s, int line, const db::ActionLine& a, int op) {
    const db::ActionInfo* info = db::actionInfo(op);
    if (info == nullptr) return;
    const Number operands[3] = {a.operand1, a.operand2, a.operand3};
    for (int k = 0; k < 3; ++k) {
      db::Operand kind = info->operands[k];
      if (kind == db::Operand::kUnused || kind == db::Operand::kNumber) continue;
      Number n = operands[k];
      OperandTable table = operandTable(scan, kind);
      int index = db::entryIndex(n, table.bound);
      std::string where = slotLineName(scan, s, line, op);
      std::string operand = fillText(table.kind, {numberAsText(n)});
      int at = scan.actionLine(s, line, k + 1);
      bool isPlace = kind == db::Operand::kLocation || kind == db::Operand::kObject;
      // Only the location "loc" compares with here and the one "lobj"
      // writes into a place are not looked up in a table; every other
      // operand beyond its table (the messages of both included) stops
      // the player when the line runs.
      bool looksUp = kind != db::Operand::kLocation || (op != db::kOpLoc && op != db::kOpLobj);
      if (index < 0) {
        const char* effect = msg::kStops;
        if (!looksUp) effect = op == db::kOpLoc ? msg::kNeverHolds : msg::kObjectLost;
        scan.error(at, fillText(msg::kOperandBeyond, {where, operand, table.count, effect}));
      } else if (isPlace && index == 0 && !(op == db::kOpLobj && kind == db::Operand::kLocation)) {
        // Location 0 and object 0 exist for the player but hold nothing:
        // no author means them.
        const char* effect = msg::kLandsNowhere;
        if (op == db::kOpLoc || op == db::kOpObj) effect = msg::kNeverHolds;
        if (op == db::kOpCamal || op == db::kOpCamno) effect = msg::kSwitchesNothing;
        // "lobj O 0" is how an object is made to vanish.
        if (op == db::kOpLobj) effect = msg::kMovesNothing;
        scan.error(at, fillText(msg::kOperandZero, {where, operand, effect}));
      } else if (kind == db::Operand::kLocation && !isWhole(n) &&
                 (op == db::kOpLoc || op == db::kOpCamsit || op == db::kOpChangeHere ||
                  op == db::kOpLobj)) {
        // These keep the number as it is (here, or an object's place)
        // or compare it with here; the others round it to a location.
        scan.error(at, fillText(msg::kFractionPlace, {where, operand}));
      }
    }
  });
}

void checkOpcodes(CheckScan& scan) {
  forEachLiveRunLine(scan.world, [&](int s, int line, const db::ActionLine& a, int op) {
    int at = scan.actionLine(s, line, 0);
    std::string where = slotLine(scan, s, line);
    if (op == 0 && a.opcode != 0) {
      scan.error(at,
                 fillText(msg::kUnknownOpcode, {where, numberAsText(a.opcode),
                                                db::kFirstMicrolanguageOp, db::kLastPredefinedOp}));
    } else if (op >= db::kFirstPredefinedOp && line > 1) {
      scan.error(at, fillText(msg::kPredefinedLate, {where, op, db::actionInfo(op)->keyword}));
    }
  });
}

// Why the viewer would refuse a picture, as its box will say it at every
// visit; "" when the viewer shows it. The same steps the viewer runs, on
// the host's machine as it is on a terminal, where pictures are shown.
std::string pictureRefusal(const std::string& bytes) {
  platform::VirtualPc pc(platform::terminalMachineConfig(25));
  viewer::PictureOutcome outcome = viewer::pictureOutcomeOn(pc, bytes);
  switch (outcome.step) {
    case viewer::ShowStep::kShown:
      return {};
    case viewer::ShowStep::kNotPcx:
      return outcome.status == display::kNotPcx ? msg::kPictureNotPcx : msg::kPictureNoType;
    case viewer::ShowStep::kMonitor:
      return msg::kPictureHercules;
    case viewer::ShowStep::kPalette:
      return msg::kPicturePalette;
    case viewer::ShowStep::kDraw:
      return outcome.status == display::kShortData ? msg::kPictureShortData
                                                   : msg::kPictureBadLayout;
    default:
      break;
  }
  const viewer::messages::Message& box = viewer::pictureOutcomeMessage(outcome.step);
  std::string said = box.lines[0];
  if (box.lines[1]) said += std::string(" ") + box.lines[1];
  return fillText(msg::kPictureRefused, {said});
}

void checkPictures(CheckScan& scan) {
  for (int l = 1; l <= scan.locations; ++l) {
    const std::string& field = scan.world.locations[static_cast<std::size_t>(l)].picture;
    if (field == db::kNoPicture || field.empty()) continue;
    std::string name = web::viewerPictureName(field);
    int line = scan.locationLine(l, 3);
    auto finding = [&](std::string_view why) {
      scan.error(line, fillText(msg::kPictureFinding, {locationName(scan, l), name, why}));
    };
    std::string bytes;
    platform::FileKind kind = platform::lookUpFile(name);
    if (!kind.exists) {
      // A game named with its folder is played from another folder, where
      // the player would not find its pictures either; the author is told.
      bool elsewhere = scan.gameName.find_first_of("/\\:") != std::string_view::npos;
      finding(elsewhere ? msg::kPictureMissingElsewhere : msg::kPictureMissing);
      continue;
    }
    // A device or a pipe named as a picture is never read (it may not end).
    if (!kind.isRegular) {
      finding(fillText(msg::kPictureUnreadable, {platform::messages::kNotAFile}));
      continue;
    }
    platform::FileStatus read = platform::readDosFile(name, bytes, display::kLargestPictureFile);
    if (!read.ok) {
      finding(fillText(msg::kPictureUnreadable, {read.reason}));
      continue;
    }
    std::string refusal = pictureRefusal(bytes);
    if (!refusal.empty()) finding(refusal);
  }
}

// --- Warnings -------------------------------------------------------------

void checkExitLength(CheckScan& scan) {
  forEachExitCode(scan, [&](int l, bool alternative, const std::string& code, int line) {
    if (code.empty() || code.size() == db::kExitCodeLength) return;
    db::Exits exits = db::decodeExits(code);
    std::string made;
    for (int d = kNorth; d <= kWest; ++d) {
      Number field = exitField(exits, d);
      if (field == 0) continue;
      if (!made.empty()) made += ", ";
      made += fillText(msg::kExitTo, {kDirections[d], numberAsText(field)});
    }
    if (made.empty()) made = msg::kExitNone;
    scan.warning(line, fillText(msg::kExitLength, {locationName(scan, l), codeName(alternative),
                                                   code, db::kExitCodeLength, code.size(), made}));
  });
}

void checkUnreachable(CheckScan& scan) {
  for (int l = 2; l <= scan.locations; ++l)
    if (!scan.reachable[static_cast<std::size_t>(l)])
      scan.warning(scan.locationLine(l, 0), fillText(msg::kUnreachable, {locationName(scan, l)}));
}

void checkUnseen(CheckScan& scan) {
  for (int o = 1; o <= scan.objects; ++o) {
    Number at = db::textToNumber(scan.world.objects[static_cast<std::size_t>(o)].place);
    bool placed = at != 0 && isWhole(at) && db::entryIndex(at, scan.locations) >= 1;
    if (at != 0 && !placed) continue;  // an error of its own
    if (placed && scan.reachable[static_cast<std::size_t>(db::entryIndex(at, scan.locations))])
      continue;
    bool putSomewhere = false;
    for (int s = 1; s <= db::kCommandSlots && !putSomewhere; ++s) {
      if (!slotIsLive(scan.world, s)) continue;
      forEachRunLine(scan.world, s, [&](int, const db::ActionLine& a, int op) {
        if (op != db::kOpLobj || db::entryIndex(a.operand1, scan.objects) != o) return;
        int to = db::entryIndex(a.operand2, scan.locations);
        if (isWhole(a.operand2) && to >= 1 && scan.reachable[static_cast<std::size_t>(to)])
          putSomewhere = true;
      });
    }
    if (putSomewhere) continue;
    int line = scan.objectLine(o, 0);
    if (placed) {
      scan.warning(line,
                   fillText(msg::kUnseenUnreachable, {objectName(scan, o), numberAsText(at)}));
    } else {
      scan.warning(line, fillText(msg::kUnseenNowhere, {objectName(scan, o)}));
    }
  }
}

// The phrase as a player would type it, prepared as the player prepares a
// command line.
player::PreparedCommand typedAsWritten(const CheckScan& scan, int slot) {
  return player::prepareCommand(scan.world.commandPhrase[slot]);
}

void checkShadowed(CheckScan& scan) {
  for (int t = 2; t <= db::kCommandSlots; ++t) {
    if (!slotIsLive(scan.world, t)) continue;
    player::SplitText phrase = player::splitInput(scan.world.commandPhrase[t]);
    bool anyRest = player::slotIgnoresRest(scan.world, t);
    for (int s = 1; s < t; ++s) {
      // Every input slot t takes begins with its verb and (unless t takes
      // any rest) has its rest; an earlier slot that takes that input and
      // at least as many rests takes all of them first.
      if (!player::slotAccepts(scan.world, s, phrase.verb, phrase.rest)) continue;
      if (anyRest && !player::slotIgnoresRest(scan.world, s)) continue;
      scan.warning(scan.lines.phrase[t],
                   fillText(msg::kShadowed, {slotName(scan, t), scan.world.commandPhrase[t], s,
                                             scan.world.commandPhrase[s]}));
      break;
    }
  }
}

void checkMovementPhrases(CheckScan& scan) {
  for (int t = 1; t <= db::kCommandSlots; ++t) {
    if (!slotIsLive(scan.world, t)) continue;
    if (typedAsWritten(scan, t).moveState != player::MoveState::kMove) continue;
    scan.warning(scan.lines.phrase[t],
                 fillText(msg::kMovementPhrase, {slotName(scan, t), scan.world.commandPhrase[t]}));
  }
}

void checkArticlePhrases(CheckScan& scan) {
  for (int t = 1; t <= db::kCommandSlots; ++t) {
    if (!slotIsLive(scan.world, t)) continue;
    player::PreparedCommand typed = typedAsWritten(scan, t);
    if (typed.moveState == player::MoveState::kMove) continue;  // a movement: checkMovementPhrases
    if (player::slotAccepts(scan.world, t, typed.verb, typed.rest)) continue;
    player::SplitText phrase = player::splitInput(scan.world.commandPhrase[t]);
    std::string removed = phrase.rest.substr(0, phrase.rest.size() - typed.rest.size());
    std::string better = typed.verb;
    std::string rest = typed.rest;
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    if (!rest.empty()) better += " " + rest;
    scan.warning(scan.lines.phrase[t],
                 fillText(msg::kArticlePhrase,
                          {slotName(scan, t), scan.world.commandPhrase[t], removed, better}));
  }
}

void checkEmptyMessages(CheckScan& scan) {
  forEachLiveRunLine(scan.world, [&](int s, int line, const db::ActionLine& a, int op) {
    const db::ActionInfo* info = db::actionInfo(op);
    if (info == nullptr) return;
    const Number operands[3] = {a.operand1, a.operand2, a.operand3};
    for (int k = 0; k < 3; ++k) {
      if (info->operands[k] != db::Operand::kMessage) continue;
      int m = db::entryIndex(operands[k], db::kMessages);
      // Message 0 is the editor's "no message"; only the predefined
      // message action, whose whole work is the message, is warned of.
      if (m < 0 || (m == 0 && op != db::kOpMessage)) continue;
      if (!scan.world.message[static_cast<std::size_t>(m)].empty()) continue;
      scan.warning(scan.actionLine(s, line, k + 1),
                   fillText(msg::kEmptyMessageShown, {slotLineName(scan, s, line, op), m}));
    }
  });
  // The fixed roles: 39 before a fatal restart, 40 at the end of a game.
  int fatal = 0, end = 0;
  forEachExitCode(scan, [&](int l, bool, const std::string& code, int) {
    if (fatal == 0 && isFatal(code)) fatal = l;
    if (end == 0 && isEnd(code)) end = l;
  });
  if (fatal != 0 && scan.world.message[db::kFatalMessage].empty())
    scan.warning(scan.lines.message[db::kFatalMessage],
                 fillText(msg::kEmptyFatalMessage, {db::kFatalMessage, fatal}));
  if (end != 0 && scan.world.message[db::kEndMessage].empty())
    scan.warning(scan.lines.message[db::kEndMessage],
                 fillText(msg::kEmptyEndMessage, {db::kEndMessage, end}));
}

// camal and camno show their message and then the location again, whose
// screen clear takes the message away at once; only where the new exits
// make the location fatal does it stay, above message 39 and its key.
void checkErasedMessages(CheckScan& scan) {
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (!slotIsLive(scan.world, s)) continue;
    forEachRunLine(scan.world, s, [&](int line, const db::ActionLine& a, int op) {
      if (op != db::kOpCamal && op != db::kOpCamno) return;
      int m = db::entryIndex(a.operand2, db::kMessages);
      // Message 0 is the trick the manual teaches; an empty message is
      // mensaje-vacio's, one that does not exist operando-fuera's.
      if (m <= 0 || scan.world.message[static_cast<std::size_t>(m)].empty()) return;
      int l = db::entryIndex(a.operand1, scan.locations);
      if (l > 0) {
        const db::Location& location = scan.world.locations[static_cast<std::size_t>(l)];
        if (isFatal(op == db::kOpCamal ? location.alternativeExits : location.normalExits)) return;
      }
      scan.warning(scan.actionLine(s, line, 2),
                   fillText(msg::kErasedMessage, {slotLineName(scan, s, line, op), m}));
    });
  }
}

void checkEmptyPictures(CheckScan& scan) {
  for (int l = 1; l <= scan.locations; ++l)
    if (scan.world.locations[static_cast<std::size_t>(l)].picture.empty())
      scan.warning(scan.locationLine(l, 3), fillText(msg::kEmptyPicture, {locationName(scan, l)}));
}

void checkTitle(CheckScan& scan) {
  std::string name = db::titleFileName(scan.gameName);
  platform::FileKind kind = platform::lookUpFile(name);
  std::string bytes;
  if (!kind.isRegular || !platform::readDosFile(name, bytes, platform::kLargestTextFile).ok) {
    scan.warning(1, fillText(msg::kTitleMissing, {name}));
    return;
  }
  // "type" shows the file up to a Ctrl-Z; bell, backspace, tab, line
  // ends and form feed act as controls, and any other control byte is a
  // sign of a file that is not text.
  for (unsigned char c : bytes) {
    if (c == 26) break;
    if (c >= 32 || c == 7 || c == 8 || c == 9 || c == 10 || c == 12 || c == 13) continue;
    scan.warning(1, fillText(msg::kTitleNotText, {name, c}));
    return;
  }
}

void checkNoEnd(CheckScan& scan) {
  // A world without locations has no place for an end, so the warning would tell the author
  // nothing.
  if (scan.locations < 1) return;
  for (int l = 1; l <= scan.locations; ++l) {
    // An end that no path leads to does not count, so a world can hold end codes and still be
    // warned of.
    if (!scan.reachable[static_cast<std::size_t>(l)]) continue;
    const db::Location& at = scan.world.locations[static_cast<std::size_t>(l)];
    if (isEnd(at.normalExits)) return;
    // The alternative code counts only where some action can switch it on; otherwise the player
    // keeps to the normal one.
    if (scan.switchable[static_cast<std::size_t>(l)] && isEnd(at.alternativeExits)) return;
  }
  scan.warning(1, msg::kNoEnd);
}

void checkUnfinished(CheckScan& scan) {
  // Header entry 2 is the line of the number that says whether the world is finished.
  if (scan.world.finished == 0) scan.warning(scan.lines.header[2], msg::kCheckUnfinished);
}

void checkDeadLines(CheckScan& scan) {
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (!slotIsLive(scan.world, s)) continue;
    const db::ActionTable& table = scan.world.commandAction[s];
    if (db::wholeOpcode(table[1].opcode) >= db::kFirstPredefinedOp) continue;
    int last = db::runLineCount(table);
    int lastOp = db::wholeOpcode(table[last].opcode);
    if (lastOp != db::kOpRet && lastOp != db::kOpLobj) continue;
    for (int line = last + 1; line <= db::kActionLines; ++line) {
      // A "ret" is how the editor ends the entry of a program, so one
      // after "lobj" is expected.
      if (table[line].opcode == 0 || table[line].opcode == db::kOpRet) continue;
      scan.warning(scan.actionLine(s, line, 0),
                   fillText(msg::kDeadLines,
                            {slotLine(scan, s, line), last, db::actionInfo(lastOp)->keyword}));
      break;
    }
  }
}

void checkIdle(CheckScan& scan) {
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (!slotIsLive(scan.world, s)) continue;
    bool any = false;
    for (int line = 1; line <= db::kActionLines; ++line)
      if (scan.world.commandAction[s][line].opcode != 0) any = true;
    if (!any)
      scan.warning(scan.lines.phrase[s], fillText(msg::kIdle, {s, scan.world.commandPhrase[s]}));
  }
}

void checkNoCarry(CheckScan& scan) {
  // countCarried stops every take once the count reaches the limit.
  if (scan.world.carryLimit > 0) return;
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (!slotIsLive(scan.world, s)) continue;
    if (db::wholeOpcode(scan.world.commandAction[s][1].opcode) != db::kOpTake) continue;
    scan.warning(scan.lines.header[5], fillText(msg::kNoCarry, {s, scan.world.commandPhrase[s]}));
    return;
  }
}

// A "val" condition holds only when value[operand1] is operand2; values
// start at 0 and only "camval" changes them.
void checkValuesNeverSet(CheckScan& scan) {
  struct Set {
    int value;
    Number number;
  };
  std::vector<Set> sets;
  forEachLiveRunLine(scan.world, [&](int, int, const db::ActionLine& a, int op) {
    if (op == db::kOpCamval) sets.push_back({db::entryIndex(a.operand1, db::kValues), a.operand2});
  });
  forEachLiveRunLine(scan.world, [&](int s, int line, const db::ActionLine& a, int op) {
    if (op != db::kOpVal || a.operand2 == 0) return;
    int value = db::entryIndex(a.operand1, db::kValues);
    if (value < 0) return;  // an error of its own
    for (const Set& set : sets)
      if (set.value == value && set.number == a.operand2) return;
    scan.warning(scan.actionLine(s, line, 2),
                 fillText(msg::kValueNeverSet,
                          {slotLineName(scan, s, line, op), value, numberAsText(a.operand2)}));
  });
}

// Only the take action sets an object's carried flag.
void checkNeverCarried(CheckScan& scan) {
  for (int s = 1; s <= db::kCommandSlots; ++s)
    if (slotIsLive(scan.world, s) &&
        db::wholeOpcode(scan.world.commandAction[s][1].opcode) == db::kOpTake)
      return;
  forEachLiveRunLine(scan.world, [&](int s, int line, const db::ActionLine& a, int op) {
    if (op != db::kOpObj) return;
    // An object beyond the table stops the player, and object 0 is no
    // object: findings of their own, which say so.
    if (db::entryIndex(a.operand1, scan.objects) < 1) return;
    scan.warning(scan.actionLine(s, line, 1),
                 fillText(msg::kNeverCarried, {slotLineName(scan, s, line, op), db::kOpTake,
                                               numberAsText(a.operand1)}));
  });
}

void checkNeverTyped(CheckScan& scan) {
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (scan.world.commandPhrase[s].empty()) continue;
    player::PhraseTyping typing = player::typingOf(scan.world, s);
    if (typing.line) continue;
    scan.error(scan.lines.phrase[s],
               platform::fillText(msg::kNeverTyped, {slotName(scan, s), neverTypedReason(typing)}));
  }
}

// A phrase (one with a comma) that only a line opened by a double quote
// reaches: the line works, but nothing tells a player to type one.
void checkQuotedPhrases(CheckScan& scan) {
  for (int s = 1; s <= db::kCommandSlots; ++s) {
    if (scan.world.commandPhrase[s].empty()) continue;
    player::PhraseTyping typing = player::typingOf(scan.world, s);
    if (!typing.line || typing.line->empty() || (*typing.line)[0] != '"') continue;
    scan.warning(scan.lines.phrase[s],
                 platform::fillText(msg::kQuotedPhrase, {slotName(scan, s), *typing.line}));
  }
}

}  // namespace

std::string neverTypedReason(const player::PhraseTyping& typing) {
  switch (typing.why) {
    case player::Unreachable::kEmptyVerb:
      return msg::kNeverTypedEmptyVerb;
    case player::Unreachable::kUntypableKey:
      return platform::fillText(msg::kNeverTypedKey, {static_cast<int>(typing.key)});
    case player::Unreachable::kTypingRule:
      break;
  }
  return platform::fillText(msg::kNeverTypedRule, {lineinput::kMaxLine});
}

const CheckRule kRules[] = {
    {msg::kRuleExitRange, true, msg::kRuleExitRangeSummary, checkExitRange},
    {msg::kRuleExit99, true, msg::kRuleExit99Summary, checkExit99},
    {msg::kRulePlace, true, msg::kRulePlaceSummary, checkPlaceRange},
    {msg::kRuleOperand, true, msg::kRuleOperandSummary, checkOperandRange},
    {msg::kRuleOpcode, true, msg::kRuleOpcodeSummary, checkOpcodes},
    {msg::kRulePicture, true, msg::kRulePictureSummary, checkPictures},
    {msg::kRuleNeverTyped, true, msg::kRuleNeverTypedSummary, checkNeverTyped},
    {msg::kRuleExitLength, false, msg::kRuleExitLengthSummary, checkExitLength},
    {msg::kRuleUnreachable, false, msg::kRuleUnreachableSummary, checkUnreachable},
    {msg::kRuleUnseen, false, msg::kRuleUnseenSummary, checkUnseen},
    {msg::kRuleShadowed, false, msg::kRuleShadowedSummary, checkShadowed},
    {msg::kRuleMovement, false, msg::kRuleMovementSummary, checkMovementPhrases},
    {msg::kRuleArticle, false, msg::kRuleArticleSummary, checkArticlePhrases},
    {msg::kRuleQuotedPhrase, false, msg::kRuleQuotedPhraseSummary, checkQuotedPhrases},
    {msg::kRuleEmptyMessage, false, msg::kRuleEmptyMessageSummary, checkEmptyMessages},
    {msg::kRuleErasedMessage, false, msg::kRuleErasedMessageSummary, checkErasedMessages},
    {msg::kRuleEmptyPicture, false, msg::kRuleEmptyPictureSummary, checkEmptyPictures},
    {msg::kRuleTitle, false, msg::kRuleTitleSummary, checkTitle},
    {msg::kRuleNoEnd, false, msg::kRuleNoEndSummary, checkNoEnd},
    {msg::kRuleUnfinished, false, msg::kRuleUnfinishedSummary, checkUnfinished},
    {msg::kRuleDeadLines, false, msg::kRuleDeadLinesSummary, checkDeadLines},
    {msg::kRuleIdle, false, msg::kRuleIdleSummary, checkIdle},
    {msg::kRuleValueNeverSet, false, msg::kRuleValueNeverSetSummary, checkValuesNeverSet},
    {msg::kRuleNeverCarried, false, msg::kRuleNeverCarriedSummary, checkNeverCarried},
    {msg::kRuleNoCarry, false, msg::kRuleNoCarrySummary, checkNoCarry},
};
// Taken from the array, so it follows when a row is added. The extern declaration in
// check_internal.h gives this constant external linkage; without it, a const at namespace scope
// would be private to this source file and check.cpp could not link to it.
const int kRuleCount = static_cast<int>(sizeof kRules / sizeof kRules[0]);

}  // namespace vorn
