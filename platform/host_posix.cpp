// The host side of the console: locale, character set conversion with
// iconv, terminal test and writing to a file descriptor.
#include <errno.h>
#include <iconv.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/host_file.h"
#include "platform/platform_internal.h"

namespace platform::host {

namespace {
// Answers the console's questions about its surroundings and converts text between character sets.
// initLocale stores the set that localeCharset returns; until then it is UTF-8. The terminal
// checks keep nothing and ask the system on each call. Both conversions share one helper, which
// succeeds only when the whole text converts without substitutions.
std::string cachedCharset = "UTF-8";
}

std::string initLocale() {
  // A locale the C library does not know leaves the C locale in force.
  std::setlocale(LC_ALL, "");
  // A null locale only asks for the name in force and changes nothing.
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (ctype == nullptr || std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)
    cachedCharset = "UTF-8";
  else
    cachedCharset = nl_langinfo(CODESET);
  return cachedCharset;
}

std::string localeCharset() { return cachedCharset; }

bool isTerminal(int fd) { return isatty(fd) == 1; }

OutputTerminal outputTerminal() {
  OutputTerminal out;
  out.terminal = isTerminal(1);
  const char* term = std::getenv("TERM");
  out.dumb = term != nullptr && std::string_view(term) == "dumb";
  const char* noColour = std::getenv("NO_COLOR");
  // NO_COLOR set to an empty string counts as not set.
  out.noColour = noColour != nullptr && *noColour != '\0';
  return out;
}

// ONLCR has an effect only while OPOST is on, so both are needed; a descriptor that is no terminal
// gives false.
bool terminalAddsCr(int fd) {
  termios mode{};
  return tcgetattr(fd, &mode) == 0 && (mode.c_oflag & OPOST) && (mode.c_oflag & ONLCR);
}

bool ownsTerminalLine() { return getpgrp() == getpid(); }

bool writeAll(int fd, std::string_view bytes, int* error) {
  return writeHostBytes(fd, bytes, error);
}

namespace {

// Converts in pieces of up to 64 output bytes; a full chunk (E2BIG) just means another round, so
// 100 ASCII letters take two, 64 and then 36. Invalid or cut-off input fails, and *out is then
// left as it was.
bool convert(const std::string& to, const std::string& from, std::string_view text,
             std::string* out) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string result;
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  bool ok = true;
  char chunk[64];
  while (inLeft > 0 && ok) {
    char* o = chunk;
    std::size_t oLeft = sizeof chunk;
    std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    result.append(chunk, static_cast<std::size_t>(o - chunk));
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) ok = false;
    // A reversible conversion only: iconv counts characters it replaced.
    if (r != static_cast<std::size_t>(-1) && r > 0) ok = false;
  }
  if (ok) {
    char* o = chunk;
    std::size_t oLeft = sizeof chunk;
    // A null input makes iconv write the bytes that return a stateful set to its initial state;
    // without them such text could end shifted.
    iconv(cd, nullptr, nullptr, &o, &oLeft);
    result.append(chunk, static_cast<std::size_t>(o - chunk));
  }
  iconv_close(cd);
  if (ok) *out = result;
  return ok;
}

}  // namespace

bool convertFromUtf8(const std::string& charset, std::string_view utf8, std::string* out) {
  return convert(charset, "UTF-8", utf8, out);
}

bool convertToUtf8(const std::string& charset, std::string_view text, std::string* out) {
  return convert("UTF-8", charset, text, out);
}

}  // namespace platform::host
