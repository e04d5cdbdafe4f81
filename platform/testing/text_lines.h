// Test support: text files as DOS and Linux write them, for the fixtures
// of every folder's tests (game files, 1.x files, titles).
#pragma once

#include <initializer_list>
#include <string>

namespace testing_support {

// The lines, each ended by CR LF (a DOS text file).
std::string crlf(std::initializer_list<std::string> lines);

// `line` `count` times, each ended by CR LF.
std::string repeat(int count, const std::string& line);

// `line` `count` times, each ended by LF alone.
std::string repeatLf(int count, const std::string& line);

}  // namespace testing_support
