// The 22 display types of the PCX display layer: what each one's video
// mode is and what kind of palette it takes, with the adapter and monitor
// codes that detection reports.
#pragma once

#include <cstdint>

namespace display {

// Adapter codes (detectAdapters); the viewer compares them numerically.
constexpr uint8_t kAdapterNone = 0;
constexpr uint8_t kAdapterMda = 1;
constexpr uint8_t kAdapterCga = 2;
constexpr uint8_t kAdapterEga = 3;
constexpr uint8_t kAdapterMcga = 4;
constexpr uint8_t kAdapterVga = 5;
constexpr uint8_t kAdapterHercules = 128;
constexpr uint8_t kAdapterHerculesPlus = 129;
constexpr uint8_t kAdapterHerculesInColor = 130;

// Monitor codes.
constexpr uint8_t kMonitorNone = 0;
constexpr uint8_t kMonitorMono = 1;
constexpr uint8_t kMonitorColour = 2;
constexpr uint8_t kMonitorEnhanced = 3;
constexpr uint8_t kMonitorAnalogueMono = 4;
constexpr uint8_t kMonitorAnalogueColour = 5;

enum class PaletteKind : uint8_t { kNone, kCgaFour, kCgaTwo, kEga16, kVga16, kVga256 };

struct DisplayType {
  uint16_t width, height;
  uint16_t colours;
  uint8_t mode;  // BIOS mode number (Hercules: none, programmed directly)
  bool video7;   // set through Video7's function 6F05h
  bool hercules;
  PaletteKind palette;
  uint8_t bitsPerPixel;  // of the mode: 1, 2, 4 or 8
};

constexpr int kDisplayTypeCount = 22;
constexpr int kHerculesType = 9;

// The type table, indexed 0..21; nullptr out of range.
const DisplayType* displayType(int index);

}  // namespace display
