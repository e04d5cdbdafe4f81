// The converter program vorncnv: asks for a 1.x game file and a 2.0 name,
// converts the one into the other and copies the title file along.
#pragma once

#include <string>
#include <string_view>

#include "converter/old_world.h"
#include "database/game_file.h"
#include "database/world.h"

namespace cnv {

// Reads the 1.x game file named exactly as typed (no extension added) into
// `out`; the file is read whole and closed before this returns. On failure
// the reason names what went wrong (a file that cannot be opened, ends
// early, is out of step or has counts out of range).
OldReadResult readOldWorld(std::string_view oldGameName, db::World& out);

// Writes the converted world as a 2.0 game file, creating or replacing the
// file named exactly as typed; an old file is replaced only once the whole
// new one is on disk.
db::FileResult writeNewWorld(std::string_view newGameName, const db::World& world);

// Copies the old game's title file (db::titleFileName) byte for byte to
// exactly the new game's title file, the same way for every name, by the
// kit's replace protocol (platform::copyDosFile): never onto a folder, and
// a read-only target is left alone. Returns the reason a title that exists
// could not be copied, empty when it was copied or there was nothing to
// copy: no title file (or something that is not a regular file under its
// name), or a copy onto itself (found by file identity, whatever the
// names).
std::string copyTitleFile(std::string_view oldGameName, std::string_view newGameName);

// Empty when the new game name may be written; otherwise the reason it may
// not: the new game file is the old game's title file, or the new title
// file is the old game file (found by file identity: another spelling or a
// link names the same file). The new name may be the old one: the 1.x
// file is then replaced by its 2.0 form.
std::string refuseNewName(std::string_view oldGameName, std::string_view newGameName);

// The whole program: banner, the two prompts, read, write, title copy and
// "Operación finalizada.". A failure ends the program with the error stop,
// one line naming the file and the reason; nothing is written after a
// failed read or a refused new name, and the title file is not copied
// after a failed write. A title file that exists but could not be copied
// ends the program the same way, naming both title files. Input that ends at a prompt ends the
// program with status 1: nothing was converted.
void runConverter();

}  // namespace cnv
