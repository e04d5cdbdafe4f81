#include "web/page_builder.h"

#include <zlib.h>

#include <string>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/host_file.h"
#include "platform/pc/virtual_pc.h"
#include "platform/shell/command_interpreter.h"
#include "platform/text_fill.h"
#include "viewer/command_tail.h"
#include "viewer/display/pcx_format.h"
#include "viewer/viewer.h"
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

// A name without a drive that does not start at a root: the player finds
// it from its working folder.
bool isRelative(std::string_view dosName) {
  return !hasDrive(dosName) && !dosName.empty() && dosName[0] != '\\' && dosName[0] != '/';
}

// The folder a game was named in: its DOS form as typed ("", "c:",
// "c:\vtest\", "/abs/path/"), the host path it stands for and where it
// really lies (links resolved). The page plays the game as a player who
// works in that folder and types the game's last name.
struct GameFolder {
  std::string dos;
  std::string host;
  std::string real;
};

// Splits the typed name into its folder and its last name.
void splitGameName(std::string_view gameName, std::string* folder, std::string* last) {
  std::size_t cut = gameName.find_last_of("\\/");
  if (cut == std::string_view::npos && hasDrive(gameName)) cut = 1;
  std::size_t from = cut == std::string_view::npos ? 0 : cut + 1;
  folder->assign(gameName.substr(0, from));
  last->assign(gameName.substr(from));
}

bool startsWithFolder(const std::string& path, const std::string& folder) {
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// Where the page must hold the host file that `dosName` names, so that
// the same DOS name finds it there. The page's working folder is drive
// C's root, which stands for the game's folder: a name relative to the
// game's folder keeps its place under it, a name on drive C its place
// under C, a rooted name its host path. "" when the page could not find
// the file under the same name (a name that climbs out of its folder with
// "..").
std::string pagePathOf(std::string_view dosName, const GameFolder& folder) {
  bool relative = isRelative(dosName);
  platform::HostPath host =
      platform::resolveDosName(relative ? folder.dos + std::string(dosName) : std::string(dosName));
  if (!host.ok) return {};
  std::string path = host.path;
  std::string base;
  if (relative && !folder.dos.empty()) {
    base = folder.host;
  } else if (hasDrive(dosName)) {
    base = platform::driveCFolder();
  }
  if (!base.empty()) {
    if (!startsWithFolder(path, base)) return {};
    path.erase(0, base == "/" ? 1 : base.size() + 1);
  }
  while (path.compare(0, 2, "./") == 0) path.erase(0, 2);
  if (path.empty() || path == "." || hasParentPart(path)) return {};
  return path;
}

// Reads the file `dosName` names for the page (at most `limit` bytes, the
// largest file of its kind) when it may be published: a regular file that
// really lies (links resolved) inside the game's folder and that the page
// finds under the same name. False with a reason otherwise.
bool pageFileOf(std::string_view dosName, const GameFolder& folder, std::size_t limit,
                PageFile* file, std::string* reason) {
  std::string found =
      isRelative(dosName) ? folder.dos + std::string(dosName) : std::string(dosName);
  platform::FileKind kind = platform::lookUpFile(found);
  if (!kind.exists) {
    *reason = messages::kNoSuchFile;
    return false;
  }
  if (!kind.isRegular) {
    *reason = messages::kNotAFile;
    return false;
  }
  platform::HostPath host = platform::resolveDosName(found);
  std::string real;
  if (!host.ok || !platform::realHostPath(host.path, &real) ||
      !startsWithFolder(real, folder.real)) {
    *reason = messages::kOutsideGameFolder;
    return false;
  }
  std::string pagePath = pagePathOf(dosName, folder);
  if (pagePath.empty()) {
    *reason = messages::kOutsideFolder;
    return false;
  }
  // The file where it really lies, so that what was looked at is what is
  // read.
  int error = 0;
  platform::HostRead read = platform::readHostFile(real, file->bytes, limit, &error);
  if (read != platform::HostRead::kOk) {
    if (read == platform::HostRead::kFailed)
      *reason = platform::fileError(error, false).reason;
    else
      *reason = read == platform::HostRead::kTooLarge ? messages::kTooLarge : messages::kNotAFile;
    return false;
  }
  file->pagePath = pagePath;
  file->shownName = found;
  file->packed = packedFile(file->bytes);
  return true;
}

// Whether the viewer shows the picture, as the page's player will call
// it: "" when it does, else what its box will say.
std::string viewerRefusal(const std::string& bytes) {
  platform::VirtualPc pc(platform::terminalMachineConfig(25));
  viewer::PictureOutcome outcome = viewer::pictureOutcomeOn(pc, bytes);
  if (outcome.step == viewer::ShowStep::kShown) return {};
  const viewer::messages::Message& box = viewer::pictureOutcomeMessage(outcome.step);
  std::string said = box.lines[0];
  if (box.lines[1]) said += std::string(" ") + box.lines[1];
  return platform::fillText(messages::kViewerRefuses, {said});
}

}  // namespace

std::string gameFolderOf(std::string_view gameName) {
  std::string folder, last;
  splitGameName(gameName, &folder, &last);
  return folder;
}

std::string viewerPictureName(const std::string& picture) {
  std::string tail = platform::programTail(picture);
  const char* argv[] = {"vistal", tail.c_str()};
  return viewer::parseCommandTail(viewer::commandTailFromArguments(tail.empty() ? 1 : 2, argv))
      .pictureName;
}

namespace {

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

std::string gzip(std::string_view bytes) {
  z_stream stream{};
  // 15 window bits, and 16 more for the gzip header and trailer.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // The bound holds the whole stream, so one call finishes it.
  int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END ? out : std::string();
}

std::string packedFile(std::string_view bytes) { return base64(gzip(bytes)); }

GameFiles collectGameFiles(std::string_view gameName) {
  GameFiles game;
  GameFolder folder;
  std::string last;
  splitGameName(gameName, &folder.dos, &last);
  // The page asks for the game by its last name, as a player in its folder
  // types it: nothing of the author's folders goes into the page.
  game.gameName = last;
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
  platform::HostPath host = platform::resolveDosName(folder.dos.empty() ? "." : folder.dos);
  if (!host.ok || !platform::realHostPath(host.path, &folder.real)) {
    game.error = platform::fillText(messages::kFileReason, {gameName, messages::kNoSuchFile});
    return game;
  }
  folder.host = host.path;
  PageFile file;
  std::string reason;
  if (!pageFileOf(last, folder, db::kLargestGameFile, &file, &reason)) {
    game.error = platform::fillText(messages::kFileReason, {gameName, reason});
    return game;
  }
  game.files.push_back(file);
  std::string title = db::titleFileName(last);
  if (pageFileOf(title, folder, platform::kLargestTextFile, &file, &reason)) {
    game.files.push_back(file);
    game.hasTitle = true;
  } else if (reason != messages::kNoSuchFile) {
    game.leftOut.push_back({0, folder.dos + title, reason});
  }
  std::vector<std::string> seen;
  for (int l = 1; l < static_cast<int>(world.locations.size()); ++l) {
    const std::string& picture = world.locations[l].picture;
    if (picture == db::kNoPicture) continue;
    std::string name = viewerPictureName(picture);
    bool known = false;
    for (const std::string& s : seen) known = known || s == name;
    if (known) continue;
    seen.push_back(name);
    if (!pageFileOf(name, folder, display::kLargestPictureFile, &file, &reason)) {
      (reason == messages::kNoSuchFile ? game.missing : game.leftOut).push_back({l, name, reason});
      continue;
    }
    std::string refusal = viewerRefusal(file.bytes);
    if (!refusal.empty()) {
      game.leftOut.push_back({l, name, refusal});
      continue;
    }
    // Two spellings of one file's name: the page holds it once; two files
    // the page would hold in one place cannot both be there.
    const PageFile* there = nullptr;
    for (const PageFile& f : game.files)
      if (f.pagePath == file.pagePath) there = &f;
    if (there != nullptr) {
      if (there->bytes != file.bytes) game.leftOut.push_back({l, name, messages::kPlaceTaken});
      continue;
    }
    game.files.push_back(file);
    ++game.pictureCount;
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
    json += game.files[i].packed;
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
