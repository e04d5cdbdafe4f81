/*
 * Lists the files a game is read from and compares an intended output with such a list by file
 * identity, not by name. A command calls gameReads first, then refuseOutputOverInput before it
 * opens its output.
 */
#include "vorn/own_files.h"

#include "database/game_file.h"
#include "database/world.h"
#include "platform/dos_files.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "web/page_builder.h"

namespace vorn {

namespace {

// "claro.pcx" is relative; "\claro.pcx", "c:claro.pcx" and an empty name are not, so they never
// get the folder prefix.
bool isRelative(std::string_view dosName) {
  bool drive = dosName.size() >= 2 && dosName[1] == ':';
  return !drive && !dosName.empty() && dosName[0] != '\\' && dosName[0] != '/';
}

}  // namespace

std::vector<std::string> gameReads(std::string_view gameName, std::string_view pictureFolder) {
  std::vector<std::string> reads = {std::string(gameName), db::titleFileName(gameName)};
  db::World world;
  if (!db::loadWorld(gameName, world, db::LoadMode::kEditor).ok) {
    reads.pop_back();
    return reads;
  }
  // Locations count from 1. A picture shared by two locations is listed twice, which does no harm
  // to the check.
  for (std::size_t l = 1; l < world.locations.size(); ++l) {
    const std::string& picture = world.locations[l].picture;
    if (picture == db::kNoPicture) continue;
    std::string name = web::viewerPictureName(picture);
    reads.push_back(isRelative(name) ? std::string(pictureFolder) + name : name);
  }
  return reads;
}

bool refuseOutputOverInput(std::string_view output, const std::vector<std::string>& inputs) {
  platform::FileKind written = platform::lookUpFile(output);
  if (!written.exists) return false;
  for (const std::string& input : inputs) {
    platform::FileKind read = platform::lookUpFile(input);
    // Inode numbers are unique only within one device, so both must match.
    if (!read.exists || read.device != written.device || read.inode != written.inode) continue;
    printError(platform::fillText(msg::kOutputIsInput, {std::string(output), input}));
    return true;
  }
  return false;
}

}  // namespace vorn
