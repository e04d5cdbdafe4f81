// Playing a game inside vorn with the player's own code: the same start-up,
// turn loop, matching and texts as vorn22, in this process, with vorn as
// the player's front end: keys taken from a transcript (or the keyboard),
// pictures noted instead of shown and the pause after the title skipped.
// What the player did comes back as transcript entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vorn/transcript.h"

namespace vorn {

// Where the keys come from.
enum class PlayMode {
  // The transcript's own order: its typed lines, saves, restores and undos
  // at the prompt, its [tecla] and [reinicio] at key waits. The session
  // ends at the first request the transcript does not answer (when it is
  // used up, or holds a typed entry where the player waits for a key, or
  // the other way round).
  kFollow,
  // The transcript's typed entries at the prompt; every key wait answered
  // with a key. The session ends at the first prompt after its last typed
  // entry, or at the fatal restart of a game that restarts without ever
  // asking for a line (its location 1 is fatal), which would go on for
  // ever.
  kAnswerKeys,
  // Lines and keys from the keyboard (F2, F3 and F4 at the prompt too), the
  // game shown on the terminal as it goes; the session ends at the end of
  // input.
  kKeyboard,
};

// Told what has been played so far when the program ends in the middle of
// a session (an error stop in the game, the break key at the keyboard),
// ending where the input was last asked for.
using SessionStopped = void (*)(const std::vector<Entry>& soFar);

// Plays the game `gameName` (a DOS name, CP850, as typed at "AVENTURA:") in
// the working folder. The program's start-up at the beginning and after
// every fatal restart is answered by vorn (a key for the banner, the game's
// name) and is not part of what comes back; a fatal restart comes back as
// one kRestart entry in place of the key wait that led to it. The entries
// end with kEnd when the player asked for more input than the session had.
// The game must be playable (vorn checks it with the player's load first):
// an error stop inside the game still ends the program, after `stopped`.
std::vector<Entry> playSession(std::string_view gameName, const std::vector<Entry>& script,
                               PlayMode mode, SessionStopped stopped);

}  // namespace vorn
