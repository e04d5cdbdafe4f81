// The player's global records: the world being played and the run-time
// fields of the player (where the player stands, what is carried, the 100
// author values, the exits in force, the last command read).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/world.h"
#include "lineinput/line_input.h"

namespace player {

using db::Number;

// Whether a game is being played: an end location ends it after the turn.
enum class Playing { kOver, kOn };

// What the last command line asked for as a movement.
enum class MoveState {
  kNone,     // not a movement
  kMove,     // a movement ("ir") still to be carried out
  kRefused,  // a movement that found no exit
};

// Whether the last command line still goes to author-command matching.
enum class CommandPending { kNo, kYes };

// What the last count of carried objects found against the world's limit.
enum class LimitReached { kNo, kYes };

struct PlayerState {
  std::string gameName;    // typed at "AVENTURA:"
  std::string gameDigest;  // of the game file as loaded (gameDigest)
  Number here = 0;         // the location the player is at
  Playing playing = Playing::kOver;
  std::array<Number, db::kValues + 1> value{};  // [0] exists, reads 0
  std::vector<std::uint8_t> carried;            // [0..objectCount], 1 = carried
  std::vector<std::string> currentExits;        // [0..locationCount]
  std::vector<std::string> locationText;        // [0..locationCount]
  Number exitN = 0, exitE = 0, exitS = 0, exitW = 0;
  std::string verb, rest;  // the last command, split and normalised
  MoveState moveState = MoveState::kNone;
  CommandPending commandPending = CommandPending::kNo;
  int foundObject = 0;                            // result of findObject, 0 = none
  LimitReached limitReached = LimitReached::kNo;  // set by countCarried
  // Locations whose exits in force were set by camal or camno, each once
  // and ascending, so that a snapshot need not look at every location nor
  // sort what it finds.
  std::vector<int> switchedExits;
  // Set by fatalRestart: every routine on the way back to the top returns
  // at once, and the game loop starts the program over.
  bool restartPending = false;
  lineinput::LineHistory history;  // earlier command lines (Up / Down)
};

extern db::World& gWorld;
extern PlayerState& gPlayer;

// Back to the state of program start: every number 0, every text empty, no
// world.
void resetPlayer();

// Derives the run-time fields from a freshly loaded gWorld: here 1, the
// location texts and current exits copied, nothing carried. Makes sure
// element 0 of the location and object tables exists.
void deriveRunTimeFields();

// Notes that camal or camno set the exits in force of `location` (a valid
// location number).
void noteSwitchedExits(int location);

// Range-checked numbers of the player's tables: the entry a number selects
// (rounded half to even). A number beyond the table ends the program with
// the error stop naming the table and the number.
int locationNumber(Number n);
int objectNumber(Number n);
int valueNumber(Number n);

// How many objects the world has (its table size without element 0).
int objectTotal();

// Prints message n of the world as one line (message 0 and an empty
// message print an empty line).
void printMessage(Number n);

// Tells `observer` (nullptr: nobody) the number of every message of the
// world printMessage prints from now on, as it prints it: what an author's
// tool counts when it asks which messages play reached.
void observeMessages(void (*observer)(int message));

}  // namespace player
