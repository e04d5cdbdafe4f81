// Showing the world to the player: the exits of the current location, the
// location itself (picture, description, the objects lying there) and the
// list of exits.
#pragma once

namespace player {

// loadExits: decodes the exit code in force for `here` into exitN, exitE,
// exitS and exitW. A `here` beyond the locations ends the program with the
// error stop.
void loadExits();

// showLocation: starts the viewer for the location's picture unless the
// field is "$", clears the screen, prints the location text and, when any
// object lies here, the line "Tambien observas que hay " with their names
// joined by " y ".
void showLocation();

// showExits: "No hay ninguna salida." or "Las salidas posibles son:" and
// NORTE, ESTE, OESTE, SUR in that order, as the exit fields allow.
void showExits();

}  // namespace player
