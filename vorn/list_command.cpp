#include "vorn/list_command.h"

#include <string>
#include <vector>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "vorn/output.h"
#include "vorn/vorn.h"

namespace vorn {

namespace {

// The header's six numbers fit in far fewer bytes than this even with
// blanks and line ends between them.
constexpr std::size_t kHeaderBytes = 512;

bool isGame(const std::string& name) {
  std::string start;
  uint64_t size = 0;
  if (!platform::readDosFileStart(name, kHeaderBytes, start, size).ok) return false;
  if (!db::startsLikeGameFile(start)) return false;
  if (size > kListLoadsUpTo) return size <= db::kLargestGameFile;
  db::World world;
  return db::loadWorld(name, world, db::LoadMode::kEditor).ok;
}

}  // namespace

int runList(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {}, 0);
  if (!parsed.ok) return usageError("list", parsed.error);
  std::vector<platform::FolderEntry> entries;
  platform::FileStatus listed = platform::listDosFolder(".", entries);
  if (!listed.ok) {
    printError(listed.reason);
    return 1;
  }
  for (const platform::FolderEntry& e : entries) {
    if (!e.kind.isRegular || e.kind.hidden) continue;
    // The name as a DOS name, in CP850, as the kit's programs take it (a
    // host name in UTF-8 converted, any other taken as it is).
    std::string name;
    if (!platform::hostTextToCp850(e.hostName, &name)) name = e.hostName;
    if (isGame(name)) printLine(name);
  }
  finishOutput();
  return 0;
}

}  // namespace vorn
