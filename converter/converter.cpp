#include "converter/converter.h"

#include "converter/messages.h"
#include "lineinput/line_input.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/error_stop.h"
#include "platform/shell/command_interpreter.h"

namespace cnv {
namespace {

constexpr const char* kTitleEnding = ".tlt";

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

OldReadResult readOldWorld(std::string_view oldGameName, db::World& out) {
  std::string bytes;
  platform::FileStatus read = platform::readWholeFile(oldGameName, bytes);
  if (!read.ok) return {false, msg::kCannotOpen + read.reason};
  return parseOldWorld(bytes, out);
}

db::FileResult writeNewWorld(std::string_view newGameName, const db::World& world) {
  return db::saveWorld(newGameName, world);
}

std::string titleCopyLine(std::string_view oldGameName, std::string_view newGameName) {
  return "copy " + std::string(oldGameName) + kTitleEnding + " " + std::string(newGameName) + kTitleEnding +
         " >nul";
}

bool plainCommandName(std::string_view name) {
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= ' ' || c == '>' || c == '<' || c == '|' || c == '*' || c == '?' || c == ',' || c == ';' ||
        c == '=' || c == '"' || c == '+')
      return false;
  }
  return true;
}

void copyTitleFile(std::string_view oldGameName, std::string_view newGameName) {
  if (plainCommandName(oldGameName) && plainCommandName(newGameName)) {
    platform::runCommandLine(titleCopyLine(oldGameName, newGameName));
    return;
  }
  // A name the command line would split or widen: copy the file here, with
  // the same quiet outcome as the command.
  std::string from = std::string(oldGameName) + kTitleEnding;
  std::string to = std::string(newGameName) + kTitleEnding;
  platform::HostPath source = platform::resolveDosName(from);
  platform::HostPath target = platform::resolveDosName(to);
  if (!source.ok || !target.ok || source.path == target.path) return;
  std::string bytes;
  if (!platform::readWholeFile(from, bytes).ok) return;
  platform::saveFileAtomically(to, bytes);
}

void runConverter() {
  platform::clearScreen();
  platform::putLine(msg::kBanner);
  std::string oldGameName = lineinput::askText(msg::kAskOldName);
  std::string newGameName = lineinput::askText(msg::kAskNewName);

  db::World world;
  OldReadResult read = readOldWorld(oldGameName, world);
  if (!read.ok) platform::errorStop(msg::kOldFile + quoted(oldGameName) + ": " + read.reason);

  db::FileResult written = writeNewWorld(newGameName, world);
  if (!written.ok) platform::errorStop(msg::kNewFile + written.reason);

  copyTitleFile(oldGameName, newGameName);
  platform::putLine(msg::kDone);
}

}  // namespace cnv
