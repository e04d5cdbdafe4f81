// Piecewise reads by host path (see host_file_reader.h).
#include "platform/host_file_reader.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// *file is filled in only once the file has passed the type check, so after a refusal it keeps
// what it held. *error is written only for kFailed.
HostRead openHostFile(const std::string& path, HostFile* file, int* error) {
  // O_NONBLOCK: a FIFO named by mistake must not hang the open.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    *error = errno;
    return HostRead::kFailed;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    *error = errno;
    close(fd);
    return HostRead::kFailed;
  }
  // The type is asked of the open descriptor, not of the path, so it is that of the very file
  // later reads use.
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return S_ISDIR(st.st_mode) ? HostRead::kFolder : HostRead::kNotAFile;
  }
  file->fd = fd;
  file->size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  file->permissions = st.st_mode & 0777;
  return HostRead::kOk;
}

long readHostFileAt(const HostFile& file, uint64_t offset, void* into, std::size_t count,
                    int* error) {
  char* p = static_cast<char*>(into);
  std::size_t got = 0;
  while (got < count) {
    // pread takes its own offset, so calls on one HostFile do not disturb each other; after a
    // short read it goes on at offset + got.
    ssize_t n = pread(file.fd, p + got, count - got, static_cast<off_t>(offset + got));
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    *error = errno;
    return -1;
  }
  return static_cast<long>(got);
}

void closeHostFile(HostFile& file) {
  if (file.fd >= 0) close(file.fd);
  // With fd back at -1, a second call closes nothing.
  file.fd = -1;
}

}  // namespace platform
