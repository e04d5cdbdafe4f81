/*
 * Converts a 1.x game to 2.0 and takes its title file along. The old game is parsed whole into a
 * world in memory before anything is written, which is why the new name may equal the old one. The
 * helpers hand their failures back as a result or a reason, an empty reason meaning no objection,
 * and runConverter alone turns them into the error stop.
 */
#include "converter/converter.h"

#include "converter/messages.h"
#include "lineinput/line_input.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/error_stop.h"
#include "platform/keyboard.h"
#include "platform/text_fill.h"

namespace cnv {
namespace {

// Inode numbers are unique only within one device, so both must match. A missing file equals
// nothing, not even another missing one.
bool sameFile(const platform::FileKind& a, const platform::FileKind& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

}  // namespace

OldReadResult readOldWorld(std::string_view oldGameName, db::World& out) {
  std::string bytes;
  platform::FileStatus read = platform::readDosFile(oldGameName, bytes, kLargestOldGameFile);
  if (!read.ok) return {false, platform::fillText(msg::kCannotOpen, {read.reason})};
  return parseOldWorld(bytes, out);
}

db::FileResult writeNewWorld(std::string_view newGameName, const db::World& world) {
  return db::saveWorld(newGameName, world);
}

std::string refuseNewName(std::string_view oldGameName, std::string_view newGameName) {
  platform::FileKind newGame = platform::lookUpFile(newGameName);
  platform::FileKind oldTitle = platform::lookUpFile(db::titleFileName(oldGameName));
  if (sameFile(newGame, oldTitle)) return msg::kNewIsOldTitle;
  platform::FileKind newTitle = platform::lookUpFile(db::titleFileName(newGameName));
  platform::FileKind oldGame = platform::lookUpFile(oldGameName);
  if (sameFile(newTitle, oldGame)) return msg::kNewTitleIsOldGame;
  return {};
}

std::string copyTitleFile(std::string_view oldGameName, std::string_view newGameName) {
  std::string from = db::titleFileName(oldGameName);
  std::string to = db::titleFileName(newGameName);
  platform::FileKind source = platform::lookUpFile(from);
  if (!source.isRegular) return {};
  // With the same name for both games the two titles are one file, and there is nothing to do.
  if (sameFile(source, platform::lookUpFile(to))) return {};
  platform::FileStatus copied = platform::copyDosFile(from, to);
  return copied.ok ? std::string() : copied.reason;
}

void runConverter() {
  platform::clearScreen();
  platform::putLine(msg::kBanner);
  // Input that ends at a prompt converts nothing.
  platform::setEndOfInputStatus(1);
  std::string oldGameName = lineinput::askText(msg::kAskOldName);
  std::string newGameName = lineinput::askText(msg::kAskNewName);
  platform::setEndOfInputStatus(0);

  db::World world;
  OldReadResult read = readOldWorld(oldGameName, world);
  // The error stop does not return, so the steps below can rely on a complete world.
  if (!read.ok) platform::errorStop(platform::fillText(msg::kOldFile, {oldGameName, read.reason}));

  // Must come before the write, which could otherwise replace the old title before it is copied.
  std::string refused = refuseNewName(oldGameName, newGameName);
  if (!refused.empty())
    platform::errorStop(platform::fillText(msg::kNewFileNamed, {newGameName, refused}));

  db::FileResult written = writeNewWorld(newGameName, world);
  if (!written.ok) platform::errorStop(platform::fillText(msg::kNewFile, {written.reason}));

  // Last, so a failure here leaves the finished 2.0 game on disk.
  std::string titleFailure = copyTitleFile(oldGameName, newGameName);
  if (!titleFailure.empty())
    platform::errorStop(platform::fillText(
        msg::kTitleNotCopied,
        {db::titleFileName(oldGameName), db::titleFileName(newGameName), titleFailure}));
  platform::putLine(msg::kDone);
}

}  // namespace cnv
