#include "vorn/transcript.h"

#include <algorithm>

#include "platform/cp850.h"

namespace vorn {

namespace {

constexpr std::string_view kKeyWaitMark = "[tecla]";
constexpr std::string_view kClearMark = "[borrar]";
constexpr std::string_view kRestartMark = "[reinicio]";
constexpr std::string_view kSkipMark = "[...]";
constexpr std::string_view kPicturePrefix = "[imagen";
constexpr std::string_view kSavePrefix = "[guardar";
constexpr std::string_view kRestorePrefix = "[cargar";
constexpr std::string_view kUndoMark = "[deshacer]";

bool validUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    platform::Utf8Step step = platform::decodeUtf8(bytes.substr(at));
    if (step.kind != platform::Utf8Step::kChar) return false;
    at += step.length;
  }
  return true;
}

std::string cp850ToUtf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    unsigned char b = static_cast<unsigned char>(c);
    // Line ends and tabs stay themselves; other control bytes show as the
    // PC showed them.
    if (b == '\n' || b == '\r' || b == '\t')
      out.push_back(c);
    else
      platform::appendUtf8(platform::cp850ToUnicode(b), out);
  }
  return out;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(0, end);
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Whether `mark` is the mark `prefix` with a text: "[prefix]" or
// "[prefix TEXT]"; the text goes to `text`.
bool markWithText(std::string_view mark, std::string_view prefix, std::string& text) {
  if (!startsWith(mark, prefix) || mark.back() != ']' ||
      (mark.size() != prefix.size() + 1 && mark[prefix.size()] != ' '))
    return false;
  std::size_t from = std::min(mark.size() - 1, prefix.size() + 1);
  text.assign(mark.substr(from, mark.size() - 1 - from));
  return true;
}

// A mark with a text written back: the text after one blank, none when it
// is empty.
std::string markLine(std::string_view prefix, const std::string& text) {
  return std::string(prefix) + (text.empty() ? "" : " " + text) + "]";
}

Entry markOf(std::string_view line, int number) {
  std::string_view mark = withoutTrailingBlanks(line);
  Entry e;
  e.line = number;
  if (markWithText(mark, kSavePrefix, e.text)) {
    e.kind = EntryKind::kSave;
  } else if (markWithText(mark, kRestorePrefix, e.text)) {
    e.kind = EntryKind::kRestore;
  } else if (mark == kUndoMark) {
    e.kind = EntryKind::kUndo;
  } else if (mark == kKeyWaitMark) {
    e.kind = EntryKind::kKeyWait;
  } else if (mark == kClearMark) {
    e.kind = EntryKind::kClear;
  } else if (mark == kRestartMark) {
    e.kind = EntryKind::kRestart;
  } else if (mark == kSkipMark) {
    e.kind = EntryKind::kSkip;
  } else if (markWithText(mark, kPicturePrefix, e.text)) {
    e.kind = EntryKind::kPicture;
  } else {
    // Not a mark: a screen line that happens to begin with '['.
    e.kind = EntryKind::kText;
    e.text.assign(line);
  }
  return e;
}

// Whether a screen line must be written with a leading '\' to be read back
// as a screen line.
bool needsEscape(std::string_view text) {
  if (text.empty()) return false;
  char c = text[0];
  // A byte order mark would be taken for the file's own.
  return c == '>' || c == '[' || c == '#' || c == '\\' || startsWith(text, "\xEF\xBB\xBF");
}

// Entries that [...] may pass over.
bool isScreenKind(EntryKind k) {
  return k == EntryKind::kText || k == EntryKind::kClear || k == EntryKind::kPicture;
}

}  // namespace

std::vector<Entry> parseTranscript(std::string_view bytes) {
  if (startsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::string converted;
  if (!validUtf8(bytes)) {
    converted = cp850ToUtf8(bytes);
    bytes = converted;
  }
  std::vector<Entry> entries;
  int number = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = next;
    ++number;
    Entry e;
    e.line = number;
    if (line.empty()) {
      e.kind = EntryKind::kText;
    } else if (line[0] == '>') {
      e.kind = EntryKind::kInput;
      e.text.assign(line);
    } else if (line[0] == '#') {
      e.kind = EntryKind::kComment;
      e.text.assign(line);
    } else if (line[0] == '\\') {
      e.kind = EntryKind::kText;
      e.text.assign(line.substr(1));
    } else if (line[0] == '[') {
      e = markOf(line, number);
    } else {
      e.kind = EntryKind::kText;
      e.text.assign(line);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string entryLine(const Entry& entry) {
  switch (entry.kind) {
    case EntryKind::kText:
      return needsEscape(entry.text) ? "\\" + entry.text : entry.text;
    case EntryKind::kInput:
    case EntryKind::kComment:
    case EntryKind::kEnd:
      return entry.text;
    case EntryKind::kKeyWait:
      return std::string(kKeyWaitMark);
    case EntryKind::kClear:
      return std::string(kClearMark);
    case EntryKind::kPicture:
      return std::string(kPicturePrefix) + " " + entry.text + "]";
    case EntryKind::kRestart:
      return std::string(kRestartMark);
    case EntryKind::kSkip:
      return std::string(kSkipMark);
    case EntryKind::kSave:
      return markLine(kSavePrefix, entry.text);
    case EntryKind::kRestore:
      return markLine(kRestorePrefix, entry.text);
    case EntryKind::kUndo:
      return std::string(kUndoMark);
  }
  return entry.text;
}

std::string transcriptText(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& e : entries) {
    if (e.kind == EntryKind::kEnd) continue;
    out += entryLine(e);
    out += '\n';
  }
  return out;
}

std::string typedText(const Entry& entry) {
  if (entry.kind != EntryKind::kInput) return entry.text;
  return entry.text.empty() ? std::string() : entry.text.substr(1);
}

bool isTypedKind(EntryKind kind) {
  return kind == EntryKind::kInput || kind == EntryKind::kSave || kind == EntryKind::kRestore ||
         kind == EntryKind::kUndo;
}

bool sameEntry(const Entry& expected, const Entry& played) {
  if (expected.kind != played.kind) return false;
  switch (expected.kind) {
    case EntryKind::kText:
    case EntryKind::kInput:
    case EntryKind::kSave:
    case EntryKind::kRestore:
      return withoutTrailingBlanks(expected.text) == withoutTrailingBlanks(played.text);
    case EntryKind::kPicture:
      return expected.text == played.text;
    case EntryKind::kEnd:
      // The end of a session is met only by the end of its transcript.
      return false;
    default:
      return true;
  }
}

namespace {

// How many screen entries stand in `entries` from `at` up to the next entry
// of another kind, a skip or the end (comments passed over): the lines a
// skip is followed by.
std::size_t screenRun(const std::vector<Entry>& entries, std::size_t at) {
  std::size_t n = 0;
  for (; at < entries.size(); ++at) {
    if (entries[at].kind == EntryKind::kComment) continue;
    if (!isScreenKind(entries[at].kind)) break;
    ++n;
  }
  return n;
}

}  // namespace

Difference firstDifference(const std::vector<Entry>& expected, const std::vector<Entry>& played) {
  std::size_t i = 0, j = 0;
  auto passComments = [&] {
    while (i < expected.size() && expected[i].kind == EntryKind::kComment) ++i;
  };
  for (;;) {
    passComments();
    if (i < expected.size() && expected[i].kind == EntryKind::kSkip) {
      // Skips in a row (comments between them) are one skip.
      while (i < expected.size() &&
             (expected[i].kind == EntryKind::kSkip || expected[i].kind == EntryKind::kComment))
        ++i;
      std::size_t from = j;
      while (j < played.size() && isScreenKind(played[j].kind) &&
             !(i < expected.size() && sameEntry(expected[i], played[j])))
        ++j;
      if (i < expected.size() && isScreenKind(expected[i].kind) &&
          !(j < played.size() && sameEntry(expected[i], played[j]))) {
        // The line after the skip never came: it stands for the last lines
        // the skip passed over, as many as the transcript has there, and
        // the first of them is what the player printed in its place.
        std::size_t lines = screenRun(expected, i);
        return Difference{true, i, std::max(from, j >= lines ? j - lines : 0)};
      }
      continue;
    }
    if (i == expected.size()) {
      // The transcript is done: the session must be waiting for more input.
      if (j < played.size() && played[j].kind == EntryKind::kEnd) return Difference{};
      return Difference{true, i, j};
    }
    if (j == played.size() || !sameEntry(expected[i], played[j])) return Difference{true, i, j};
    ++i;
    ++j;
  }
}

namespace {

constexpr std::size_t kMaxAlignCells = 4'000'000;

// Merges one stretch between two typed lines (or before the first, or
// after the last): `old` and `played` hold no input lines.
void mergeStretch(const std::vector<Entry>& old, const std::vector<Entry>& played,
                  std::vector<Entry>& out) {
  // The old entries that take part in matching.
  std::vector<std::size_t> idx;
  for (std::size_t k = 0; k < old.size(); ++k)
    if (old[k].kind != EntryKind::kComment && old[k].kind != EntryKind::kSkip) idx.push_back(k);
  std::size_t n = idx.size();
  const std::size_t m = played.size();
  // A stretch too long to align line by line (millions of lines between
  // two typed ones) is taken as wholly new.
  if ((n + 1) * (m + 1) > kMaxAlignCells) n = 0;
  // Longest common subsequence, table from the back.
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (std::size_t a = n; a-- > 0;)
    for (std::size_t b = m; b-- > 0;)
      lcs[a][b] = sameEntry(old[idx[a]], played[b]) ? lcs[a + 1][b + 1] + 1
                                                    : std::max(lcs[a + 1][b], lcs[a][b + 1]);
  std::vector<long> matchOf(old.size(), -1);
  for (std::size_t a = 0, b = 0; a < n && b < m;) {
    if (sameEntry(old[idx[a]], played[b])) {
      matchOf[idx[a]] = static_cast<long>(b);
      ++a;
      ++b;
    } else if (lcs[a + 1][b] >= lcs[a][b + 1]) {
      ++a;
    } else {
      ++b;
    }
  }

  std::size_t next = 0;      // the first played entry not yet written
  bool skipping = false;     // a [...] covers the played entries up to the next match
  std::size_t holdBack = 0;  // the changed lines after that [...]: written, not covered
  std::vector<Entry> comments;
  auto flushPlayed = [&](std::size_t upTo) {
    if (skipping) {
      // The skip covers screen entries (never a key wait or a restart), up
      // to the lines that stand for the changed ones after it; and it ends
      // at the first entry like the one written after it, where a test
      // ends it.
      std::size_t stop = next;
      while (stop < upTo && isScreenKind(played[stop].kind)) ++stop;
      std::size_t covered = std::max(next, stop >= holdBack ? stop - holdBack : 0);
      if (covered < m) {
        std::size_t first = next;
        while (first < covered && !sameEntry(played[covered], played[first])) ++first;
        covered = first;
      }
      next = covered;
      skipping = false;
    }
    for (; next < upTo; ++next) out.push_back(played[next]);
  };
  auto flushComments = [&] {
    for (Entry& c : comments) out.push_back(std::move(c));
    comments.clear();
  };
  for (std::size_t k = 0; k < old.size(); ++k) {
    const Entry& e = old[k];
    if (e.kind == EntryKind::kComment) {
      comments.push_back(e);
    } else if (e.kind == EntryKind::kSkip) {
      flushComments();
      out.push_back(e);
      if (!skipping) {
        skipping = true;
        holdBack = 0;
      }
      for (std::size_t after = k + 1; after < old.size(); ++after) {
        EntryKind kind = old[after].kind;
        if (kind == EntryKind::kComment) continue;
        if (kind == EntryKind::kSkip || matchOf[after] >= 0 || !isScreenKind(kind)) break;
        ++holdBack;
      }
    } else if (matchOf[k] >= 0) {
      flushPlayed(static_cast<std::size_t>(matchOf[k]));
      flushComments();
      out.push_back(played[next++]);
    } else {
      // Gone from the game: its comments stay where it stood.
      flushComments();
    }
  }
  flushPlayed(m);
  flushComments();
}

// Splits entries at their typed entries: stretch 0 before the first,
// stretch k after the k-th; the typed entries themselves in `inputs`.
void splitAtInputs(const std::vector<Entry>& entries, std::vector<std::vector<Entry>>& stretches,
                   std::vector<Entry>& inputs) {
  stretches.assign(1, {});
  for (const Entry& e : entries) {
    if (e.kind == EntryKind::kEnd) continue;
    if (isTypedKind(e.kind)) {
      inputs.push_back(e);
      stretches.emplace_back();
    } else {
      stretches.back().push_back(e);
    }
  }
}

}  // namespace

std::vector<Entry> mergePlayed(const std::vector<Entry>& old, const std::vector<Entry>& played,
                               bool keepExpected) {
  // The comments that open the file stay at its top.
  std::vector<Entry> out;
  std::size_t first = 0;
  while (first < old.size() && old[first].kind == EntryKind::kComment) out.push_back(old[first++]);
  std::vector<Entry> kept;
  for (std::size_t k = first; k < old.size(); ++k) {
    const Entry& e = old[k];
    if (keepExpected || e.kind == EntryKind::kComment || isTypedKind(e.kind)) kept.push_back(e);
  }
  std::vector<std::vector<Entry>> oldStretches, playedStretches;
  std::vector<Entry> oldInputs, playedInputs;
  splitAtInputs(kept, oldStretches, oldInputs);
  splitAtInputs(played, playedStretches, playedInputs);
  for (std::size_t s = 0; s < playedStretches.size(); ++s) {
    if (s > 0) {
      // The typed entry as the transcript wrote it.
      out.push_back(s - 1 < oldInputs.size() ? oldInputs[s - 1] : playedInputs[s - 1]);
    }
    static const std::vector<Entry> kNone;
    mergeStretch(s < oldStretches.size() ? oldStretches[s] : kNone, playedStretches[s], out);
  }
  return out;
}

std::string transcriptTextToCp850(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    platform::Utf8Step step = platform::decodeUtf8(utf8);
    utf8.remove_prefix(std::max<std::size_t>(step.length, 1));
    int code =
        step.kind == platform::Utf8Step::kChar ? platform::unicodeToCp850(step.character) : -1;
    if (step.kind == platform::Utf8Step::kChar && step.character == '\t') code = '\t';
    out.push_back(code >= 0 ? static_cast<char>(code) : '?');
  }
  return out;
}

}  // namespace vorn
