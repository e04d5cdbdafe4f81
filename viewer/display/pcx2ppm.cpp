// pcx2ppm: writes a PCX picture as a binary PPM (P6) on standard output.
//
//   pcx2ppm FILE           the picture's window in the file's own colours
//   pcx2ppm --screen FILE  what the virtual PC's adapter shows for it: the
//                          display type's whole screen in the colours the
//                          adapter produces
//
// FILE is a host path (a host tool: no DOS drive or letter-case lookup).
// A file it cannot read or draw gives one line on standard error and exit
// status 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"
#include "platform/host_file_reader.h"
#include "platform/pc/virtual_pc.h"
#include "viewer/display/classify.h"
#include "viewer/display/display_modes.h"
#include "viewer/display/display_status.h"
#include "viewer/display/palette.h"
#include "viewer/display/pcx_format.h"
#include "viewer/display/picture_rgb.h"
#include "viewer/display/scan_lines.h"

namespace {

// The tool's messages (CP850-free ASCII Spanish; one line each).
struct Message {
  const char* text;
};
const Message kUsage = {"uso: pcx2ppm [--screen] FICHERO"};
const Message kCannotRead = {"no se puede leer el archivo"};
const Message kTooLarge = {"el archivo es demasiado grande para ser un dibujo"};
const Message kNoMemory = {"memoria insuficiente"};
const Message kNotPcx = {"el archivo no tiene formato PCX"};
const Message kLayout = {"planos o bits por pixel no admitidos"};
const Message kEncoding = {
    "codificacion no admitida (solo 0, sin comprimir, y 1, por repeticiones)"};
const Message kWindow = {"la ventana de la imagen esta vacia o invertida"};
const Message kBytesPerLine = {"los bytes por linea no bastan para el ancho de la imagen"};
const Message kNoPalette = {"falta la paleta de 256 colores al final del archivo"};
const Message kShortData = {"los datos de la imagen terminan antes de tiempo"};
const Message kNoType = {"ningun tipo de pantalla admite la imagen"};
const Message kNotShown = {"el adaptador no puede mostrar la imagen"};
const Message kCannotWrite = {"no se puede escribir la salida"};

int fail(const Message& m, std::string_view file = {}) {
  std::string line = "pcx2ppm: ";
  if (!file.empty()) line += std::string(file) + ": ";
  line += m.text;
  line += '\n';
  std::fputs(line.c_str(), stderr);
  return 1;
}

int writeOut(const std::string& bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0)
    return fail(kCannotWrite);
  return 0;
}

// Rows go to standard output as they are decoded, gathered into blocks of
// kBlock bytes, each one write: a small block touches few pages (a page
// first touched costs more than a write) and makes few writes all the same.
constexpr size_t kBlock = 1 << 14;
struct Output {
  long width = 0;
  bool failed = false;
  size_t used = 0;  // bytes of `block` not yet written
  uint8_t* block = nullptr;
};

void writeBlock(Output& o, const uint8_t* bytes, size_t n) {
  if (n > 0 && std::fwrite(bytes, 1, n, stdout) != n) o.failed = true;
}

void flushBlock(Output& o) {
  writeBlock(o, o.block, o.used);
  o.used = 0;
}

void putBytes(Output& o, const uint8_t* bytes, size_t n) {
  if (o.used + n > kBlock) flushBlock(o);
  // A row wider than a block goes out as it is.
  if (n > kBlock) return writeBlock(o, bytes, n);
  std::memcpy(o.block + o.used, bytes, n);
  o.used += n;
}

// The picture file, read a piece at a time.
struct Source {
  platform::HostFile file;
  int error = 0;
};

long readSource(void* context, uint64_t offset, uint8_t* into, size_t count) {
  auto* source = static_cast<Source*>(context);
  return platform::readHostFileAt(source->file, offset, into, count, &source->error);
}

int refusal(display::RgbError error, std::string_view name) {
  switch (error) {
    case display::RgbError::kNone:
      return 0;
    case display::RgbError::kNotPcx:
      return fail(kNotPcx, name);
    case display::RgbError::kLayout:
      return fail(kLayout, name);
    case display::RgbError::kEncoding:
      return fail(kEncoding, name);
    case display::RgbError::kWindow:
      return fail(kWindow, name);
    case display::RgbError::kBytesPerLine:
      return fail(kBytesPerLine, name);
    case display::RgbError::kNoPalette:
      return fail(kNoPalette, name);
    case display::RgbError::kShortData:
      return fail(kShortData, name);
    case display::RgbError::kCannotRead:
      return fail(kCannotRead, name);
  }
  return fail(kNotPcx, name);
}

int plain(std::string_view name) {
  Source source;
  if (platform::openHostFile(std::string(name), &source.file, &source.error) !=
      platform::HostRead::kOk)
    return fail(kCannotRead, name);
  // No picture is that large: refused before a byte is decoded.
  if (source.file.size > display::kLargestPcxFile) {
    platform::closeHostFile(source.file);
    return fail(kTooLarge, name);
  }
  display::PictureFile picture;
  picture.context = &source;
  picture.size = source.file.size;
  picture.readAt = readSource;
  // Standard output unbuffered: the blocks are written as they are.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  static uint8_t block[kBlock];
  Output out;
  out.block = block;
  display::RgbRows rows;
  rows.context = &out;
  rows.size = [](void* c, long w, long h) {
    auto* o = static_cast<Output*>(c);
    o->width = w;
    char head[48];
    int n = std::snprintf(head, sizeof head, "P6\n%ld %ld\n255\n", w, h);
    putBytes(*o, reinterpret_cast<const uint8_t*>(head), static_cast<size_t>(n));
  };
  rows.row = [](void* c, const uint8_t* rgb) {
    auto* o = static_cast<Output*>(c);
    putBytes(*o, rgb, static_cast<size_t>(o->width) * 3);
  };
  display::RgbError error = display::pictureRows(picture, rows);
  platform::closeHostFile(source.file);
  // The rows that were complete are written, even when the data ends early.
  flushBlock(out);
  if (error != display::RgbError::kNone) return refusal(error, name);
  if (out.failed) return fail(kCannotWrite);
  return 0;
}

// The layout faults --screen reports before anything else.
int layoutRefusal(std::string_view name, const std::string& bytes) {
  display::PcxHeader h;
  if (!display::readPcxHeader(bytes, &h)) return fail(kNotPcx, name);
  return refusal(display::layoutRefusal(display::checkLayout(h)), name);
}

// The picture on a virtual PC like the host's, without a terminal: the
// display layer's own path from classification to drawing.
int screen(std::string_view name) {
  std::string bytes;
  int error = 0;
  switch (platform::readHostFile(std::string(name), bytes, display::kLargestPictureFile, &error)) {
    case platform::HostRead::kOk:
      break;
    case platform::HostRead::kTooLarge:
      return fail(kTooLarge, name);
    default:
      return fail(kCannotRead, name);
  }
  if (int refused = layoutRefusal(name, bytes)) return refused;
  platform::VirtualPc pc(platform::terminalMachineConfig(25));
  display::ModeState modes;
  int16_t type = display::classifyPictureOn(pc, bytes);
  if (type == display::kNotPcx) return fail(kNotPcx, name);
  if (type < 0) return fail(kNoType, name);
  uint8_t palette[display::kPaletteBufferSize] = {};
  if (display::selectDisplayTypeOn(modes, type) != display::kOk ||
      display::setDisplayModeOn(pc, modes, 1) != display::kOk)
    return fail(kNotShown, name);
  if (display::readPicturePalette(palette, bytes, type) != display::kOk)
    return fail(kNoPalette, name);
  if (display::displayType(type)->palette != display::PaletteKind::kNone &&
      display::applyPaletteOnSelected(pc, modes, palette) != display::kOk)
    return fail(kNotShown, name);
  int16_t drawn = display::drawPictureOn(pc, modes, bytes, 0, 0, 0);
  if (drawn == display::kBadLayout) return fail(kLayout, name);
  if (drawn == display::kShortData) return fail(kShortData, name);
  if (drawn != display::kOk) return fail(kNotShown, name);
  display::RgbImage image;
  int w, h;
  if (!pc.screenRgb(image.rgb, &w, &h)) return fail(kNotShown, name);
  image.width = w;
  image.height = h;
  return writeOut(display::ppmBytes(image));
}

}  // namespace

int main(int argc, char** argv) {
  // A picture too large for memory is refused with a line, not an abort.
  std::set_new_handler([] {
    fail(kNoMemory);
    std::_Exit(1);
  });
  std::vector<std::string_view> args(argv + 1, argv + argc);
  bool onScreen = !args.empty() && args[0] == "--screen";
  if (onScreen) args.erase(args.begin());
  if (args.size() != 1 || args[0].empty()) return fail(kUsage);
  return onScreen ? screen(args[0]) : plain(args[0]);
}
