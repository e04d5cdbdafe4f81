// vorn export: a world written as its source (UTF-8, LF line ends), the
// text an author reads and edits and vorn import turns back into the very
// same game file.
#pragma once

#include <string>

#include "database/world.h"
#include "vorn/command_line.h"

namespace vorn {

// The world's source in its canonical layout, which is this function's
// output and nothing else: two banner comment lines; the header values
// (localidades, objetos, llevar and acabado always, reservado when not 0,
// libre when not the slot after the last command with a program); then,
// each section under its title comment and each entry after an empty line,
// the messages that are not empty, the locations, objects and command
// slots that hold anything, in number order, their lines indented by two
// blanks; every text in its shortest form (textForm), every number in the
// game file's form (numberForm), exits by direction where the code is
// eight digits, places as numbers where they are in number-to-text form,
// program lines up to the last one that is not all zeros with the operands
// their opcode takes (and any further one that is not 0); and comments
// made from the world alone, saying what each number selects. So the
// source of a world depends on nothing but the world, and
// exportSource(importSource(S).world) is S for any S it wrote.
// `world` is a world as loaded: its tables sized by its counts.
// importSource of the result gives a world whose game file is
// worldFileText(world).
std::string exportSource(const db::World& world);

// The same source with names: every message, location and object it
// writes is named after the first words of its text (lower case, "_"
// between words, made unique with "_2", "_3"...), every value a program
// line selects is named by a "valor N @valor_N" line, and those names
// stand wherever a number selects one of them (exits, places, operands),
// entries keeping their numbers too. importSource of the result gives a
// world whose game file is worldFileText(world).
std::string exportNamedSource(const db::World& world);

// vorn export NAME [-o FILE] [--nombres]: the source of the game file NAME
// (loaded as the editor loads it, unfinished or not), with names when
// --nombres is given, on standard output or into FILE (replaced
// atomically). Returns 0, 1 when a file cannot be read or written, 2 for a
// wrong command line.
int runExport(const Args& args);

}  // namespace vorn
