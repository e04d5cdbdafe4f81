// The colour schemes and the nesting of colour sets (see colours.h).
#include "viewer/textui/colours.h"

#include <algorithm>

namespace textui {

// Set 3 is the message box's, as the kit's boxes have always looked; the
// other sets give menus, lists, input fields and the like of other programs
// on these services their own colours.
const uint8_t kColourSets[kColourSchemes][kColourSetsPerScheme][4] = {
    // 0 monochrome
    {{0x07, 0x70, 0x0F, 0x01},
     {0x70, 0x07, 0x7F, 0x70},
     {0x07, 0x0F, 0x70, 0x01},
     {0x07, 0x70, 0x0F, 0x09},
     {0x0F, 0x70, 0x07, 0x01},
     {0x70, 0x0F, 0x07, 0x7F},
     {0x07, 0x70, 0x0F, 0x09},
     {0x0F, 0x07, 0x70, 0x09}},
    // 1 black-and-white
    {{0x07, 0x70, 0x0F, 0x7F},
     {0x70, 0x07, 0x7F, 0x0F},
     {0x07, 0x0F, 0x70, 0x7F},
     {0x07, 0x70, 0x0F, 0x7F},
     {0x0F, 0x70, 0x07, 0x7F},
     {0x70, 0x0F, 0x07, 0x7F},
     {0x07, 0x70, 0x0F, 0x7F},
     {0x0F, 0x07, 0x70, 0x7F}},
    // 2 colour
    {{0x1F, 0x70, 0x1E, 0x71},
     {0x30, 0x1F, 0x3E, 0x31},
     {0x17, 0x3F, 0x1E, 0x70},
     {0x4F, 0x70, 0x4E, 0x7F},
     {0x2F, 0x70, 0x2E, 0x7F},
     {0x70, 0x1F, 0x74, 0x7F},
     {0x5F, 0x70, 0x5E, 0x7F},
     {0x3F, 0x70, 0x3E, 0x7F}},
};

namespace {

struct ColourState {
  int scheme = 2;
  int depth = 0;                        // sets pushed, kept or not
  int sets[kMaxNestedColourSets] = {};  // the kept ones
};

ColourState colours;

}  // namespace

void loadColourScheme(int scheme) {
  colours.scheme = std::clamp(scheme, 0, kColourSchemes - 1);
  colours.depth = 0;
}

int colourScheme() { return colours.scheme; }

void pushColourSet(int set) {
  if (colours.depth < kMaxNestedColourSets)
    colours.sets[colours.depth] = std::clamp(set, 0, kColourSetsPerScheme - 1);
  ++colours.depth;
}

void popColourSet() {
  if (colours.depth > 0) --colours.depth;
}

uint8_t colourOf(int item) {
  int set = colours.depth == 0 ? kBoxColourSet
                               : colours.sets[std::min(colours.depth, kMaxNestedColourSets) - 1];
  return kColourSets[colours.scheme][set][item & 3];
}

}  // namespace textui
