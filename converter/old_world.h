// Reading a game file of the previous major version (1.x) into the world
// model, for the converter.
//
// A 1.x file is a sequence of items in the 2.0 order: six header numbers, 51
// phrases, 40 messages, three texts per location (description, normal
// exits, alternative exits), two per object (name, place) and 60 action
// numbers per command slot 1..nextCommandSlot. Every text is a text item
// (leading blanks dropped, a quoted text loses its quotes, an unquoted one
// ends at a comma or the line end); every number is a number item.
//
// A text holding a comma outside quotes, or longer than 255 characters,
// leaves the rest of the file read one place out of step. Such files are
// refused rather than converted garbled: a text item that the 255-character
// cap would cut, a text or an empty item where an action number belongs
// (a 1.x file writes every number, so an empty item there is an empty text
// arriving one place late), or anything but blank lines after the last
// action number.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "database/world.h"

namespace cnv {

// Outcome of reading a 1.x file: ok, or a one-line Spanish reason in CP850
// saying what is wrong and where ("termina antes de tiempo en el mensaje
// 12"), without the file's name.
struct OldReadResult {
  bool ok = true;
  std::string reason;
};

// The largest 1.x file the converter reads: every item of the largest world
// the counts allow (db::kMaxLocations, db::kMaxObjects, every command slot)
// at its longest (255 characters in quotes, then CR LF), with room to
// spare. A larger file is refused before it is read.
constexpr std::size_t kLargestOldGameFile =
    (6 + db::kCommandSlots + db::kMessages + 3 * static_cast<std::size_t>(db::kMaxLocations) +
     2 * db::kMaxObjects + 4 * db::kActionLines * db::kCommandSlots) *
        259 +
    (1u << 20);

// Parses the bytes of a 1.x game file. On success `out` holds the world with
// every location's picture "$", ready for the 2.0 writer; on failure `out`
// is untouched. Counts that are negative or not whole, a nextCommandSlot
// outside 1..51, counts above the kit's limits (db::kMaxLocations,
// db::kMaxObjects) and counts larger than the bytes left could hold are
// refused before any table is made. A file whose items fall out of step
// and whose line ends are not CR LF (CR CR LF, LF CR) says that its line
// ends are the cause.
OldReadResult parseOldWorld(std::string_view bytes, db::World& out);

// How many characters the text item starting at `pos` holds before any cap
// (quotes and the leading blanks not counted), by the text-item rule: a
// quoted text runs to the next quote or the end of its line.
std::size_t rawTextItemLength(std::string_view bytes, std::size_t pos);

}  // namespace cnv
