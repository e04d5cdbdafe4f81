// Reading a whole file named by a host path, for the platform's DOS-name
// reads and for host tools that take host paths (pcx2ppm). No user-name or
// home-folder lookup is involved, so a statically linked tool needs no name
// service.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How a whole-file read ended.
enum class HostRead { kOk, kFailed, kFolder, kNotAFile, kTooLarge };

// Reads the whole regular file at `path` into `bytes` (left as it was on
// failure). The buffer's room is taken once from the file's size and the
// bytes are read into it a piece at a time. kFailed sets *error to the host's errno value;
// kFolder and kNotAFile (a device or a pipe) are refused without reading.
// A file of more than `limit` bytes is kTooLarge: refused before reading
// when its reported size says so, and as soon as the bytes actually read
// pass the limit when it does not (files under /proc report a size of 0).
HostRead readHostFile(const std::string& path, std::string& bytes, std::size_t limit, int* error);

// The absolute path of `path` with every symbolic link, "." and ".."
// resolved (where the file really lies); false when some part of it does
// not exist or cannot be looked at.
bool realHostPath(const std::string& path, std::string* real);

// The entry of the host folder `folder` that `name` finds: the one named
// so exactly, else as pickEntryIgnoringCase (dos_names.h) picks it from
// the folder's entries; "" when none (or the folder cannot be read).
std::string findHostEntry(const std::string& folder, std::string_view name);

// Writes all of `bytes` to the open descriptor `fd`, retrying after
// signals. False on a write error (its errno in *error; ENOSPC when the
// descriptor takes no more bytes).
bool writeHostBytes(int fd, std::string_view bytes, int* error);

// For as long as it lives, the signals that end a program from outside
// (interrupt, terminate, hangup, quit, broken pipe, timers, CPU limit, user
// signals; all but SIGKILL) are held and a file-size limit gives write
// errors (EFBIG) instead of ending the program: a save or a copy in
// progress then always renames or removes its temporary file first. A held
// signal arrives as soon as the hold ends.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previousMask_;
  struct sigaction previousFileSizeAction_;
};

}  // namespace platform
