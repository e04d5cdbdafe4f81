// The browser host's side of page_events.h: each call is one call to the
// page's `vornHost` (web/page/host.js), the console flushed first so the
// page has every byte written before it hears what comes next.
#include <emscripten.h>

#include <string>

#include "platform/console.h"
#include "platform/page_events.h"

namespace platform::page {

namespace {

EM_JS(void, vornHostLineWanted, (const char* what, const char* detail, int length),
      { vornHost.lineWanted(UTF8ToString(what), UTF8ToString(detail, length)); });

EM_JS(void, vornHostKeyWanted, (const char* what), { vornHost.keyWanted(UTF8ToString(what)); });

EM_JS(void, vornHostPictureShown, (const char* name, int length),
      { vornHost.pictureShown(UTF8ToString(name, length)); });

EM_JS(void, vornHostPictureGone, (), { vornHost.pictureGone(); });

EM_JS(void, vornHostKept, (const char* what), { vornHost.kept(UTF8ToString(what)); });

}  // namespace

void lineWanted(std::string_view what, std::string_view detail) {
  consoleFlush();
  vornHostLineWanted(std::string(what).c_str(), detail.data(), static_cast<int>(detail.size()));
}

void keyWanted(std::string_view what) {
  consoleFlush();
  vornHostKeyWanted(std::string(what).c_str());
}

void pictureShown(std::string_view name) {
  consoleFlush();
  vornHostPictureShown(name.data(), static_cast<int>(name.size()));
}

void pictureGone() {
  consoleFlush();
  vornHostPictureGone();
}

void kept(std::string_view what) {
  consoleFlush();
  vornHostKept(std::string(what).c_str());
}

}  // namespace platform::page
