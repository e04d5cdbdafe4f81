// The files a vorn command reads, and the one rule every command that
// writes follows: it never writes onto a file it reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The files playing the game `gameName` reads: the game file, its title
// file and each picture its locations name, by the name the viewer gets;
// a picture name without a drive is taken from `pictureFolder` (a DOS
// folder prefix such as "c:\juegos\"; "" for the working folder, where
// the player finds them). Only the game file when it is not a world.
std::vector<std::string> gameReads(std::string_view gameName, std::string_view pictureFolder);

// Whether `output` is the same file (device and inode, links followed) as
// one of `inputs`; if so, says so in one line naming both, and the command
// must end without reading or writing anything more (exit status 2). A
// name that does not exist yet is no input.
bool refuseOutputOverInput(std::string_view output, const std::vector<std::string>& inputs);

}  // namespace vorn
