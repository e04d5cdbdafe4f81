// The POSIX host's notice to a test that drives a program: one byte on a
// descriptor the test names in VORN_SETTLED_FD for each byte the program
// takes from standard input ('i'), and one each time it begins to wait for
// input with nothing left to read and its output written out ('w'). A test
// that knows how many bytes it typed then knows when the program has taken
// them all and waits again, without guessing at times. Without the
// variable nothing is written and nothing changes.
#pragma once

#include <cstddef>

namespace platform::host {

// The variable naming the descriptor, and the two notice bytes.
constexpr char kSettledFdVariable[] = "VORN_SETTLED_FD";
constexpr char kNoticeInputTaken = 'i';
constexpr char kNoticeWaiting = 'w';

// Reads the variable once; later calls do nothing.
void setUpSettledNotice();
// True when a test asked for the notice.
bool settledNoticeWanted();
// `count` bytes were taken from standard input.
void noteInputTaken(std::size_t count);
// The program begins a wait for input; written only when none is ready.
void noteWaitingForInput();

}  // namespace platform::host
