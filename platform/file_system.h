// The file-system seam: every whole-file read, every step of a replace,
// DOS-name look-up and find-first of the kit goes through one table of
// operations.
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

// The file a replace will write, as checking it found it.
struct ReplaceTarget {
  std::string path;          // the file to replace (a link followed to its file)
  bool existed = false;      // a regular file is there now
  unsigned permissions = 0;  // its permission bits when it existed
};

// A temporary file being written beside its target.
struct TemporaryFile {
  int handle = -1;   // open for writing until synced (-1: closed)
  std::string path;  // empty once renamed or removed
};

// A file opened for reading piece by piece.
struct OpenedFile {
  int handle = -1;
  uint64_t size = 0;
  unsigned permissions = 0;  // rwx bits for owner, group and others
};

// The operations of one file system. Whole-file reads, find-first and
// folders are single operations; a replace is made of the primitives from
// checkReplaceTarget to removeTemporary, put together once by replaceFile
// (dos_files.h), so that every writer of the kit follows one protocol and a
// test can fail any single step of it.
struct FileSystem {
  // Reads the whole regular file into `bytes` (left as it was on failure).
  // A file of more than `limit` bytes is refused, before reading when its
  // size says so and as soon as more than `limit` bytes have arrived when it
  // does not (a file that reports no size); a folder, a device or a pipe is
  // refused without reading.
  FileStatus (*readWholeFile)(std::string_view dosName, std::string& bytes, std::size_t limit);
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

  // Opens a regular file for reading in pieces; a folder, a device or a
  // pipe is refused.
  FileStatus (*openForReading)(std::string_view dosName, OpenedFile& file);
  // Reads up to `count` bytes at `offset`; `got` is how many (fewer only at
  // the end of the file).
  FileStatus (*readPiece)(OpenedFile& file, uint64_t offset, char* into, std::size_t count,
                          std::size_t& got);
  // Closes a file opened for reading (nothing when it is not open).
  void (*closeOpened)(OpenedFile& file);

  // Says whether the DOS name may be replaced and which file that is: a
  // link is followed to its file (not in a shared sticky folder when
  // another user owns it), a folder, a device, a pipe, a file the user
  // could not open for writing and a folder that is missing or was removed
  // are refused.
  FileStatus (*checkReplaceTarget)(std::string_view dosName, ReplaceTarget& target);
  // Creates a new, hidden temporary file in the target's folder, open for
  // writing. It gets the target's permission bits (and owner, where the
  // host allows) when the target existed, else `newPermissions` within the
  // user's umask.
  FileStatus (*createTemporary)(const ReplaceTarget& target, unsigned newPermissions,
                                TemporaryFile& temp);
  // Appends bytes to the temporary file.
  FileStatus (*writeTemporary)(TemporaryFile& temp, std::string_view bytes);
  // Flushes the temporary file to the disk and closes it (a disk that
  // cannot be flushed, as some cannot, is not a failure).
  FileStatus (*syncTemporary)(TemporaryFile& temp);
  // Puts the closed temporary file in the target's place in one step.
  FileStatus (*renameTemporary)(TemporaryFile& temp, const ReplaceTarget& target);
  // Flushes the target's folder, so that the rename itself is on the disk.
  FileStatus (*syncFolder)(const ReplaceTarget& target);
  // Closes (when open) and removes the temporary file.
  FileStatus (*removeTemporary)(TemporaryFile& temp);
};

// The file system in use (the host's unless a test chose another).
const FileSystem& fileSystem();

// The host's file system.
const FileSystem& hostFileSystem();

// Puts `system` in use; nullptr puts the host's back. For tests.
void useFileSystem(const FileSystem* system);

}  // namespace platform
