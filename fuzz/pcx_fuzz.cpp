// Fuzz target: the PCX path of the viewer from memory: classification,
// palette reading and programming, and drawing on a fake adapter chosen by
// the first byte (so every super-VGA family, Hercules, EGA, CGA and MCGA
// are walked). Whatever the picture, classification gives a display type
// or a negative status, every operation returns, and the text mode comes
// back. The picture is also turned into colours row by row, as pcx2ppm
// does: every row has the window's width, and there are never more rows
// than its height.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/pc/testing/fake_machines.h"
#include "viewer/display/display_layer.h"
#include "viewer/display/picture_rgb.h"

namespace {

using platform::FakeKind;

constexpr FakeKind kMachines[] = {
    FakeKind::kVgaVideo7,   FakeKind::kVgaParadise, FakeKind::kVgaTseng, FakeKind::kVga,
    FakeKind::kHercules,    FakeKind::kEgaColour,   FakeKind::kCgaAlone, FakeKind::kMcga,
    FakeKind::kVgaHercules, FakeKind::kEgaMono,
};
constexpr std::size_t kMachineCount = sizeof kMachines / sizeof kMachines[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  FakeKind kind = kMachines[data[0] % kMachineCount];
  // The second byte, when it names a type, is drawn as that type as well,
  // whatever the picture says (a mismatch must fail cleanly).
  int forcedType = data[1];
  std::string_view picture(reinterpret_cast<const char*>(data + 2), size - 2);

  std::unique_ptr<platform::VirtualPc> pc = platform::makeFakeMachine(kind);
  display::useMachine(pc.get());
  std::uint8_t adapters[4] = {};
  display::detectAdapters(adapters);

  std::int16_t type = display::classifyPicture(picture);
  fuzz::require(type < display::kDisplayTypeCount, "a display type is 0..21 or a status");
  if (picture.size() < 128 || static_cast<unsigned char>(picture[0]) != 10)
    fuzz::require(type < 0, "a short file or a wrong first byte is not a picture");

  for (int t : {static_cast<int>(type), forcedType}) {
    if (t < 0 || t >= display::kDisplayTypeCount) continue;
    if (display::selectDisplayType(t) != display::kOk) continue;
    std::uint8_t palette[display::kPaletteBufferSize] = {};
    if (display::setDisplayMode(1) == display::kOk) {
      if (display::readPicturePalette(palette, picture, t) == display::kOk)
        display::applyPalette(palette);
      display::drawPicture(picture, 0, 0, 0);
      display::setDisplayMode(0);
    }
  }
  if (forcedType >= display::kDisplayTypeCount)
    fuzz::require(display::selectDisplayType(forcedType) != display::kOk,
                  "a type out of range is refused");
  display::useMachine(nullptr);

  struct Rows {
    long width = -1, height = 0, seen = 0;
    unsigned checksum = 0;
  } rows;
  display::RgbRows out;
  out.context = &rows;
  out.size = [](void* c, long w, long h) {
    auto* r = static_cast<Rows*>(c);
    fuzz::require(r->width < 0, "the size comes once");
    fuzz::require(w > 0 && h > 0, "a picture with rows has a window");
    r->width = w;
    r->height = h;
  };
  out.row = [](void* c, const std::uint8_t* rgb) {
    auto* r = static_cast<Rows*>(c);
    fuzz::require(r->width > 0 && ++r->seen <= r->height,
                  "rows come after the size, no more than the height");
    // Every byte of the row is read, so a row short of its width shows.
    for (long i = 0; i < r->width * 3; ++i) r->checksum += rgb[i];
  };
  display::RgbError error = display::pictureRows(picture, out);
  if (error == display::RgbError::kNone)
    fuzz::require(rows.seen == rows.height, "a whole picture has all its rows");
  return 0;
}
