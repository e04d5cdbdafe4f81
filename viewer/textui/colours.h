// The three colour schemes of the viewer's text screen (0 monochrome,
// 1 black-and-white, 2 colour), each eight colour sets of four attributes,
// and the nesting of the set in use: a box loads its set when it is drawn
// and drops it when it closes.
#pragma once

#include <cstdint>

namespace textui {

constexpr int kColourSchemes = 3;
constexpr int kColourSetsPerScheme = 8;
constexpr int kMaxNestedColourSets = 11;

// The set message boxes use, and its four attributes.
constexpr int kBoxColourSet = 3;
constexpr int kItemBox = 0;      // background, frame, title, lines, buttons
constexpr int kItemFocused = 1;  // the focused button
constexpr int kItemThird = 2;
constexpr int kItemFourth = 3;

// The shadow's attribute in every scheme.
constexpr uint8_t kShadowAttribute = 0x07;

// The attribute table.
extern const uint8_t kColourSets[kColourSchemes][kColourSetsPerScheme][4];

// Chooses the scheme (out-of-range values are taken as the nearest) and
// forgets the nested sets.
void loadColourScheme(int scheme);
int colourScheme();

// Loads set `set` of the scheme on top of the nesting. Beyond 11 nested
// sets a new one is neither kept nor loaded (and its drop drops nothing).
void pushColourSet(int set);
void popColourSet();

// Attribute `item` of the set in use (the box set when none is loaded).
uint8_t colourOf(int item);

}  // namespace textui
