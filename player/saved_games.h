// Keeping a game in progress: the save file (text, with a format version,
// the game's name and a digest of its game file, and a check sum so that a
// damaged or cut file is refused), the undo history of the last orders, and
// the keys F2 (save), F3 (restore) and F4 (undo) at the ">" prompt. The
// calls a front end makes are declared in player/events.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "player/snapshot.h"

namespace player {

// How many orders undo can take back.
constexpr std::size_t kUndoDepth = 100;

// The keys that keep a game, read at the ">" prompt.
constexpr int kSaveKey = platform::kKeyF1 + 1;
constexpr int kRestoreKey = platform::kKeyF1 + 2;
constexpr int kUndoKey = platform::kKeyF1 + 3;
constexpr int kKeepKeys[] = {kSaveKey, kRestoreKey, kUndoKey};

// The digest of a game file's bytes: 16 lowercase hex digits (64-bit
// FNV-1a), enough to tell a changed game file from the one a game was
// saved with.
std::string gameDigest(std::string_view bytes);

// The text of a save file for snapshot `s` of the game `gameName` whose
// game file has digest `digest`.
std::string saveFileText(const Snapshot& s, std::string_view gameName, std::string_view digest);

// The check sum a save file's last line gives for `lines`, all of the
// file's text before that line (16 lowercase hex digits); the file's
// writer and reader use it, and so can a tool that writes save files.
std::string saveCheckSum(std::string_view lines);

// What reading a save file's text found.
enum class SaveFileState {
  kGood,
  kNotASave,  // the first line is not this format's (another file, another version)
  kDamaged,   // a line is missing, out of order, malformed, or the check sum differs
};

struct SaveFile {
  SaveFileState state = SaveFileState::kDamaged;
  std::string gameName;
  std::string digest;
  Snapshot snapshot;
};

// Reads a save file's whole text.
SaveFile readSaveFileText(std::string_view text);

// The same, into `save`, whose tables keep their storage (a restore reads
// each file into the same one).
void readSaveFileTextInto(std::string_view text, SaveFile& save);

// Notes the state at the ">" prompt before its line is read (and again
// after a key that keeps the game), in storage the undo history reuses.
void notePromptState();

// Keeps the state last noted at the prompt as the one undo goes back to
// before the order now carried out (for the game in play, kUndoDepth at
// most); nothing when no state was noted since the last undo or keep.
void rememberPromptState();

// Forgets every remembered state (a game of another file was loaded).
void forgetUndoHistory();

// Acts on one of kKeepKeys pressed at the ">" prompt: asks for the name
// (F2, F3) and saves, restores or undoes.
void actOnKeepKey(int key);

}  // namespace player
