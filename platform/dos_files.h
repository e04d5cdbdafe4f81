// DOS file names and whole-file operations on the host.
//
// A name typed by a user is a DOS name: `\` (or `/`) separates folders, a
// leading "c:" names drive C, which is the user's home folder ($HOME) with its
// current directory at its root, so "c:vorn20" is ~/vorn20 wherever the
// program runs. A name without a drive is relative to the working folder.
// Other drive letters are not ready (DOS error 2). A name that does not exist
// as written is looked up again folder by folder without regard to letter
// case; a new file is made with the name as written.
//
// Files are opened, read or written completely and closed in one operation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error_codes.h"

namespace platform {

// Result of a file operation: ok, or a one-line Spanish reason in CP850
// ("no existe", "permiso denegado", "disco lleno", ...) and, where the host
// failure maps to one, the DOS critical-error code (-1 when none applies).
struct FileStatus {
  bool ok = true;
  std::string reason;
  int dosError = -1;
};

// A DOS name resolved to a host path.
struct HostPath {
  bool ok = false;       // false: the drive is not ready (dosError 2)
  std::string path;      // host path; existing parts matched without case
  int dosError = -1;
};

// Resolves a DOS name. Existing files and folders are found without regard
// to letter case; missing parts keep the case as written.
HostPath resolveDosName(std::string_view dosName);

// Reads the whole file named by the DOS name into `bytes`.
FileStatus readWholeFile(std::string_view dosName, std::string& bytes);

// Replaces (or creates) the file atomically: the bytes go to a temporary
// file in the same folder, are flushed to disk, and replace the old file by
// rename. On failure the old file is exactly as it was and the temporary
// file is gone.
FileStatus saveFileAtomically(std::string_view dosName, std::string_view bytes);

// What a DOS find-first reports for one name.
struct FileKind {
  bool exists = false;
  bool isDirectory = false;
  bool isRegular = false;
};
FileKind lookUpFile(std::string_view dosName);

// The host folder that is the current directory of drive C (the home
// folder), for tests and for programs that show it.
std::string driveCFolder();

}  // namespace platform
