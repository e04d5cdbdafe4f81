// The game file's item reader: number items, text items and whole lines.
//
// Line ends: a CR and all the LFs that follow it are one line end; an LF on
// its own is one line end too, so files whose lines end in LF alone (as
// written by a Linux editor) read as their author sees them. A Ctrl-Z ends
// the file wherever it stands. A text item or line longer than 255
// characters keeps its first 255 and the rest of that item or line is
// skipped, so an over-long line never spills into the next item.
#include <cstddef>
#include <cstring>

#include "database/game_file.h"
#include "database/text_rules.h"

namespace db {

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxText = 255;

bool endsToken(char c) {
  return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t' || c == kCtrlZ;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool ItemReader::atEnd() const { return pos >= bytes.size() || bytes[pos] == kCtrlZ; }

// After an item: blanks and tabs, then one comma or one line end.
static void finishItem(ItemReader& r) {
  std::string_view b = r.bytes;
  while (r.pos < b.size() && (b[r.pos] == ' ' || b[r.pos] == '\t')) ++r.pos;
  if (r.pos >= b.size()) return;
  if (b[r.pos] == ',') {
    ++r.pos;
  } else if (b[r.pos] == '\r') {
    ++r.pos;
    while (r.pos < b.size() && b[r.pos] == '\n') ++r.pos;
  } else if (b[r.pos] == '\n') {
    ++r.pos;
  }
}

bool ItemReader::readNumber(Number& out) {
  // Numbers may be spread over lines in any mix, so blank space and line
  // ends before one are passed over.
  while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t' || isLineEnd(bytes[pos])))
    ++pos;
  if (atEnd()) return false;
  std::size_t start = pos;
  std::size_t end = start;
  while (end < bytes.size() && !endsToken(bytes[end])) ++end;
  std::string_view token = bytes.substr(start, end - start);
  bool ok = false;
  std::size_t used = 0;
  Number value = parseNumber(token, &ok, &used);
  // The whole item must be the number: "12abc" or an empty item is not one.
  if (!ok || used != token.size() || token.empty()) return false;
  out = value;
  pos = end;
  finishItem(*this);
  return true;
}

bool ItemReader::readText(std::string& out) {
  while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
  if (atEnd()) return false;
  std::size_t start = pos;
  std::size_t end = start;
  std::size_t resume = 0;
  if (bytes[pos] == '"') {
    // A quoted text runs to the next double quote; a quote left open ends
    // with its line, so one stray quote cannot swallow the rest of the file.
    start = pos + 1;
    end = start;
    while (end < bytes.size() && bytes[end] != '"' && bytes[end] != kCtrlZ &&
           !isLineEnd(bytes[end]))
      ++end;
    resume = (end < bytes.size() && bytes[end] == '"') ? end + 1 : end;
  } else {
    while (end < bytes.size() && bytes[end] != ',' && bytes[end] != kCtrlZ &&
           !isLineEnd(bytes[end]))
      ++end;
    resume = end;
  }
  std::size_t length = end - start;
  if (length > kMaxText) length = kMaxText;
  out.assign(bytes.data() + start, length);
  pos = resume;
  finishItem(*this);
  return true;
}

// The position of the first CR, LF or Ctrl-Z at or after `from`, or the
// size when there is none. Whole lines make up most of a game file, so this
// scan is done with memchr, which passes over many bytes at a time.
static std::size_t lineEndFrom(std::string_view b, std::size_t from) {
  const char* start = b.data() + from;
  std::size_t left = b.size() - from;
  const void* lf = std::memchr(start, '\n', left);
  std::size_t limit = lf ? static_cast<const char*>(lf) - start : left;
  if (const void* cr = std::memchr(start, '\r', limit))
    limit = static_cast<const char*>(cr) - start;
  if (const void* z = std::memchr(start, kCtrlZ, limit))
    limit = static_cast<const char*>(z) - start;
  return from + limit;
}

bool ItemReader::readLine(std::string& out) {
  if (atEnd()) return false;
  std::size_t end = lineEndFrom(bytes, pos);
  std::size_t length = end - pos;
  if (length > kMaxText) length = kMaxText;
  out.assign(bytes.data() + pos, length);
  pos = end;
  if (pos < bytes.size() && bytes[pos] == '\r') {
    ++pos;
    while (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  } else if (pos < bytes.size() && bytes[pos] == '\n') {
    ++pos;
  }
  return true;
}

}  // namespace db
