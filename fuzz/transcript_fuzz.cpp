// Fuzz target: walkthrough transcripts, files an author writes or is given.
// Whatever the bytes, the transcript written back reads as the same
// entries; a session that printed exactly its own lines follows it to the
// end; and refreshing it from that session gives a transcript the session
// still follows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "vorn/transcript.h"

namespace {

using vorn::Entry;
using vorn::EntryKind;

bool sameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].text != b[i].text) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<Entry> entries = vorn::parseTranscript(bytes);
  std::string text = vorn::transcriptText(entries);
  fuzz::require(sameEntries(vorn::parseTranscript(text), entries), "written back, read the same");

  std::vector<Entry> played;
  for (const Entry& e : entries)
    if (e.kind != EntryKind::kSkip && e.kind != EntryKind::kComment) played.push_back(e);
  Entry end;
  end.kind = EntryKind::kEnd;
  played.push_back(end);
  fuzz::require(!vorn::firstDifference(entries, played).found, "its own lines follow it");

  for (bool keep : {true, false}) {
    std::vector<Entry> merged =
        vorn::parseTranscript(vorn::transcriptText(vorn::mergePlayed(entries, played, keep)));
    fuzz::require(!vorn::firstDifference(merged, played).found, "refreshed, still followed");
  }
  return 0;
}
