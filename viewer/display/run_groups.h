// The run-length decoder's wide path: on processors with byte shuffles,
// groups of eight data bytes are decoded at once, however their literal
// bytes and short runs fall. Elsewhere the decoder does every step itself.
#pragma once

#include <cstdint>

namespace display {

// Decodes whole groups (eight data bytes, or nine when the eighth is a run
// count) from *next towards `end` into *out towards `stop`, moving both
// pointers on, while 16 bytes of data and 16 of room are left and a group
// gives at most 16 bytes. Returns at the first group that would give more
// (a long run), leaving it for the caller; a group always begins at a
// count or a literal byte. May write up to 16 bytes beyond the bytes it
// gives, never beyond `stop`.
void decodeGroups(const uint8_t** next, const uint8_t* end, uint8_t** out, uint8_t* stop);

}  // namespace display
