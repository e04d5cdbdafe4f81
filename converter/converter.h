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

// The command line that copies the title file:
// "copy " + old + ".tlt " + new + ".tlt >nul".
std::string titleCopyLine(std::string_view oldGameName, std::string_view newGameName);

// True when a typed name can stand in the copy command line without
// changing what the command does: no blanks, no redirection or pipe signs,
// no wildcards, no DOS separators (, ; =).
bool plainCommandName(std::string_view name);

// Copies old + ".tlt" to new + ".tlt" byte for byte. With plain names this
// runs titleCopyLine through the command interpreter (its report goes to
// nul); otherwise it copies the file itself. A missing title file, or a
// copy onto itself, changes nothing and is not reported.
void copyTitleFile(std::string_view oldGameName, std::string_view newGameName);

// The whole program: banner, the two prompts, read, write, title copy and
// "Operación finalizada.". A failure ends the program with the error stop,
// one line naming the file and the reason; nothing is written after a
// failed read and the title file is not copied after a failed write.
void runConverter();

}  // namespace cnv
