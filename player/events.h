// What the player tells its front end: typed events for what it writes,
// what it waits for and what it shows, and the calls a front end makes to
// keep a game in progress (save, restore, undo). The terminal host, vorn's
// walkthrough player and the browser host each fill in one table of
// handlers; none of them needs to recognise a prompt by its text.
//
// The player's text still reaches the screen through the console (byte for
// byte as before); the events tell a host what it is and what comes next.
#pragma once

#include <string>
#include <string_view>

namespace player {

// What the player waits for when it asks for a line or a key.
enum class Wait {
  kBannerKey,    // a key after the product banner
  kGameName,     // the game's name, at "AVENTURA:"
  kOrder,        // an order, at the ">" prompt
  kSaveName,     // the name of a game to save (F2)
  kRestoreName,  // the name of a saved game to restore (F3)
  kMessageKey,   // a key after a message (lobj, a death, an end location)
};

// What a save, a restore or an undo came to.
enum class Kept {
  kSaved,          // the game was written to its file
  kRestored,       // a saved game was put in place
  kUndone,         // the last order was taken back
  kNothingToUndo,  // no order to take back
  kRefused,        // the file was not written or not taken; the game is as it was
};

// The handlers of one front end. Each may be null (nothing to tell that
// host). All texts are CP850, as the console takes them.
struct FrontEnd {
  // The player wrote `text` to the console (lines end in a line feed).
  void (*textWritten)(std::string_view text);
  // The player is about to read a line after writing `prompt`.
  void (*lineWanted)(Wait what, std::string_view prompt);
  // The player read `line` (CP850, as edited) where it asked for `what`.
  // `endedBy` is the keeping key (player/saved_games.h) that ended the line
  // at once instead of Enter (the line is then empty), or 0. Not told once
  // the input has ended.
  void (*lineRead)(Wait what, std::string_view line, int endedBy);
  // The player is about to wait for one key.
  void (*keyWanted)(Wait what);
  // The location's picture `name` is about to be shown. Returns true when
  // the host showed it itself (the viewer is then not started).
  bool (*pictureShown)(std::string_view name);
  // The viewer has returned: the picture is no longer on the screen.
  void (*pictureGone)();
  // The player cleared the screen.
  void (*screenCleared)();
  // A save, restore or undo finished; `line` is what the player said.
  void (*kept)(Kept what, std::string_view line);
  // The player is over: the program ends (any way but a crash), or
  // runPlayer returns to a host that took the end of input back.
  void (*programEnded)();
};

// Sets the front end the player reports to (copied; the default reports
// nowhere). Set before runPlayer.
void setFrontEnd(const FrontEnd& frontEnd);

// The front end in use.
const FrontEnd& frontEnd();

// Keeping a game in progress. Each call is made at the ">" prompt, between
// orders, and says its one line and, after a restore or an undo, shows the
// location as on arrival (picture included). A refusal leaves the game as
// it was.

// Writes the game in play to NAME.par in the working folder.
Kept saveGame(std::string_view name);

// Puts the game saved in NAME.par in the working folder in place.
Kept restoreGame(std::string_view name);

// Takes back the last order (after a death or an end location, the order
// that led there).
Kept undoOrder();

// The game in play as the text of a save file (for a host that keeps it
// elsewhere, such as the browser's storage).
std::string savedGameText();

// Puts in place the game held by `text` (a save file's whole text), with
// the checks and the line of restoreGame; `name` is only for that line.
Kept restoreGameText(std::string_view text, std::string_view name);

// The name F2 and F3 offer: the game's name as typed at "AVENTURA:"
// without its extension.
std::string defaultSaveName();

}  // namespace player
