// DOS name parsing: a typed name split into its drive and folder parts.
// Pure; the host lookup is in dos_files_posix.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DosName {
  bool empty = true;               // nothing but blanks: names no file
  char drive = 0;                  // 'C', 'D' ... when a drive was given, else 0
  bool rooted = false;             // the path began with `\` or `/`
  std::vector<std::string> parts;  // folder and file names, CP850, as typed
  bool endsWithSeparator = false;  // "c:vorn20\" names a folder
};

// Splits a DOS name: an optional drive letter and colon, then parts
// separated by `\` or `/` (empty parts are dropped).
DosName parseDosName(std::string_view name);

// True when two host names are equal without regard to letter case: ASCII
// letters and the accented Latin letters of UTF-8 names (so "CAÑON" finds
// "cañon").
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// The entry of a folder that `name` finds among `entries` (host names, in
// any order): the one equal to it, else the first in byte order that is
// the same without regard to case (sameNameIgnoringCase); "" when none.
std::string pickEntryIgnoringCase(std::string_view name, const std::vector<std::string>& entries);

// A CP850 name part in the host's file name form: bytes above 127 become
// UTF-8 (the host's file names), the rest stays as it is.
std::string hostNamePart(std::string_view cp850);

}  // namespace platform
