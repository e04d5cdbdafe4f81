// Walkthrough transcripts: a play session written down as UTF-8 text, read
// into a list of entries (screen lines, typed lines and the few marks), and
// written back; the comparison of a transcript with a session as the
// player played it, and the merge that refreshes a transcript's expected
// text while keeping its comments and skip marks.
//
// The format, line by line:
//   >TEXT        the player types TEXT (exactly, after the '>') at its prompt
//   [tecla]      the player waits for a key here; one is pressed
//   [borrar]     the screen is cleared here
//   [imagen N]   the player shows the picture N here (its viewer line)
//   [reinicio]   after a fatal location: the key, and the program's whole
//                start again (banner, key, AVENTURA: and the game's name,
//                title file, loading) up to the first screen of the new game
//   [guardar N]  at its prompt the player presses F2 and types N (Enter
//                alone, [guardar], takes the name it offers)
//   [cargar N]   the same with F3, which restores the game saved as N
//   [deshacer]   at its prompt the player presses F4, which takes back the
//                last order
//   [...]        any screen lines here, none included, up to the next line
//                that matches
//   # ...        a comment
//   \TEXT        the screen line TEXT (for a line that begins with one of
//                the characters > [ # \)
//   anything else, empty lines included, is one expected screen line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace vorn {

// The largest transcript vorn test reads, and so the largest it writes: a
// recording or a refresh it could not read back is not written.
constexpr std::size_t kLargestTranscript = platform::kLargestTextFile;

enum class EntryKind {
  kText,     // a screen line
  kInput,    // a line typed at the prompt; text: the line as shown, ">" + typed
  kKeyWait,  // [tecla]
  kClear,    // [borrar]
  kPicture,  // [imagen N]; text: N
  kRestart,  // [reinicio]
  kSave,     // [guardar N]; text: N as typed
  kRestore,  // [cargar N]; text: N as typed
  kUndo,     // [deshacer]
  kSkip,     // [...] (transcripts only)
  kComment,  // # ...; text: the whole line (transcripts only)
  kEnd,      // the player asked for more input than the session had (played
             // only); text: what the screen showed there (the prompt, or
             // "[tecla]")
};

// One line of a transcript or one event of a played session. Text is UTF-8.
struct Entry {
  EntryKind kind = EntryKind::kText;
  std::string text;
  int line = 0;  // the transcript's line number (1-based); 0 when played
};

// The entries of a transcript file's bytes. UTF-8 (a leading byte order
// mark skipped); a file that is not valid UTF-8 is read as CP850, as a DOS
// editor writes it. CR LF and LF both end a line; a last line without a line
// end counts.
std::vector<Entry> parseTranscript(std::string_view bytes);

// The transcript text of `entries` (UTF-8, LF line ends); kEnd is left out.
std::string transcriptText(const std::vector<Entry>& entries);

// One entry as a transcript line (without the line end).
std::string entryLine(const Entry& entry);

// A transcript's text (UTF-8) as CP850 for the console: each character
// by its CP850 code, a tab kept, '?' where CP850 has none.
std::string transcriptTextToCp850(std::string_view utf8);

// The text typed for an input entry: everything after its '>'; for a save
// or a restore, the name.
std::string typedText(const Entry& entry);

// Whether the entry is something the player types at its prompt: a line,
// or a save, a restore or an undo.
bool isTypedKind(EntryKind kind);

// Whether a transcript entry and a played one agree: the same kind, and for
// screen and typed lines, saves and restores the same text but for
// trailing blanks, for a picture the same name.
bool sameEntry(const Entry& expected, const Entry& played);

// The first place where a played session leaves its transcript: indexes
// into both lists (an index equal to the list's size stands for its end).
// `found` false when the session follows the transcript to its end. Comments
// are passed over; [...] passes over screen lines, clears and pictures
// until the first played entry that matches the transcript's next entry.
struct Difference {
  bool found = false;
  std::size_t expected = 0;
  std::size_t played = 0;
};
Difference firstDifference(const std::vector<Entry>& expected, const std::vector<Entry>& played);

// The transcript `old` with its expected text replaced by what was played
// (`played` holds the same typed lines, saves, restores and undos in the
// same order; its kEnd is dropped). The comments that open the file stay at its top; every other
// comment stays before the entry it stood before (before the next typed
// line when that entry is gone); [...] stays and keeps covering the screen
// lines, clears and pictures it passed over (never a key wait or a
// restart). With `keepExpected` false only the comments and typed entries
// of `old` are kept (a recording from a list of commands).
std::vector<Entry> mergePlayed(const std::vector<Entry>& old, const std::vector<Entry>& played,
                               bool keepExpected);

}  // namespace vorn
