// The adventure world shared by the editor, the player and the converter:
// six header numbers, locations, objects, 40 messages and 51 author-command
// slots of 15 action lines each. Every table is numbered from 1; element 0
// exists, is never filled and reads as empty text or 0.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// Every number of the world is single precision and in practice whole.
using Number = float;

constexpr int kCommandSlots = 51;
// The largest location and object tables of a world (the editor's "def loc"
// and "def obj" limits; the loaders refuse larger counts).
constexpr int kMaxLocations = 32767;
constexpr int kMaxObjects = 50;
constexpr int kActionLines = 15;
constexpr int kMessages = 40;
constexpr int kValues = 100;
// The messages the player shows by itself: before restarting after a
// fatal location, and at the end of the game.
constexpr int kFatalMessage = 39;
constexpr int kEndMessage = 40;
constexpr const char* kNoPicture = "$";

struct Location {
  std::string description;
  std::string normalExits;
  std::string alternativeExits;
  std::string picture;  // "$" = no picture
};

struct Object {
  std::string name;
  std::string place;  // placeText of a location, empty = nowhere
};

struct ActionLine {
  Number opcode = 0, operand1 = 0, operand2 = 0, operand3 = 0;
};

using ActionTable = std::array<ActionLine, kActionLines + 1>;  // [0] unused

struct World {
  Number headerReserved = 0;
  Number nextCommandSlot = 1;
  Number finished = 0;
  Number objectCount = 0;
  Number locationCount = 0;
  Number carryLimit = 0;
  // Sized count + 1 once the table exists; empty while it does not.
  std::vector<Location> locations;
  std::vector<Object> objects;
  std::array<std::string, kMessages + 1> message;
  std::array<std::string, kCommandSlots + 1> commandPhrase;
  std::array<ActionTable, kCommandSlots + 1> commandAction;
};

// Creates the location table for locations 1..count: every field empty,
// every picture "$" (element 0 stays empty, picture "" included).
void makeLocationTable(World& world, int count);

// Creates the object table for objects 1..count, every field empty.
void makeObjectTable(World& world, int count);

// Converts a number that selects a table entry to the nearest whole number
// (an exact half goes to the even neighbour). Ends the program with the
// error stop naming `table` (the plural name, CP850) and the number when
// the result lies outside 0..upperBound; NaN and infinities are out of
// range too.
int selectEntry(Number n, int upperBound, std::string_view table);

// The range rule of selectEntry without the stop: the entry 0..upperBound
// that `n` selects, or -1 when selectEntry would end the program. The
// author's tools check a world's numbers with it, so that they and the
// player can never disagree.
int entryIndex(Number n, int upperBound);

// Rounds to the nearest whole number, half to even, without a range check
// (NaN gives 0; values beyond the long long range give its end).
long long roundHalfEven(Number n);

// Table access by 1-based number with the range rule of selectEntry. The
// table names in the error stop are Spanish ("localidades", "objetos",
// "mensajes", "comandos", "líneas de acción"), e.g. "número fuera de
// rango: localidad 99 (hay 12 localidades)". The bound of the location and
// object tables is the number of entries the table was made with (which is
// `locationCount` / `objectCount` for any loaded or edited world). For a
// table not made yet, number 0 gives a shared empty element, emptied again
// on every call: it reads empty, and what is written to it is not kept.
Location& locationEntry(World& world, Number n);
Object& objectEntry(World& world, Number n);
std::string& messageEntry(World& world, Number n);
std::string& phraseEntry(World& world, Number n);
ActionTable& actionsEntry(World& world, Number slot);
ActionLine& actionLineEntry(ActionTable& table, Number line);

}  // namespace db
