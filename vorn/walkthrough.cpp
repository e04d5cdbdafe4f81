#include "vorn/walkthrough.h"

#include <algorithm>
#include <string>
#include <vector>

#include "database/game_file.h"
#include "platform/console.h"
#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "platform/error_stop.h"
#include "platform/text_fill.h"
#include "vorn/coverage.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/own_files.h"
#include "vorn/playback.h"
#include "vorn/transcript.h"
#include "vorn/vorn.h"

namespace vorn {

namespace {

constexpr std::string_view kCommandName = "test";
constexpr int kContextBefore = 3;
constexpr int kContextAfter = 3;

enum class Job { kTest, kRecord, kUpdate };

// What the exit hook needs when the player stops the program in the middle
// of a transcript (an error stop, or the break key while recording).
struct Current {
  Job job = Job::kTest;
  std::string file;  // CP850
  const std::vector<Entry>* expected = nullptr;
  bool fromKeyboard = false;
};

Current current;

std::string playedLine(const std::vector<Entry>& played, std::size_t at) {
  if (at >= played.size()) return msg::kPlayerStopped;
  const Entry& e = played[at];
  if (e.kind == EntryKind::kEnd)
    return e.text == "[tecla]" ? msg::kPlayerAsksKey : msg::kPlayerAsksLine;
  return transcriptTextToCp850(entryLine(e));
}

std::string numbered(int line, std::string_view sign, std::string_view text) {
  std::string number = line > 0 ? std::to_string(line) : "";
  std::string out = "  " + std::string(sign);
  out.append(std::max<std::size_t>(1, 6 - number.size()), ' ');
  out += number + "  " + std::string(text);
  return out;
}

// The report of a transcript that the session left: where, what was
// expected, what the player printed, and a few lines around it.
void reportDifference(const std::string& file, const std::vector<Entry>& expected,
                      const std::vector<Entry>& played, const Difference& d) {
  int line = d.expected < expected.size() ? expected[d.expected].line
                                          : (expected.empty() ? 1 : expected.back().line + 1);
  std::string wanted = d.expected < expected.size()
                           ? transcriptTextToCp850(entryLine(expected[d.expected]))
                           : std::string(msg::kTranscriptEnd);
  printLine(platform::fillText(msg::kTestDiffers, {file, line}));
  printLine(platform::fillText(msg::kExpected, {wanted}));
  printLine(platform::fillText(msg::kPlayed, {playedLine(played, d.played)}));
  std::size_t from = d.expected >= kContextBefore ? d.expected - kContextBefore : 0;
  for (std::size_t i = from; i < d.expected && i < expected.size(); ++i)
    printLine(numbered(expected[i].line, " ", transcriptTextToCp850(entryLine(expected[i]))));
  printLine(numbered(d.expected < expected.size() ? line : 0, "-", wanted));
  for (std::size_t k = 0; k < kContextAfter; ++k) {
    std::size_t at = d.played + k;
    if (at > played.size()) break;
    printLine(numbered(0, "+", playedLine(played, at)));
    if (at == played.size() || played[at].kind == EntryKind::kEnd) break;
  }
}

// Reads a transcript; false (reported) when it cannot be read.
bool readTranscript(const std::string& file, std::string& bytes) {
  platform::FileStatus status = platform::readDosFile(file, bytes, kLargestTranscript);
  if (status.ok) return true;
  printError(platform::fillText(msg::kCannotRead, {file, status.reason}));
  return false;
}

// The typed lines of a transcript as the keyboard gives them (CP850).
std::vector<std::string> typedOrders(const std::vector<Entry>& entries) {
  std::vector<std::string> orders;
  for (const Entry& e : entries)
    if (e.kind == EntryKind::kInput) orders.push_back(transcriptTextToCp850(typedText(e)));
  return orders;
}

int countInputs(const std::vector<Entry>& entries) {
  return static_cast<int>(std::count_if(
      entries.begin(), entries.end(), [](const Entry& e) { return e.kind == EntryKind::kInput; }));
}

// A line typed at the keyboard written in the usual form, "> " and the
// line (the player skips leading blanks, so the blank changes nothing).
void usualInputForm(std::vector<Entry>& entries) {
  for (Entry& e : entries)
    if (e.kind == EntryKind::kInput && e.text.size() > 1 && e.text[1] != ' ') e.text.insert(1, " ");
}

bool saveRecording(const std::string& file, std::vector<Entry> played) {
  usualInputForm(played);
  if (!writeTranscript(file, transcriptText(played))) return false;
  int count = countInputs(played);
  printLine(platform::fillText(msg::kRecorded,
                               {file, count, count == 1 ? msg::kCommandWord : msg::kCommandsWord}));
  return true;
}

// At an exit in the middle of a session: the transcript's report up to
// where the player stopped, or the recording so far.
void onExitDuringSession(const std::vector<Entry>& played) {
  if (current.job == Job::kRecord && current.fromKeyboard) {
    // The break key came at the prompt or in a line being typed.
    platform::newLine();
    // A recording written is the work done: the program ends with 0, and
    // with 1 when it could not be written.
    platform::replaceExitStatus(saveRecording(current.file, played) ? 0 : 1);
    return;
  }
  if (current.job == Job::kTest && current.expected != nullptr) {
    Difference d = firstDifference(*current.expected, played);
    if (d.found) reportDifference(current.file, *current.expected, played, d);
  }
  printLine(platform::fillText(msg::kStoppedInTranscript, {current.file}));
  platform::consoleFlush();
}

bool testOne(const std::string& name, const std::string& file) {
  std::string bytes;
  if (!readTranscript(file, bytes)) return false;
  std::vector<Entry> expected = parseTranscript(bytes);
  current.expected = &expected;
  std::vector<Entry> played = playSession(name, expected, PlayMode::kFollow, onExitDuringSession);
  current.expected = nullptr;
  Difference d = firstDifference(expected, played);
  if (d.found) {
    reportDifference(file, expected, played, d);
    return false;
  }
  printLine(platform::fillText(msg::kTestOk, {file}));
  return true;
}

bool updateOne(const std::string& name, const std::string& file) {
  std::string bytes;
  if (!readTranscript(file, bytes)) return false;
  std::vector<Entry> old = parseTranscript(bytes);
  std::vector<Entry> played = playSession(name, old, PlayMode::kAnswerKeys, onExitDuringSession);
  std::string text = transcriptText(mergePlayed(old, played, true));
  // A file that says the same (in another line end or character set) is
  // left as the author wrote it.
  if (text == bytes || text == transcriptText(old)) {
    printLine(platform::fillText(msg::kUnchanged, {file}));
    return true;
  }
  if (!writeTranscript(file, text)) return false;
  printLine(platform::fillText(msg::kUpdated, {file}));
  return true;
}

// The recording's file is written (as it is now, or empty when new) before
// anything is played, so that a name that cannot be written is known before
// the author plays a whole game into it.
bool recordOne(const std::string& name, const std::string& file) {
  if (!platform::lookUpFile(file).exists) {
    if (!writeTranscript(file, "")) return false;
    current.fromKeyboard = true;
    std::vector<Entry> played = playSession(name, {}, PlayMode::kKeyboard, onExitDuringSession);
    current.fromKeyboard = false;
    return saveRecording(file, played);
  }
  std::string bytes;
  if (!readTranscript(file, bytes)) return false;
  if (!writeTranscript(file, bytes)) return false;
  std::vector<Entry> commands = parseTranscript(bytes);
  std::vector<Entry> played =
      playSession(name, commands, PlayMode::kAnswerKeys, onExitDuringSession);
  return saveRecording(file, mergePlayed(commands, played, false));
}

// The player's own load, so that a game it would refuse or could not read
// is reported once, before any transcript is played.
bool playable(const std::string& name) {
  db::World world;
  db::FileResult result = db::loadWorld(name, world, db::LoadMode::kPlayer);
  if (result.ok) return true;
  if (result.unfinished)
    printError(platform::fillText(msg::kCannotPlayUnfinished, {name}));
  else
    printError(result.reason);
  return false;
}

}  // namespace

bool writeTranscript(const std::string& file, const std::string& text) {
  if (text.size() > kLargestTranscript) {
    printError(platform::fillText(
        msg::kCannotWrite,
        {file, platform::fillText(msg::kTranscriptTooLarge, {kLargestTranscript >> 20})}));
    return false;
  }
  platform::FileStatus status = platform::saveFileAtomically(file, text);
  if (status.ok) return true;
  printError(platform::fillText(msg::kCannotWrite, {file, status.reason}));
  return false;
}

std::string recordedTranscript(std::string_view gameName, const std::vector<std::string>& orders) {
  std::vector<Entry> commands;
  for (const std::string& order : orders) {
    Entry e;
    e.kind = EntryKind::kInput;
    e.text = ">";
    for (char c : order)
      platform::appendUtf8(platform::cp850ToUnicode(static_cast<unsigned char>(c)), e.text);
    commands.push_back(std::move(e));
  }
  std::vector<Entry> played = playSession(gameName, commands, PlayMode::kAnswerKeys, nullptr);
  std::vector<Entry> recorded = mergePlayed(commands, played, false);
  usualInputForm(recorded);
  return transcriptText(recorded);
}

int runTest(const Args& args) {
  ParsedArgs parsed =
      parseArgs(args, {{"--grabar", false}, {"--actualizar", false}, {"--cobertura", false}});
  if (!parsed.ok) return usageError(kCommandName, parsed.error);
  bool record = parsed.has("--grabar"), update = parsed.has("--actualizar");
  bool coverage = parsed.has("--cobertura");
  if (int{record} + int{update} + int{coverage} > 1)
    return usageError(kCommandName, msg::kRecordAndUpdate);
  if (parsed.positional.size() < 2) return usageError(kCommandName, msg::kMissingArguments);
  if (record && parsed.positional.size() > 2) return usageError(kCommandName, msg::kRecordOneFile);
  const std::string& name = parsed.positional[0];
  if (record || update) {
    // The transcripts it writes are the files it reads for them; the
    // game's own files never are (a missing ".sol" writes onto the game).
    std::vector<std::string> reads = gameReads(name, "");
    for (std::size_t i = 1; i < parsed.positional.size(); ++i)
      if (refuseOutputOverInput(parsed.positional[i], reads)) return 2;
  }
  if (!playable(name)) return kUnusableInput;
  current = Current{};
  current.job = record ? Job::kRecord : (update ? Job::kUpdate : Job::kTest);
  bool allOk = true;
  for (std::size_t i = 1; i < parsed.positional.size(); ++i) {
    const std::string& file = parsed.positional[i];
    current.file = file;
    bool ok =
        record ? recordOne(name, file) : (update ? updateOne(name, file) : testOne(name, file));
    allOk = allOk && ok;
  }
  if (coverage) {
    // Each transcript's typed lines played again with the player's turn,
    // looked at between orders; one that differs still reached what it did.
    db::World world;
    db::loadWorld(name, world, db::LoadMode::kPlayer);
    startCoverage(world);
    for (std::size_t i = 1; i < parsed.positional.size(); ++i) {
      std::string bytes;
      if (platform::readDosFile(parsed.positional[i], bytes, kLargestTranscript).ok)
        coverOrders(typedOrders(parseTranscript(bytes)));
    }
    for (const std::string& line : coverageReport()) printLine(line);
  }
  finishOutput();
  return allOk ? 0 : 1;
}

}  // namespace vorn
