// Reading a file named by a host path piece by piece, for host tools that
// go through large files without holding them whole (pcx2ppm). Like
// host_file.h, no user-name or home-folder lookup is involved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host_file.h"

namespace platform {

// An open file, with its size and permission bits (rwx for owner, group
// and others) when it was opened.
struct HostFile {
  int fd = -1;
  uint64_t size = 0;
  unsigned permissions = 0;
};

// Opens the regular file at `path` for reading. kFailed sets *error to the
// host's errno value; a folder, a device or a pipe is refused (kFolder,
// kNotAFile) and left closed.
HostRead openHostFile(const std::string& path, HostFile* file, int* error);

// Reads up to `count` bytes at `offset` into `into`, retrying after
// signals and short reads; returns how many it read (fewer only at the end
// of the file), or -1 with *error set.
long readHostFileAt(const HostFile& file, uint64_t offset, void* into, std::size_t count,
                    int* error);

// Closes the file (nothing when it is not open).
void closeHostFile(HostFile& file);

}  // namespace platform
