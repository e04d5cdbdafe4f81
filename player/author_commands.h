// Author commands: finding the command slot whose phrase matches the
// player's input, and carrying out its predefined action or its program in
// the microlanguage.
#pragma once

#include <string>
#include <string_view>

#include "database/world.h"

namespace player {

// findCommandSlot: the first slot 1..51 whose phrase verb is a non-empty
// prefix of `verb` and whose phrase rest equals `rest` exactly (the rest
// is not compared when line 1's opcode is 11, 12 or 13). 0 when none.
int findCommandSlot(std::string_view verb, std::string_view rest);

// Whether slot `slot` (1..51) of `world` takes the player's input: its
// phrase verb is a non-empty prefix of `verb` and its phrase rest equals
// `rest`, unless the slot ignores the rest. findCommandSlot is the first
// slot for which this holds; the author's tools ask it of any world.
bool slotAccepts(const db::World& world, int slot, std::string_view verb, std::string_view rest);

// Whether the slot's line-1 opcode (11 move, 12 take, 13 drop) makes
// matching leave the rest uncompared.
bool slotIgnoresRest(const db::World& world, int slot);

// matchAndRunCommand: runs the matching command, or prints
// "Lo siento,pero no te puedo comprender.". `verb` and `rest` are the
// player's as readCommand left them; the take and drop actions look for
// the object in `rest`. Returns at once when a fatal restart became
// pending.
void matchAndRunCommand(std::string verb, std::string rest);

// Tells `observer` (nullptr: nobody) the slot of every author command
// matchAndRunCommand matches from now on, before it runs.
void observeCommands(void (*observer)(int slot));

}  // namespace player
