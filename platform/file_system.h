// The file-system seam: every whole-file read, atomic save, DOS-name
// look-up and find-first of the kit goes through one table of operations.
// The host's table (dos_files_posix.cpp) is the one in use; tests put an
// in-memory disk or a fault-injecting one in its place
// (platform/testing/memory_file_system.h, faulty_file_system.h), so that a
// read-only file or a full disk can be tried whoever runs the tests.
//
// The operations take DOS names (dos_files.h) and report failures as a
// FileStatus: a Spanish reason, the DOS critical-error code where there is
// one and the host's errno value, so every caller words a failure the same
// way whatever disk is behind it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Result of a file operation: ok, or a one-line Spanish reason in CP850
// ("no existe", "acceso denegado", "disco lleno", ...), the DOS
// critical-error code where the failure maps to one (-1 when none applies)
// and the host errno value that caused it (0 when none did).
struct FileStatus {
  bool ok = true;
  std::string reason;
  int dosError = -1;
  int hostError = 0;
  bool atSource = false;  // a copy failed reading its source, not writing
};

// A DOS name resolved to a host path.
struct HostPath {
  bool ok = false;   // false: the drive is not ready (dosError 2) or no name
  std::string path;  // host path; existing parts matched without case
  int dosError = -1;
};

// What a DOS find-first reports for one name.
struct FileKind {
  bool exists = false;
  bool nameTaken = false;  // something has this name, even a link to nothing
  bool isDirectory = false;
  bool isRegular = false;
  bool hidden = false;    // a host name that starts with '.'
  bool readOnly = false;  // the user could not open it for writing
  uint64_t device = 0;    // with `inode`, the file's identity: two names
  uint64_t inode = 0;     // of one file give the same pair
};

// One entry of a folder listing.
struct FolderEntry {
  std::string hostName;  // the name as the host spells it
  FileKind kind;
};

// The failure a host errno value gives, with its reason and DOS code, the
// same for every file system; `writing` tells a write fault from a read
// fault.
FileStatus fileError(int hostError, bool writing);

// The operations of one file system.
struct FileSystem {
  // Reads the whole regular file into `bytes` (left as it was on failure).
  // A file of more than `limit` bytes is refused, before reading when its
  // size says so and as soon as more than `limit` bytes have arrived when it
  // does not (a file that reports no size); a folder, a device or a pipe is
  // refused without reading.
  FileStatus (*readWholeFile)(std::string_view dosName, std::string& bytes, std::size_t limit);
  // Replaces (or creates) the file atomically: on failure the old file is
  // exactly as it was and nothing else is left behind. An existing file the
  // user could not open for writing is refused; a replaced file keeps its
  // permission bits.
  FileStatus (*saveFileAtomically)(std::string_view dosName, std::string_view bytes);
  // Resolves a DOS name to a host path (existing parts found without case).
  HostPath (*resolveDosName)(std::string_view dosName);
  // Find-first for one name: what it is, or why it cannot be found (then
  // only nameTaken may be set in `kind`).
  FileStatus (*findFirst)(std::string_view dosName, FileKind& kind);
  // The entries of a folder (a DOS name; "." is the working folder) in byte
  // order of their host names, "." and ".." left out, each as find-first
  // would report it (links followed; an entry that cannot be looked at is
  // left out). Find-first with wildcards searches this list.
  FileStatus (*listFolder)(std::string_view dosFolder, std::vector<FolderEntry>& entries);
  // Makes a new folder (with the permissions the user's umask allows); an
  // existing name of any kind is refused and left as it was.
  FileStatus (*makeFolder)(std::string_view dosName);
  // Copies the regular file `source` byte for byte to exactly `target`,
  // atomically as a save does (refusals included: a target the user could
  // not write, a folder). A replaced file keeps its permission bits; a new
  // one gets the source's within the umask, so a program keeps its run bit.
  // A failure to read the source sets atSource.
  FileStatus (*copyFile)(std::string_view source, std::string_view target);
};

// The file system in use (the host's unless a test chose another).
const FileSystem& fileSystem();

// The host's file system.
const FileSystem& hostFileSystem();

// Puts `system` in use; nullptr puts the host's back. For tests.
void useFileSystem(const FileSystem* system);

}  // namespace platform
