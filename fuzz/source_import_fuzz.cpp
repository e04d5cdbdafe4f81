// Fuzz target: the world source's reader on any text. It never crashes or
// hangs; it either reports faults, each with a line and a column inside
// the text and a one-line reason, or makes a world whose game file reads
// back as written and whose source reads back into the same game file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/game_file.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/source_checks.h"
#include "vorn/source_import.h"
#include "vorn/source_lexer.h"

namespace {

// The lines of the text as the reader counts them (LF, CR LF or CR ends a
// line).
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    std::size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  vorn::SourceImport result = vorn::importSource(text);
  if (!result.errors.empty()) {
    std::vector<std::string_view> lines = linesOf(text);
    for (const vorn::SourceError& e : result.errors) {
      fuzz::require(e.line >= 1 && static_cast<std::size_t>(e.line) <= lines.size(),
                    "a fault names a line of the text");
      std::string_view line = lines[e.line - 1];
      fuzz::require(e.column >= 1 && e.column <= vorn::source::columnOf(line, line.size()) + 1,
                    "a fault names a column of its line");
      fuzz::require(fuzz::isOneLineReason(e.text), "a fault has a one-line reason");
    }
    return 0;
  }
  const std::string file = db::worldFileText(result.world);
  db::World reread;
  fuzz::require(db::parseWorld(file, reread, db::LoadMode::kEditor).ok,
                "the game file made from a source reads");
  fuzz::require(db::worldFileText(reread) == file,
                "the game file made from a source reads back as written");
  fuzz::requireSourceRoundTrip(result.world, file);
  return 0;
}
