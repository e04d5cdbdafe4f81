// Small helpers shared by the fuzz targets: a check that aborts with a
// message (so libFuzzer records the input as a crash), and the property
// every one-line error reason of the kit must have.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// Stops the run with `what` when `condition` does not hold.
inline void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// A reason reported to the user: not empty, one line, no ESC.
inline bool isOneLineReason(std::string_view reason) {
  if (reason.empty()) return false;
  for (char c : reason)
    if (c == '\r' || c == '\n' || c == '\x1b') return false;
  return true;
}

}  // namespace fuzz
