// The viewer's command line: the DOS command tail built from the host's
// arguments, the picture's name taken from it, and the parent block a
// parent program may place behind the name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace viewer {

constexpr size_t kMaxCommandTail = 127;

// The parent block's signature (five letters and a zero byte) and marker.
constexpr char kParentSignature[6] = {'V', 'O', 'R', 'N', 'P', '\0'};
constexpr uint16_t kParentMarker = 0x2A56;

// What the command tail says.
struct CommandLine {
  std::string pictureName;
  bool hasParentBlock = false;
  uint16_t colourWord = 0;   // the block's colour-scheme word
  uint8_t mousePresent = 0;  // the block's mouse state
  uint8_t swappedButtons = 0;
  uint8_t showCounter = 0;
};

// The host's arguments after the program's name joined by blanks, cut to
// 127 bytes, as DOS gave a program its command tail.
std::string commandTailFromArguments(int argc, const char* const* argv);

// Reads the tail: leading blanks and tabs skipped, the rest up to a zero
// byte (or the end) is the picture's name, unchanged; behind the zero byte
// a parent block is recognised only when signature and marker match.
CommandLine parseCommandTail(std::string_view tail);

// The bytes of a tail carrying a parent block (for parent programs and
// tests): name, zero byte, signature, marker, colour word, mouse words.
std::string tailWithParentBlock(std::string_view name, uint16_t colourWord, uint8_t mousePresent,
                                uint8_t swappedButtons, uint8_t showCounter);

}  // namespace viewer
