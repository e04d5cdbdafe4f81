// Drawing (see draw.h).
#include "viewer/display/draw.h"

#include <algorithm>

#include "viewer/display/display_status.h"
#include "viewer/display/scan_lines.h"

namespace display {

// Each pass decodes one line before storing it, so the scan-line state stays in step with the row.
// Columns are clipped against the mode first, and a line whose data ran out is still stored before
// kShortData is returned.
int16_t drawPictureInto(std::string_view bytes, uint8_t* pixels, int width, int height,
                        int modeBits, int x, int y) {
  ScanLines s;
  if (!startScanLines(bytes, &s)) return kBadLayout;
  if (s.header.bitsPerPixel * s.header.planes > modeBits) return kBadLayout;
  if (x < 0 || y < 0) return kBadArgument;
  long columns = std::min<long>(s.width, width - x);
  long rows = std::min<long>(s.height, height - y);
  for (long row = 0; row < rows; ++row) {
    bool whole = nextScanLine(s);
    if (columns > 0) lineToIndices(s, pixels + (y + row) * width + x, columns);
    if (!whole) return kShortData;
  }
  return kOk;
}

}  // namespace display
