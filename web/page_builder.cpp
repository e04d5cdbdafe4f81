#include "web/page_builder.h"

#include <string>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/shell/command_interpreter.h"
#include "platform/text_fill.h"
#include "viewer/command_tail.h"
#include "viewer/display/pcx_format.h"
#include "web/web_messages.h"

namespace web {

namespace {

// The one place the template holds the game (the page reads it as JSON).
constexpr std::string_view kGameSlot =
    "<script id=\"vorn-game\" type=\"application/json\">null</script>";
constexpr std::string_view kGameSlotOpen = "<script id=\"vorn-game\" type=\"application/json\">";

bool hasDrive(std::string_view dosName) { return dosName.size() >= 2 && dosName[1] == ':'; }

bool hasParentPart(const std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// Where the page must hold the host file that `dosName` names, so that
// the same DOS name finds it there. The page's working folder is drive
// C's root: a name on drive C keeps its place under C, a name relative to
// the working folder its place under it, a rooted name its host path.
// "" when the page could not find the file under the same name (a name
// that climbs out of its folder with "..").
std::string pagePathOf(std::string_view dosName, const std::string& hostPath) {
  std::string path = hostPath;
  if (hasDrive(dosName)) {
    std::string base = platform::driveCFolder();
    if (path.compare(0, base.size(), base) != 0) return {};
    path.erase(0, base.size());
    while (!path.empty() && path[0] == '/') path.erase(0, 1);
  }
  while (path.compare(0, 2, "./") == 0) path.erase(0, 2);
  if (path.empty() || path == "." || hasParentPart(path)) return {};
  return path;
}

// Reads the file `dosName` names for the page (at most `limit` bytes, the
// largest file of its kind): false with a reason when it cannot be read
// or placed.
bool pageFileOf(std::string_view dosName, std::size_t limit, PageFile* file, std::string* reason) {
  platform::FileKind kind = platform::lookUpFile(dosName);
  if (!kind.exists || !kind.isRegular) {
    *reason = messages::kNoSuchFile;
    return false;
  }
  platform::HostPath host = platform::resolveDosName(dosName);
  std::string pagePath = host.ok ? pagePathOf(dosName, host.path) : std::string();
  if (pagePath.empty()) {
    *reason = messages::kOutsideFolder;
    return false;
  }
  platform::FileStatus read = platform::readDosFile(dosName, file->bytes, limit);
  if (!read.ok) {
    *reason = read.reason;
    return false;
  }
  file->pagePath = pagePath;
  return true;
}

// The name the viewer gets for a location's picture field: the tail the
// interpreter hands the viewer for it, the name the viewer takes from that.
std::string viewerNameOf(const std::string& picture) {
  std::string tail = platform::programTail(picture);
  const char* argv[] = {"vistal", tail.c_str()};
  return viewer::parseCommandTail(viewer::commandTailFromArguments(tail.empty() ? 1 : 2, argv))
      .pictureName;
}

void appendJsonString(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    // '<' escaped too: nothing in the data may close the page's script.
    if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

}  // namespace

std::string base64(std::string_view bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < bytes.size()) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

GameFiles collectGameFiles(std::string_view gameName) {
  GameFiles game;
  game.gameName.assign(gameName);
  db::World world;
  db::FileResult load = db::loadWorld(gameName, world, db::LoadMode::kPlayer);
  if (load.unfinished) {
    game.error = platform::fillText(messages::kUnfinished, {game.gameName});
    return game;
  }
  if (!load.ok) {
    game.error = load.reason;  // it names the file
    return game;
  }
  PageFile file;
  std::string reason;
  if (!pageFileOf(gameName, db::kLargestGameFile, &file, &reason)) {
    game.error = game.gameName + ": " + reason;
    return game;
  }
  game.files.push_back(file);
  if (pageFileOf(db::titleFileName(game.gameName), platform::kLargestTextFile, &file, &reason)) {
    game.files.push_back(file);
    game.hasTitle = true;
  }
  std::vector<std::string> seen;
  for (int l = 1; l < static_cast<int>(world.locations.size()); ++l) {
    const std::string& picture = world.locations[l].picture;
    if (picture == db::kNoPicture) continue;
    std::string name = viewerNameOf(picture);
    bool known = false;
    for (const std::string& s : seen) known = known || s == name;
    if (known) continue;
    seen.push_back(name);
    if (pageFileOf(name, display::kLargestPictureFile, &file, &reason)) {
      // Two spellings of one file's name: the page holds it once.
      bool carried = false;
      for (const PageFile& f : game.files) carried = carried || f.pagePath == file.pagePath;
      if (carried) continue;
      game.files.push_back(file);
      ++game.pictureCount;
    } else {
      game.missing.push_back({l, name, reason});
    }
  }
  game.ok = true;
  return game;
}

std::string fillTemplate(std::string_view templateText, const GameFiles& game) {
  std::size_t at = templateText.find(kGameSlot);
  if (at == std::string_view::npos) return {};
  std::string json = "{\"name\":";
  appendJsonString(json, platform::toHostText(game.gameName));
  json += ",\"files\":[";
  for (std::size_t i = 0; i < game.files.size(); ++i) {
    if (i > 0) json += ',';
    json += "{\"path\":";
    appendJsonString(json, game.files[i].pagePath);
    json += ",\"data\":\"";
    json += base64(game.files[i].bytes);
    json += "\"}";
  }
  json += "]}";
  std::string page(templateText.substr(0, at));
  page += kGameSlotOpen;
  page += json;
  page += "</script>";
  page += templateText.substr(at + kGameSlot.size());
  return page;
}

}  // namespace web
