// Whole-file reads by host path (see host_file.h).
#include "platform/host_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

HostRead readHostFile(const std::string& path, std::string& bytes, std::size_t limit, int* error) {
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
  if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) {
    close(fd);
    return S_ISDIR(st.st_mode) ? HostRead::kFolder : HostRead::kNotAFile;
  }
  if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > limit) {
    close(fd);
    return HostRead::kTooLarge;
  }
  // Sized once from the file's size; a file that grows meanwhile is read
  // on (the buffer then grows, never past the limit), one that shrinks
  // ends where its data does.
  std::string data;
  data.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
  std::size_t got = 0;
  for (;;) {
    if (got > limit) {
      close(fd);
      return HostRead::kTooLarge;
    }
    if (got == data.size()) {
      // Full: one more read tells the end from further data.
      char probe[4096];
      ssize_t n = read(fd, probe, sizeof probe);
      if (n > 0) {
        data.append(probe, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
        continue;
      }
      if (n == 0) break;
      if (errno == EINTR) continue;
    } else {
      ssize_t n = read(fd, data.data() + got, data.size() - got);
      if (n > 0) {
        got += static_cast<std::size_t>(n);
        continue;
      }
      if (n == 0) break;
      if (errno == EINTR) continue;
    }
    *error = errno;
    close(fd);
    return HostRead::kFailed;
  }
  close(fd);
  data.resize(got);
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
