// The browser host's virtual PC (host_machine_browser.cpp): a VGA whose
// text screen is drawn on the page's terminal and whose graphics go to the
// page's canvas, pixel for pixel in the adapter's colours. The viewer runs
// in the same module as the player there, so each run gets the machine as
// a program started afresh would find it.
#pragma once

namespace platform {

// Makes a new machine, as at power-on, for hostMachine() to give.
void restartHostMachine();

// Gives the terminal back as the viewer's end would: the page's own
// screen, mouse reporting off, the canvas hidden.
void releaseHostMachine();

}  // namespace platform
