// The transcript format (its lines, marks and escapes), the comparison of a
// transcript with a played session, and the merge that refreshes its text.
#include "vorn/transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

// The line number keeps Entry's default here, so entries built by hand are compared by kind and
// text and never by line.
Entry entry(EntryKind kind, std::string text = "") {
  Entry e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}
Entry text(std::string t) { return entry(EntryKind::kText, std::move(t)); }
// The text of a typed line includes its ">", just as the parser keeps it; a caller that leaves it
// out builds an entry no transcript can match.
Entry input(std::string t) { return entry(EntryKind::kInput, std::move(t)); }
// Closes a finished session: the player asked for another line and none was left. A list without
// this entry stands for a session that was cut short.
Entry end() { return entry(EntryKind::kEnd, ">"); }

TEST(TranscriptFormat, ReadsEveryKindOfLine) {
  // Each case is one line of a file. Typed lines and comments keep their ">" or "#" in the text, a
  // picture keeps just its file name, and the other marks have no text. "[imagenes]" and "[nota al
  // margen]" only resemble marks and stay screen text, and a leading backslash is dropped after it
  // has turned a mark into text.
  struct Case {
    const char* line;
    EntryKind kind;
    const char* text;
  } cases[] = {
      {"> coge la llave", EntryKind::kInput, "> coge la llave"},
      {">n", EntryKind::kInput, ">n"},
      {"[tecla]", EntryKind::kKeyWait, ""},
      {"[tecla]  ", EntryKind::kKeyWait, ""},
      {"[borrar]", EntryKind::kClear, ""},
      {"[imagen claro.pcx]", EntryKind::kPicture, "claro.pcx"},
      {"[imagen ]", EntryKind::kPicture, ""},
      {"[reinicio]", EntryKind::kRestart, ""},
      {"[...]", EntryKind::kSkip, ""},
      {"# nota", EntryKind::kComment, "# nota"},
      {"\\> no es una orden", EntryKind::kText, "> no es una orden"},
      {"\\[tecla]", EntryKind::kText, "[tecla]"},
      {"\\\\", EntryKind::kText, "\\"},
      {"[nota al margen]", EntryKind::kText, "[nota al margen]"},
      {"[imagenes]", EntryKind::kText, "[imagenes]"},
      {"", EntryKind::kText, ""},
      {"Recoges una llave", EntryKind::kText, "Recoges una llave"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The added line end closes the line and must not open another: the empty case gives one blank
    // text entry, not none and not two.
    std::vector<Entry> entries = parseTranscript(std::string(c.line) + "\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, c.kind);
    EXPECT_EQ(entries[0].text, c.text);
    EXPECT_EQ(entries[0].line, 1);
  }
}

TEST(TranscriptFormat, NumbersLinesAcrossLineEndsAndReadsDosText) {
  // CR LF, a last line without a line end, a byte order mark.
  std::vector<Entry> e = parseTranscript("\xEF\xBB\xBF> n\r\nAll\xC3\xAD\r\n\r\n[tecla]");
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[1].text, "All\xC3\xAD");
  EXPECT_EQ(e[2].kind, EntryKind::kText);
  EXPECT_EQ(e[2].text, "");
  EXPECT_EQ(e[3].kind, EntryKind::kKeyWait);
  EXPECT_EQ(e[3].line, 4);
  // Not UTF-8: CP850 as a DOS editor writes it ("Allí").
  std::vector<Entry> dos = parseTranscript("All\xA1\r\n");
  // A lone A1 byte is not valid UTF-8. In CP850 it is the accented i, which comes out as the two
  // bytes C3 AD, so the rest of the code sees UTF-8 whichever way the file was saved.
  ASSERT_EQ(dos.size(), 1u);
  EXPECT_EQ(dos[0].text, "All\xC3\xAD");
}

// Writing and reading must undo each other. A screen line such as "> eco" goes out as "\> eco";
// without the backslash it would come back as a typed line and change what the session is fed.
TEST(TranscriptFormat, WritesWhatItReadsAndEscapesScreenLinesThatLookLikeMarks) {
  std::vector<Entry> entries = {entry(EntryKind::kComment, "# nota"),
                                entry(EntryKind::kPicture, "rio.pcx"),
                                entry(EntryKind::kClear),
                                text("Orilla"),
                                input("> n"),
                                text("> eco"),
                                text("[tecla]"),
                                text("#1"),
                                text("\\x"),
                                text(""),
                                entry(EntryKind::kKeyWait),
                                entry(EntryKind::kRestart),
                                entry(EntryKind::kSkip),
                                end()};
  std::string written = transcriptText(entries);
  EXPECT_EQ(written,
            "# nota\n[imagen rio.pcx]\n[borrar]\nOrilla\n> n\n\\> eco\n\\[tecla]\n\\#1\n\\\\x\n\n"
            "[tecla]\n[reinicio]\n[...]\n");
  std::vector<Entry> back = parseTranscript(written);
  // The end entry has no line in the file, so the list read back is one shorter than the one
  // written.
  ASSERT_EQ(back.size(), entries.size() - 1);
  for (std::size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].kind, entries[i].kind);
    EXPECT_EQ(back[i].text, entries[i].text);
  }
}

// The played session has indices 0 to 6, with the key wait at 4 and the end entry at 6. Indices in
// the expected list count comments and skips too, so the two positions drift apart after a skip.
// When the transcript runs out first, the expected index is its size: four entries against this
// session give 4 and 4.
TEST(TranscriptComparison, FindsTheFirstEntryWhereThePlayerLeavesTheTranscript) {
  const std::vector<Entry> played = {
      entry(EntryKind::kClear),   text("Claro"), input("> e"), text("Bosque "),
      entry(EntryKind::kKeyWait), text("Roble"), end()};
  struct Case {
    const char* name;
    std::vector<Entry> expected;
    bool found;
    std::size_t expectedAt, playedAt;
  } cases[] = {
      {"same, trailing blanks aside",
       {entry(EntryKind::kClear), text("Claro"), input("> e  "), text("Bosque"),
        entry(EntryKind::kKeyWait), text("Roble")},
       false,
       0,
       0},
      {"comments pass",
       {entry(EntryKind::kComment, "#"), entry(EntryKind::kClear), text("Claro"), input("> e"),
        entry(EntryKind::kComment, "#"), text("Bosque"), entry(EntryKind::kKeyWait), text("Roble")},
       false,
       0,
       0},
      {"a line differs",
       {entry(EntryKind::kClear), text("Claro"), input("> e"), text("Bosque oscuro")},
       true,
       3,
       3},
      {"a mark missing",
       {entry(EntryKind::kClear), text("Claro"), input("> e"), text("Bosque"), text("Roble")},
       true,
       4,
       4},
      {"the transcript stops short",
       {entry(EntryKind::kClear), text("Claro"), input("> e"), text("Bosque")},
       true,
       4,
       4},
      {"the transcript goes on",
       {entry(EntryKind::kClear), text("Claro"), input("> e"), text("Bosque"),
        entry(EntryKind::kKeyWait), text("Roble"), text("Hoja")},
       true,
       6,
       6},
      {"a skip over screens",
       {entry(EntryKind::kSkip), input("> e"), text("Bosque"), entry(EntryKind::kKeyWait),
        entry(EntryKind::kSkip)},
       false,
       0,
       0},
      // A line after a skip that never comes stands for the last line the
      // skip passed over: that is what the player printed in its place.
      {"a skip stops at a typed line", {entry(EntryKind::kSkip), text("Bosque")}, true, 1, 1},
      {"a skip to a line that never comes",
       {entry(EntryKind::kClear), entry(EntryKind::kSkip), text("Hoja"), input("> e")},
       true,
       2,
       1},
      {"two skips in a row are one",
       {entry(EntryKind::kSkip), entry(EntryKind::kComment, "#"), entry(EntryKind::kSkip),
        text("Claro"), input("> e"), entry(EntryKind::kSkip), entry(EntryKind::kSkip),
        entry(EntryKind::kKeyWait), text("Roble")},
       false,
       0,
       0},
      {"two changed lines after a skip: the first of the two played in their place",
       {entry(EntryKind::kClear), text("Claro"), input("> e"), entry(EntryKind::kSkip),
        text("Encina"), text("Roble")},
       true,
       4,
       3},
  };
  // In the case of a skip that stops at a typed line, the skip passes indices 0 and 1 and may not
  // cross "> e" at 2. "Bosque" is therefore missing, although it comes at 3, and is reported
  // against "Claro" at 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Difference d = firstDifference(c.expected, played);
    EXPECT_EQ(d.found, c.found);
    // The positions mean something only when a difference was found; the zeros in the matching
    // cases are never compared.
    if (!c.found) continue;
    EXPECT_EQ(d.expected, c.expectedAt);
    EXPECT_EQ(d.played, c.playedAt);
  }
  // A session cut short (the player stopped) never passes.
  std::vector<Entry> stopped(played.begin(), played.end() - 1);
  // The first case matches the whole session in the loop above, so the missing end entry is the
  // only cause here. Both indices lie one past the last entry, 6 and 6, which a report has to
  // handle without reading an entry there.
  Difference d = firstDifference(cases[0].expected, stopped);
  EXPECT_TRUE(d.found);
  EXPECT_EQ(d.expected, cases[0].expected.size());
  EXPECT_EQ(d.played, stopped.size());
}

// The last argument chooses what survives of the old file. With true the skip stays and hides the
// screen it covers; with false it goes, "[borrar]" and "Camino" are written out, and the comment
// that stood after the skip moves down to just before the next typed line.
TEST(TranscriptMerge, TakesThePlayedTextAndKeepsCommentsAndSkips) {
  std::vector<Entry> old = parseTranscript(
      "# cabecera\n"
      "[borrar]\n"
      "Claro\n"
      "# antes de ir al este\n"
      "> e\n"
      "[...]\n"
      "# el final del bosque\n"
      "Bosque\n"
      "Ya no sale\n"
      "> inv\n"
      "Nada\n"
      "# tras inv\n");
  std::vector<Entry> played = {entry(EntryKind::kClear),
                               text("Claro"),
                               input("> e"),
                               entry(EntryKind::kClear),
                               text("Camino"),
                               text("Bosque"),
                               entry(EntryKind::kKeyWait),
                               input("> inv"),
                               text("Tienes"),
                               end()};
  // "Bosque" still matches, so the skip covers what was played before it. "Ya no sale" was not
  // played and goes, the new key wait comes in, and "Nada" gives way to "Tienes" under the same
  // typed line.
  EXPECT_EQ(transcriptText(mergePlayed(old, played, true)),
            "# cabecera\n"
            "[borrar]\n"
            "Claro\n"
            "# antes de ir al este\n"
            "> e\n"
            "[...]\n"
            "# el final del bosque\n"
            "Bosque\n"
            "[tecla]\n"
            "> inv\n"
            "Tienes\n"
            "# tras inv\n");
  // A list of commands: only its comments and typed lines are kept.
  EXPECT_EQ(transcriptText(mergePlayed(old, played, false)),
            "# cabecera\n"
            "[borrar]\n"
            "Claro\n"
            "# antes de ir al este\n"
            "> e\n"
            "[borrar]\n"
            "Camino\n"
            "Bosque\n"
            "[tecla]\n"
            "# el final del bosque\n"
            "> inv\n"
            "Tienes\n"
            "# tras inv\n");
}

// The session is made from the transcript itself, so every skip covers nothing at all. A skip that
// insisted on passing at least one entry, or a second skip that swallowed the line after the
// first, would fail here.
TEST(TranscriptComparison, ASessionThatPrintedExactlyItsLinesFollowsItsSkipsWhereverTheyStand) {
  // The lines the fuzz target found: two skips, then text and bytes that
  // are not UTF-8 (read as CP850).
  std::string cases[] = {
      std::string("[...]\n[...]\ncge[cgcge[cgn\xFF\x00", 22),
      "[...]\n# nota\n[...]\n> n\n[...]\n[...]\n",
      "Claro\n[...]\n[...]\n[...]\n\nBosque\n[tecla]\n[...]\n",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    std::vector<Entry> expected = parseTranscript(bytes);
    std::vector<Entry> played;
    // Skips and comments are never printed by a player, so they are left out of the session.
    for (const Entry& e : expected)
      if (e.kind != EntryKind::kSkip && e.kind != EntryKind::kComment) played.push_back(e);
    played.push_back(end());
    EXPECT_FALSE(firstDifference(expected, played).found);
  }
}

// The first skip covers the cleared screen and "Camino". "Haya" still matches, so the line played
// just before it, "Roble", takes the place of "Encina"; the second skip again hides "Prado" and
// "Roble" and ends at "Fin".
TEST(TranscriptMerge, RewritesTheChangedLinesAfterASkipAndKeepsTheSkip) {
  std::vector<Entry> old = parseTranscript(
      "> e\n"
      "[...]\n"
      "Encina\n"
      "Haya\n"
      "> n\n"
      "[...]\n"
      "Fin\n");
  std::vector<Entry> played = {input("> e"),   entry(EntryKind::kClear),
                               text("Camino"), text("Roble"),
                               text("Haya"),   input("> n"),
                               text("Prado"),  text("Roble"),
                               text("Fin"),    end()};
  std::string merged = transcriptText(mergePlayed(old, played, true));
  EXPECT_EQ(merged,
            "> e\n"
            "[...]\n"
            "Roble\n"
            "Haya\n"
            "> n\n"
            "[...]\n"
            "Fin\n");
  // What a test reports before the update is the line the update writes.
  Difference d = firstDifference(old, played);
  // The indices below are used to reach into both lists, so the test has to stop here if no
  // difference was found.
  ASSERT_TRUE(d.found);
  EXPECT_EQ(old[d.expected].text, "Encina");
  EXPECT_EQ(played[d.played].text, "Roble");
  // An updated transcript must pass against the very session it was updated from.
  EXPECT_FALSE(firstDifference(parseTranscript(merged), played).found);

  // A skip whose covered lines hold the one written after it ends where a
  // test ends it: at the first of them.
  std::vector<Entry> repeated = {input("> e"),  text("Roble"), text("Camino"),
                                 text("Roble"), text("Haya"),  end()};
  // The line that replaces "Encina" is again "Roble", but it is now played twice. A test would end
  // the skip at the first one, so the skip covers nothing and all four lines are written. The old
  // lines from "> n" on go, since this session never reached them.
  std::string again = transcriptText(mergePlayed(old, repeated, true));
  EXPECT_EQ(again, "> e\n[...]\nRoble\nCamino\nRoble\nHaya\n");
  EXPECT_FALSE(firstDifference(parseTranscript(again), repeated).found);
}

}  // namespace
}  // namespace vorn
