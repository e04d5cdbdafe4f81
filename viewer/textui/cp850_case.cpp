// Letter case in code page 850 (see cp850_case.h).
#include "viewer/textui/cp850_case.h"

namespace textui {

namespace {

// Lower-case letter, its capital.
const uint8_t kCasePairs[][2] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
    {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
    {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
    {0x97, 0xEB}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0}, {0xA3, 0xE9},
    {0xA4, 0xA5}, {0xC6, 0xC7}, {0xD0, 0xD1}, {0xE4, 0xE5}, {0xE7, 0xE8}, {0xEC, 0xED},
};

}  // namespace

// ASCII letters move by the fixed distance of 32; any other byte is looked up in the first column
// of the pairs. A byte with no pair comes back unchanged, so digits, blanks and capitals pass
// through.
uint8_t upperCp850(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
  for (const auto& p : kCasePairs)
    if (p[0] == c) return p[1];
  return c;
}

uint8_t lowerCp850(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c + 32);
  // The same pairs read the other way: 0xA5 is found in the second column and gives 0xA4.
  for (const auto& p : kCasePairs)
    if (p[1] == c) return p[0];
  return c;
}

// Works byte by byte, so the length stays the same.
std::string lowerCp850(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(lowerCp850(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace textui
