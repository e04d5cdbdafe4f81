// Adapter detection (see adapter_detection.h).
#include "viewer/display/adapter_detection.h"

#include <utility>

#include "viewer/display/display_status.h"
#include "viewer/display/display_types.h"

namespace display {

namespace {

using platform::PcMachine;
using platform::Registers;

struct Found {
  uint8_t adapter = 0, monitor = 0;
};

// Display combination codes and what they stand for.
struct CombinationCode {
  uint8_t code;
  Found found;
};
const CombinationCode kCombinationCodes[] = {
    {1, {kAdapterMda, kMonitorMono}},
    {2, {kAdapterCga, kMonitorColour}},
    {4, {kAdapterEga, kMonitorEnhanced}},
    {5, {kAdapterEga, kMonitorMono}},
    {7, {kAdapterVga, kMonitorAnalogueMono}},
    {8, {kAdapterVga, kMonitorAnalogueColour}},
    {10, {kAdapterMcga, kMonitorEnhanced}},
    {11, {kAdapterMcga, kMonitorAnalogueMono}},
    {12, {kAdapterMcga, kMonitorAnalogueColour}},
};

Found fromCombination(uint8_t code) {
  for (const CombinationCode& c : kCombinationCodes)
    if (c.code == code) return c.found;
  return {};  // 0 and unknown codes leave the entry empty
}

// The EGA's monitor from its switch setting (CL of function 12h).
uint8_t egaMonitor(uint8_t switches) {
  switch (switches) {
    case 0:
    case 1:
    case 6:
    case 7:
      return kMonitorColour;
    case 2:
    case 3:
    case 8:
    case 9:
      return kMonitorEnhanced;
    default:
      return kMonitorMono;  // 4, 5 and above 9
  }
}

// A CRT controller answers at `port` when register 0Fh keeps 66h.
bool crtcAnswers(PcMachine& pc, uint16_t port) {
  pc.outPort(port, 0x0F);
  uint8_t old = pc.inPort(static_cast<uint16_t>(port + 1));
  pc.outPort(static_cast<uint16_t>(port + 1), 0x66);
  uint8_t back = pc.inPort(static_cast<uint16_t>(port + 1));
  pc.outPort(static_cast<uint16_t>(port + 1), old);
  return back == 0x66;
}

bool findCga(PcMachine& pc, Found* f) {
  if (!crtcAnswers(pc, 0x3D4)) return false;
  *f = {kAdapterCga, kMonitorColour};
  return true;
}

// A Hercules card's vertical sync shows in bit 7 of its status port.
bool syncChanges(PcMachine& pc) {
  uint8_t first = pc.inPort(0x3BA) & 0x80;
  for (int i = 0; i < 32768; ++i)
    if ((pc.inPort(0x3BA) & 0x80) != first) return true;
  return false;
}

bool findMono(PcMachine& pc, Found* f) {
  if (!crtcAnswers(pc, 0x3B4)) return false;
  if (!syncChanges(pc)) {
    *f = {kAdapterMda, kMonitorMono};
    return true;
  }
  switch ((pc.inPort(0x3BA) >> 4) & 7) {
    case 0:
      *f = {kAdapterHercules, kMonitorMono};
      break;
    case 1:
      *f = {kAdapterHerculesPlus, kMonitorMono};
      break;
    default:
      *f = {kAdapterHerculesInColor, kMonitorEnhanced};
      break;
  }
  return true;
}

}  // namespace

bool herculesAnswers(PcMachine& pc) { return crtcAnswers(pc, 0x3B4) && syncChanges(pc); }

int16_t detectAdaptersOn(PcMachine& pc, uint8_t adapters[4]) {
  Found entry[2];
  auto add = [&entry](Found f) {
    if (entry[0].adapter == 0)
      entry[0] = f;
    else
      entry[1] = f;
  };

  Registers r;
  r.ax = 0x1A00;
  pc.videoBios(r);
  if (platform::lowByte(r.ax) == 0x1A) {
    entry[0] = fromCombination(platform::lowByte(r.bx));
    entry[1] = fromCombination(platform::highByte(r.bx));
    // The combination code does not tell an MDA from a Hercules card.
    bool probeMono = false;
    for (Found& e : entry)
      if (e.adapter == kAdapterMda) {
        e = {};
        probeMono = true;
      }
    Found f;
    if (probeMono && findMono(pc, &f)) add(f);
  } else {
    bool skipCga = false, skipMono = false;
    Registers e;
    e.ax = 0x1200;
    e.bx = 0x0010;
    pc.videoBios(e);
    if (platform::lowByte(e.bx) != 0x10) {
      uint8_t monitor = egaMonitor(platform::lowByte(e.cx));
      add({kAdapterEga, monitor});
      if (monitor == kMonitorMono)
        skipMono = true;
      else
        skipCga = true;
    }
    Found f;
    if (!skipCga && findCga(pc, &f)) add(f);
    if (!skipMono && findMono(pc, &f)) add(f);
  }

  // With two of the older adapters the primary is the one whose display is
  // active: the monochrome one while the BIOS is in mode 7.
  if (entry[0].adapter && entry[1].adapter && static_cast<int8_t>(entry[0].adapter) < 4 &&
      static_cast<int8_t>(entry[1].adapter) < 4) {
    Registers m;
    m.ax = 0x0F00;
    pc.videoBios(m);
    bool monoActive = platform::lowByte(m.ax) % 8 == 7;
    if ((entry[0].monitor == kMonitorMono) != monoActive) std::swap(entry[0], entry[1]);
  }

  adapters[0] = entry[0].adapter;
  adapters[1] = entry[0].monitor;
  adapters[2] = entry[1].adapter;
  adapters[3] = entry[1].monitor;
  return entry[0].adapter ? kOk : kNoAdapter;
}

}  // namespace display
