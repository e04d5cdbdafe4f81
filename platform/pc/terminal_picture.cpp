// Pictures on the terminal through libchafa (see terminal_picture.h).
#include "platform/pc/terminal_picture.h"

#include <chafa.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace platform {

PictureBox fitFourByThree(const TerminalShape& t) {
  int cw = t.cellWidth > 0 ? t.cellWidth : 8;
  int ch = t.cellHeight > 0 ? t.cellHeight : 16;
  long wide = static_cast<long>(std::max(1, t.columns)) * cw;
  long high = static_cast<long>(std::max(1, t.rows)) * ch;
  long w = wide, h = high;
  if (wide * 3 > high * 4) w = high * 4 / 3;  // height decides
  else h = wide * 3 / 4;                       // width decides
  PictureBox box;
  box.columns = std::clamp(static_cast<int>((w + cw / 2) / cw), 1, std::max(1, t.columns));
  box.rows = std::clamp(static_cast<int>((h + ch / 2) / ch), 1, std::max(1, t.rows));
  box.left = (std::max(1, t.columns) - box.columns) / 2;
  box.top = (std::max(1, t.rows) - box.rows) / 2;
  return box;
}

PictureBox pictureBoxFor(const TerminalShape& t, int width, int height) {
  TerminalShape bounded = t;
  bounded.columns = std::clamp(t.columns, 1, kMaxPictureColumns);
  bounded.rows = std::clamp(t.rows, 1, kMaxPictureRows);
  bounded.cellWidth = std::clamp(t.cellWidth, 0, kMaxCellPixels);
  bounded.cellHeight = std::clamp(t.cellHeight, 0, kMaxCellPixels);
  PictureBox box = fitFourByThree(bounded);
  // A cell per pixel at most: shrink both ways by the same factor.
  long w = std::max(1, width), h = std::max(1, height);
  if (box.columns > w || box.rows > h) {
    long columns = box.columns, rows = box.rows;
    if (columns * h > rows * w) {  // the width is over by more
      rows = std::max(1L, rows * w / columns);
      columns = w;
    } else {
      columns = std::max(1L, columns * h / rows);
      rows = h;
    }
    box.columns = static_cast<int>(std::min(columns, w));
    box.rows = static_cast<int>(std::min(rows, h));
  }
  box.left = (std::max(1, t.columns) - box.columns) / 2;
  box.top = (std::max(1, t.rows) - box.rows) / 2;
  return box;
}

PictureFormat pictureFormatFor(char** environment) {
  const char* term = std::getenv("TERM");
  if (std::getenv("TMUX") || std::getenv("STY") || !term || std::strcmp(term, "dumb") == 0 ||
      (std::strncmp(term, "screen", 6) == 0) || (std::strncmp(term, "tmux", 4) == 0))
    return PictureFormat::kSymbols;
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  PictureFormat format = PictureFormat::kSymbols;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1))
    format = PictureFormat::kKitty;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE))
    format = PictureFormat::kIterm2;
  else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS))
    format = PictureFormat::kSixels;
  chafa_term_info_unref(info);
  return format;
}

static void appendMove(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

std::string pictureSequence(const uint8_t* rgb, int width, int height, const TerminalShape& terminal,
                            PictureFormat format, bool trueColour) {
  PictureBox box = pictureBoxFor(terminal, width, height);
  int cellWidth = std::clamp(terminal.cellWidth > 0 ? terminal.cellWidth : 8, 1, kMaxCellPixels);
  int cellHeight = std::clamp(terminal.cellHeight > 0 ? terminal.cellHeight : 16, 1, kMaxCellPixels);
  std::string out = "\x1b[?25l\x1b[0;40m\x1b[2J";
  if (!rgb || width <= 0 || height <= 0) return out + "\x1b[0m";

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, box.columns, box.rows);
  chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
  ChafaPixelMode mode = CHAFA_PIXEL_MODE_SYMBOLS;
  if (format == PictureFormat::kSixels) mode = CHAFA_PIXEL_MODE_SIXELS;
  if (format == PictureFormat::kKitty) mode = CHAFA_PIXEL_MODE_KITTY;
  if (format == PictureFormat::kIterm2) mode = CHAFA_PIXEL_MODE_ITERM2;
  chafa_canvas_config_set_pixel_mode(config, mode);
  chafa_canvas_config_set_canvas_mode(config, trueColour || mode != CHAFA_PIXEL_MODE_SYMBOLS
                                                  ? CHAFA_CANVAS_MODE_TRUECOLOR
                                                  : CHAFA_CANVAS_MODE_INDEXED_256);
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(symbols, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK |
                                                                     CHAFA_SYMBOL_TAG_SPACE |
                                                                     CHAFA_SYMBOL_TAG_HALF));
  chafa_canvas_config_set_symbol_map(config, symbols);

  ChafaCanvas* canvas = chafa_canvas_new(config);
  // The canvas has the 4:3 shape, so stretching the mode's pixels to it
  // gives every mode the monitor's shape.
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb, width, height, width * 3);
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  chafa_term_info_supplement(info, fallback);
  chafa_term_info_unref(fallback);
  GString* printed = chafa_canvas_print(canvas, info);

  if (mode == CHAFA_PIXEL_MODE_SYMBOLS) {
    // One row per line: each placed at the box's left edge.
    const char* p = printed->str;
    const char* end = p + printed->len;
    for (int row = 0; p < end; ++row) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      if (!nl) nl = end;
      appendMove(out, box.top + row, box.left);
      out.append(p, static_cast<size_t>(nl - p));
      p = nl < end ? nl + 1 : end;
    }
  } else {
    appendMove(out, box.top, box.left);
    out.append(printed->str, printed->len);
  }
  out += "\x1b[0m";
  g_string_free(printed, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_symbol_map_unref(symbols);
  chafa_canvas_config_unref(config);
  return out;
}

}  // namespace platform
