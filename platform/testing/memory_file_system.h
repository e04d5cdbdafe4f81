// Test support: an in-memory disk behind the file-system seam
// (platform/file_system.h). Drive C and the working folder hold files and
// folders by DOS name, found without regard to letter case as on the host;
// a file can be marked read-only. Nothing touches the host, so tests of
// what a program does with such a disk run the same for every user.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace testing_support {

// The in-memory file system (its disk starts empty: drive C's root and the
// working folder only).
const platform::FileSystem& memoryFileSystem();

// Empties the disk.
void clearMemoryDisk();

// Puts a file (replacing one of that name) or a folder on the disk.
void putMemoryFile(std::string_view dosName, std::string_view bytes, bool readOnly = false);
void putMemoryFolder(std::string_view dosName);

// Takes a file or an empty folder off the disk.
void removeMemoryEntry(std::string_view dosName);

// The bytes of a file on the disk; false when there is no such file.
bool memoryFile(std::string_view dosName, std::string* bytes);

// How many entries (files and folders) the disk holds: a failed save must
// leave no temporary file behind.
int memoryDiskEntries();

// For as long as it lives, the in-memory file system is in use, with an
// empty disk; at the end the host's is in use again.
class UseMemoryDisk {
 public:
  UseMemoryDisk();
  ~UseMemoryDisk();
  UseMemoryDisk(const UseMemoryDisk&) = delete;
  UseMemoryDisk& operator=(const UseMemoryDisk&) = delete;
};

}  // namespace testing_support
