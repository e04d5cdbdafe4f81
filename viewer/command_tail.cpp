// The viewer's command tail and parent block (see command_tail.h).
#include "viewer/command_tail.h"

#include <cstring>

namespace viewer {

namespace {

// Turns host arguments into a DOS-style tail and takes a tail apart into a picture name and,
// behind a zero byte, an optional 14-byte block. Writer and parser share one layout, counted from
// the byte after that zero: signature at 0, marker at 6, colour at 8, mouse at 10, counter at 12.
// A change on one side must be made on the other too.
constexpr size_t kBlockSize = 6 + 2 + 2 + 2 + 2;

// Low byte first. The casts to uint8_t stop bytes from 80h up being sign-extended; the caller
// makes sure that at + 1 is still inside.
uint16_t wordAt(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                               (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

void appendWord(std::string& out, uint16_t word) {
  out.push_back(static_cast<char>(word & 0xFF));
  out.push_back(static_cast<char>(word >> 8));
}

}  // namespace

std::string commandTailFromArguments(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail.push_back(' ');
    tail += argv[i];
  }
  if (tail.size() > kMaxCommandTail) tail.resize(kMaxCommandTail);
  return tail;
}

CommandLine parseCommandTail(std::string_view tail) {
  CommandLine line;
  // The cut comes before the search, so leading blanks and a long name use up the block's room: a
  // name over 112 bytes leaves fewer than the 14 needed (127 - 1 - 14 = 112).
  if (tail.size() > kMaxCommandTail) tail = tail.substr(0, kMaxCommandTail);
  size_t start = 0;
  while (start < tail.size() && (tail[start] == ' ' || tail[start] == '\t')) ++start;
  size_t end = tail.find('\0', start);
  line.pictureName = std::string(
      tail.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  if (end == std::string_view::npos) return line;
  std::string_view block = tail.substr(end + 1);
  if (block.size() < kBlockSize) return line;
  if (std::memcmp(block.data(), kParentSignature, sizeof kParentSignature) != 0) return line;
  if (wordAt(block, 6) != kParentMarker) return line;
  line.hasParentBlock = true;
  line.colourWord = wordAt(block, 8);
  uint16_t mouse = wordAt(block, 10);
  line.mousePresent = static_cast<uint8_t>(mouse & 0xFF);
  line.swappedButtons = static_cast<uint8_t>(mouse >> 8);
  line.showCounter = static_cast<uint8_t>(wordAt(block, 12) & 0xFF);
  return line;
}

std::string tailWithParentBlock(std::string_view name, uint16_t colourWord, uint8_t mousePresent,
                                uint8_t swappedButtons, uint8_t showCounter) {
  std::string tail(name);
  tail.push_back('\0');
  tail.append(kParentSignature, sizeof kParentSignature);
  appendWord(tail, kParentMarker);
  appendWord(tail, colourWord);
  appendWord(tail, static_cast<uint16_t>(mousePresent | (swappedButtons << 8)));
  // The byte goes out as a whole word with a zero high half; the parser reads back only the low
  // half.
  appendWord(tail, showCounter);
  return tail;
}

}  // namespace viewer
