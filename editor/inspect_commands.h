// The editor's inspection and picture commands: "info loc", "info obj",
// "pic loc" and "ver info", and the 14-column print zones they use.
#pragma once

namespace editor {

// Width of a print zone and of the screen, in columns.
constexpr int kPrintZone = 14;
constexpr int kScreenWidth = 80;

// Moves the cursor to the next 14-column print zone: from column c, blanks
// up to column c + 14 - (c mod 14); when that column plus 14 would reach the
// screen width, a line break instead.
void advanceToNextZone();

// "info loc": the location count, then one location chosen by number with
// its texts; a location with a picture offers it and starts the viewer
// after a key press.
void showLocationInfo();

// "info obj": the object count and carry limit, then one object chosen by
// number with its name and starting place.
void showObjectInfo();

// "pic loc": asks a picture file name, shows it with the viewer, prints the
// association line and stores the name as the picture of `here`. Refused
// at once without a location table or without a current location.
void associatePicture();

// "ver info": the two lines of the version text.
void showVersion();

}  // namespace editor
