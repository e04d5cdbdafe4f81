// DOS file names and the whole-file operations the kit's programs use, on
// the file system in use (file_system.h: the host's, or a test's twin).
//
// A name typed by a user is a DOS name: `\` (or `/`) separates folders, a
// leading "c:" names drive C, which is the user's home folder ($HOME) with its
// current directory at its root, so "c:vorn20" is ~/vorn20 wherever the
// program runs; ".." at that root stays there. A name without a drive is
// relative to the working folder. Other drive letters are not ready (DOS
// error 2). A name that does not exist as written is looked up again folder
// by folder without regard to letter case; a new file is made with the name
// as written.
//
// Files are opened, read or written completely and closed in one operation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error_codes.h"
#include "platform/file_system.h"

namespace platform {

// The largest text file the kit shows or copies (a title file): far more
// than any screen of text an author writes.
constexpr std::size_t kLargestTextFile = 16u << 20;

// The operations below go to the file system in use (file_system.h).

// Resolves a DOS name. Existing files and folders are found without regard
// to letter case; missing parts keep the case as written.
HostPath resolveDosName(std::string_view dosName);

// Reads the whole file named by the DOS name into `bytes`; a file of more
// than `limit` bytes is refused as too large (see FileSystem).
FileStatus readDosFile(std::string_view dosName, std::string& bytes, std::size_t limit);

// What a replace writes: the bytes, or the contents of an opened file.
struct ReplaceContent {
  std::string_view bytes;
  OpenedFile* source = nullptr;    // when set, its contents instead of `bytes`
  unsigned newPermissions = 0666;  // for a file that did not exist (within the umask)
};

// The one replace protocol of the kit, on the primitives of the file system
// in use: the target is checked, the contents go to a temporary file of a
// fixed-length hidden name in the same folder, are flushed to disk, and
// replace the old file by rename; then the folder is flushed. An existing
// file the user could not open for writing is refused ("acceso denegado"),
// so are a folder, a device or a pipe, and a name that is another user's
// symbolic link in a sticky, world-writable folder, as the kernel refuses
// to follow one; a link of one's own is followed and the file it names is
// replaced. A replaced file keeps its permission bits (never the set-user
// or set-group bits). On failure the old file is exactly as it was and the
// temporary file is gone, also when a signal ends the program meanwhile. A
// failure to read a source sets atSource.
FileStatus replaceFile(std::string_view dosName, const ReplaceContent& content);

// Replaces (or creates) the file with `bytes` by replaceFile.
FileStatus saveFileAtomically(std::string_view dosName, std::string_view bytes);

// Copies the regular file `source` byte for byte to exactly `target` by
// replaceFile; a new target gets the source's permission bits within the
// umask, so a program keeps its run bit. A failure to open or read the
// source sets atSource.
FileStatus copyDosFile(std::string_view source, std::string_view target);

// Lists a folder (see FileSystem); "." is the working folder.
FileStatus listDosFolder(std::string_view dosFolder, std::vector<FolderEntry>& entries);

// Makes a new folder; an existing name of any kind is refused.
FileStatus makeFolder(std::string_view dosName);

// What a DOS find-first reports for one name (nothing exists on failure;
// nameTaken still tells a dangling link).
FileKind lookUpFile(std::string_view dosName);

// The host folder that is the current directory of drive C (the home
// folder), for tests and for programs that show it.
std::string driveCFolder();

}  // namespace platform
