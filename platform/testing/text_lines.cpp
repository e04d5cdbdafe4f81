/*
 * Builds fixture text by putting a line end after every line, the last included; an empty list or
 * a count of 0 or less gives an empty string.
 */
#include "platform/testing/text_lines.h"

namespace testing_support {

std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string repeat(int count, const std::string& line) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + "\r\n";
  return out;
}

std::string repeatLf(int count, const std::string& line) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + "\n";
  return out;
}

}  // namespace testing_support
