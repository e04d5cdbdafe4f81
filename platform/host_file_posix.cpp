// Whole-file reads by host path (see host_file.h).
#include "platform/host_file.h"

#include "platform/dos_names.h"
#include "platform/host_file_reader.h"
#include "platform/memory_advice.h"

#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

namespace platform {

std::string findHostEntry(const std::string& folder, std::string_view name) {
  if (name.empty()) return {};
  std::string base = folder.empty() ? std::string(".") : folder;
  struct stat info {};
  std::string exact(name);
  if (::lstat((base + "/" + exact).c_str(), &info) == 0) return exact;
  std::vector<std::string> entries;
  DIR* dir = ::opendir(base.c_str());
  if (dir == nullptr) return {};
  while (dirent* entry = ::readdir(dir)) {
    std::string entryName = entry->d_name;
    if (entryName != "." && entryName != "..") entries.push_back(std::move(entryName));
  }
  ::closedir(dir);
  return pickEntryIgnoringCase(name, entries);
}

bool realHostPath(const std::string& path, std::string* real) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return false;
  *real = resolved;
  ::free(resolved);
  return true;
}

HostRead readHostFile(const std::string& path, std::string& bytes, std::size_t limit, int* error) {
  HostFile file;
  HostRead opened = openHostFile(path, &file, error);
  if (opened != HostRead::kOk) return opened;
  if (file.size > limit) {
    closeHostFile(file);
    return HostRead::kTooLarge;
  }
  // Room for the file's size, filled in large pages where it is large, a
  // piece at a time (sizing the string first would clear all of it for
  // nothing). A file that grows meanwhile is read on, stopping once past
  // the limit; one that shrinks ends where its data does. A piece that
  // comes back short met the end of the file (readHostFileAt reads on
  // until a piece is full or the file ends), so no further read is asked
  // for only to hear that again.
  std::string data;
  adviseHeapFill(static_cast<std::size_t>(file.size));
  data.reserve(static_cast<std::size_t>(file.size));
  endHeapFill();
  adviseBulkFill(data.data(), data.capacity());
  char piece[65536];
  long got = 0;
  while (data.size() <= limit &&
         (got = readHostFileAt(file, data.size(), piece, sizeof piece, error)) > 0) {
    data.append(piece, static_cast<std::size_t>(got));
    if (static_cast<std::size_t>(got) < sizeof piece) break;
  }
  closeHostFile(file);
  if (got < 0) return HostRead::kFailed;
  if (data.size() > limit) return HostRead::kTooLarge;
  bytes.swap(data);
  return HostRead::kOk;
}

EndingSignalsHeld::EndingSignalsHeld() {
  // Every signal that can end the program from outside (by hand, a timer, a
  // CPU limit, a pipe's reader gone); the faults a bad instruction raises
  // cannot wait and stay as they are. SIGXFSZ is ignored below instead: held,
  // it would still be pending when its action is put back.
  sigset_t hold;
  sigfillset(&hold);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGXFSZ})
    sigdelset(&hold, sig);
  sigprocmask(SIG_BLOCK, &hold, &previousMask_);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &previousFileSizeAction_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  sigaction(SIGXFSZ, &previousFileSizeAction_, nullptr);
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool writeHostBytes(int fd, std::string_view bytes, int* error) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    if (n == 0) {
      *error = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
