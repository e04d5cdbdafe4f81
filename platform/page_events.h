// What the browser host tells its page of a program's state: what it
// waits for (the page's hints and its key or line handling) and the
// picture on the screen. A program's front end calls these as it goes, so
// the page never has to recognise a wait by the text on the screen. A
// clear screen reaches the page in the terminal's bytes (its transcript
// keeps it), the program's end from the host's end (host.h). Only the
// browser host has a page (page_events_browser.cpp); names are the page's
// (web/page/host.js).
#pragma once

#include <string_view>

namespace platform::page {

// The program reads a line; `what` names the answer ("gameName", "order",
// ...), `detail` (ASCII) is what the page needs of it (the game as a save
// file's text at an order, the file offered at a save or restore name).
// The page hands the line over at Enter.
void lineWanted(std::string_view what, std::string_view detail);

// The program waits for one key; `what` names why ("bannerKey", ...).
// Any key or text answers it.
void keyWanted(std::string_view what);

// The picture `name` (host text) is about to be shown.
void pictureShown(std::string_view name);

// The picture is off the screen.
void pictureGone();

// A save, restore or undo finished; `what` names how ("saved",
// "restored", ...).
void kept(std::string_view what);

}  // namespace platform::page
