// Test support: the safety limits of tests that wait for a program. A test
// waits for a state (a notice, a process state, a text); the limit only
// ends a test whose program never gets there, and it is longer in a
// sanitized build, whose programs run several times slower.
#pragma once

#include <chrono>

namespace testing_support {

// True in a build with AddressSanitizer, whose programs need far more
// time, memory and address space than the kit's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// How many times longer a limit is in a sanitized build.
constexpr int kSanitizedSlowdown = 5;

// `seconds`, the limit an ordinary build needs, scaled for this build.
constexpr int scaledSeconds(int seconds) {
  return kSanitized ? seconds * kSanitizedSlowdown : seconds;
}

// The moment `seconds` (scaled) from now.
inline std::chrono::steady_clock::time_point deadlineAfter(int seconds) {
  return std::chrono::steady_clock::now() + std::chrono::seconds(scaledSeconds(seconds));
}

}  // namespace testing_support
