// The player program as a whole: start-up (banner, game name, title file,
// loading the game), the game loop with its turns, the end of a game at an
// end location and the restart from the very beginning at a fatal one.
#pragma once

namespace player {

// runPlayer: the whole program. The program ends at the end of input, at
// the break key, when the game file cannot be played or at an error stop;
// runPlayer returns only when a host took the end of input back
// (platform::setKeySource) and the input has ended.
void runPlayer();

// startUp: from program start (or a fatal restart) to a loaded world:
// "VORN 2.0" and a key, "AVENTURA:", the credit banner, the title file, a
// short pause and the player's load. Ends the program when the game cannot
// be played.
void startUp();

// playGames: begins a game at location 1 and runs turns; after an end
// location shows message 40, waits for a key and begins again with the
// world kept. Returns only when a fatal restart is pending or the input
// has ended (platform::inputEnded).
void playGames();

// beginGame: a game begins at location 1: its exits loaded, the location
// shown, playing on.
void beginGame();

// endGame: after an end location: message 40 and a key.
void endGame();

// playTurn: one turn in its fixed order: actOnLastCommand, then read the
// next command unless a fatal restart became pending.
void playTurn();

// actOnLastCommand: the first three steps of a turn: carry out a pending
// movement (and arrive), check for a fatal location, run a pending author
// command. Returns early when a fatal restart became pending.
void actOnLastCommand();

// fatalRestart: prints message 39, waits for a key and marks the program
// to start again from the very beginning (restartPending). Every caller
// returns at once; the restart happens in runPlayer, so restarts never
// nest.
void fatalRestart();

// The length of the pause after the title file in milliseconds (default
// kStartPauseMilliseconds); a host that plays the player from a script
// (vorn test) and tests skip it with 0.
constexpr int kStartPauseMilliseconds = 150;
void setStartPause(int milliseconds);

}  // namespace player
