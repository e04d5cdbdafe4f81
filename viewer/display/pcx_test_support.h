// Test support: small PCX pictures made byte by byte, so each test shows
// the header fields and run-length data it is about.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace display_testing {

struct PcxSpec {
  uint8_t manufacturer = 10;
  uint8_t version = 5;
  uint8_t encoding = 1;  // 1 run-length, 0 plain scan lines
  uint8_t bitsPerPixel = 8;
  uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  uint16_t hRes = 0, vRes = 0;
  uint8_t palette16[48] = {};
  uint8_t planes = 1;
  uint16_t bytesPerLine = 0;  // 0: the minimum for the width, made even
  bool keepZeroBytesPerLine = false;
};

// The 128-byte header.
std::string pcxHeader(const PcxSpec& spec);

// The bytes per line that header holds (the minimum for the width when the
// spec leaves it 0).
uint16_t bytesPerLineOf(const PcxSpec& spec);

// Run-length encoding of raw bytes (runs never cross the end of `raw`).
std::string encodeRuns(const std::vector<uint8_t>& raw);

// A 256-colour palette block: the marker and 768 bytes.
std::string palette256(uint8_t marker, const std::vector<uint8_t>& rgb);

// Writes `bytes` to the file `name` in `folder`; returns its path.
std::string writeFileIn(const std::string& folder, const std::string& name,
                        const std::string& bytes);

// A picture the viewer shows: 320 x 200 in four colours (one plane of 2
// bits), every data byte `data` (below C0h, so standing for itself);
// different bytes make different pictures.
std::string fourColourPicture(char data);

}  // namespace display_testing
