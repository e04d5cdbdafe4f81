// The page builder behind `vorn web`: fills the page template (the
// player's module, the terminal and the page's script, built by the
// browser build) with one game's files, so that one HTML file plays it
// offline. The files are found as the player and the viewer would find
// them: the game file under the name typed at AVENTURA:, the title file
// beside it, every picture a location names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// The template's file name, beside the kit's programs and on the
// distribution disk.
constexpr const char* kTemplateName = "vornweb.htm";
// No template is larger (the one the build makes is under half a megabyte).
constexpr std::size_t kLargestTemplate = 16u << 20;
// No page is larger. The browser holds the whole page in memory, then the
// files it unpacks and the module's copy of them, several times the page
// on a phone, and 16 MB take a minute to arrive at 2 Mbit/s; a game's
// files pack to a tenth of that or less (the example's to under 100 KB).
constexpr std::size_t kLargestPage = 16u << 20;

// One file the page carries: where it lies in the page's file system
// (relative to drive C's root, which is the page's working folder) and
// its bytes.
struct PageFile {
  std::string pagePath;  // host bytes, '/' between folders
  std::string bytes;
  std::string shownName;  // CP850: the DOS name it was read by, for the author
  std::string packed;     // the bytes as the page carries them (packedFile)
};

// A file the page does not carry: the location that names it (0 for the
// title), its name (CP850) and why (CP850).
struct MissingPicture {
  int location = 0;
  std::string name;
  std::string reason;
};

// What the game brings to its page.
struct GameFiles {
  bool ok = false;
  std::string error;            // CP850, when !ok: the game cannot be played
  std::string gameName;         // CP850, as typed
  std::vector<PageFile> files;  // game file first, then title, then pictures
  bool hasTitle = false;
  int pictureCount = 0;
  std::vector<MissingPicture> missing;  // pictures that do not exist
  std::vector<MissingPicture> leftOut;  // files there that the page must not carry
};

// Collects the files of the game `gameName` (a DOS name, as typed at
// AVENTURA:, perhaps with its folder): the game file, which the player
// must accept (finished), its title file when there is one, and each
// distinct picture a location names. The page plays the game as a player
// working in the game's folder who types its last name (`gameName` holds
// that), so names without a drive are found from that folder. Only files
// that may be published are carried: a regular file whose real path
// (links resolved) lies inside the game's folder, and for a picture one
// the viewer shows, decoded as the viewer decodes it. A picture that does
// not exist is listed in `missing`; any other file named but not carried
// in `leftOut`; the page shows the viewer's box for such a picture, as
// the terminal does for a missing one.
GameFiles collectGameFiles(std::string_view gameName);

// The name the viewer gets for a location's picture field: the tail the
// interpreter hands the viewer for the player's "vistal " line, the name
// the viewer takes from that.
std::string viewerPictureName(const std::string& picture);

// The folder part of a game's name as typed ("c:\juegos\" of
// "c:\juegos\bosque", "" of "bosque"): where the page finds the names
// without a drive that the game holds.
std::string gameFolderOf(std::string_view gameName);

// The page: `templateText` with the game's files put in (their packed
// form). An empty result when the template has no place for them (not a
// page template).
std::string fillTemplate(std::string_view templateText, const GameFiles& game);

// `bytes` as the page carries a file: one gzip stream, which the page
// unpacks with the browser's own DecompressionStream, in base64.
std::string packedFile(std::string_view bytes);

// `bytes` as one gzip stream (best compression).
std::string gzip(std::string_view bytes);

// The base64 form of `bytes`.
std::string base64(std::string_view bytes);

}  // namespace web
