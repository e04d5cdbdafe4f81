// The few host name services the command interpreter needs beyond
// platform/dos_files.h: showing a host name as CP850 and cutting host paths
// (a program's entry is found by platform/host_file.h's findHostEntry).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::shell {

// A host file name (UTF-8) as CP850 for matching and display; a character
// without a CP850 form, or a byte that is not UTF-8, becomes `missing`.
std::string hostNameToCp850(std::string_view hostName, char missing);

// A CP850 name as the host spells it (bytes above 127 as UTF-8), as
// platform/dos_files.h makes new names.
std::string cp850NameToHost(std::string_view cp850);

// The last part of a host path ("/a/b" gives "b").
std::string lastPathPart(const std::string& path);

// The folder part of a host path ("/a/b" gives "/a", "b" gives ".").
std::string folderOfPath(const std::string& path);

}  // namespace platform::shell
