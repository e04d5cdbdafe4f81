// The browser page as host: the console is the page's terminal (UTF-8, a
// terminal in raw mode as far as the console's rules go), waits give the
// page its turn through Asyncify, and the end of the program is told to
// the page. The page's side is the object `vornHost` (web/page/host.js).
#include <emscripten.h>

#include "platform/host.h"
#include "platform/platform_internal.h"

namespace {

// True when the page asks the program to give way before it goes on (a
// long stretch of output, such as a large title, keeps the page's other
// work waiting otherwise).
EM_JS(int, vornHostWrite, (int fd, const char* bytes, int length),
      { return vornHost.write(fd, HEAPU8.slice(bytes, bytes + length)) ? 1 : 0; });

// Lets the page run its queued work (input, drawing), then goes on.
EM_ASYNC_JS(void, vornHostGiveWay, (), { await vornHost.giveWay(); });

EM_JS(void, vornHostEnded, (int status), { vornHost.ended(status); });

EM_ASYNC_JS(void, vornHostSleep, (int milliseconds), { await vornHost.sleep(milliseconds); });

EM_ASYNC_JS(void, vornHostSuspend, (), { await new Promise(function(){}); });

}  // namespace

namespace platform::host {

std::string initLocale() { return "UTF-8"; }

std::string localeCharset() { return "UTF-8"; }

// Standard input, output and error are all the page's terminal, which
// takes CR LF as a terminal in raw output mode does.
bool isTerminal(int fd) { return fd >= 0 && fd <= 2; }

OutputTerminal outputTerminal() { return {isTerminal(1), false, false}; }

bool terminalAddsCr(int) { return false; }

bool writeAll(int fd, std::string_view bytes, int*) {
  if (!bytes.empty() && vornHostWrite(fd, bytes.data(), static_cast<int>(bytes.size())) != 0)
    vornHostGiveWay();
  return true;
}

// The page's terminal shows UTF-8 only, so UTF-8 is the one set there is.
bool convertFromUtf8(const std::string& charset, std::string_view utf8, std::string* out) {
  if (!platform::isUtf8Charset(charset)) return false;
  out->assign(utf8);
  return true;
}

bool convertToUtf8(const std::string& charset, std::string_view text, std::string* out) {
  return convertFromUtf8(charset, text, out);
}

void pauseFor(int milliseconds) { vornHostSleep(milliseconds); }

void endProgramAtOnce(int status) { endProgram(status); }

void endProgram(int status) {
  vornHostEnded(status);
  // A page has no process to end: the program stays suspended until the
  // page is left or loaded again.
  for (;;) vornHostSuspend();
}

}  // namespace platform::host
