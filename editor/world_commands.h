// The world definition commands of the editor: the number of locations and
// objects with the carry limit, the texts of locations and objects, exits,
// messages, the game values, and the choice of the current location and
// object. Each runs one dialog on the editor's world and state.
#pragma once

#include <string_view>

#include "database/world.h"

namespace editor {

// The largest location table "def loc" creates.
constexpr int kMaxLocations = db::kMaxLocations;
// The largest object table "def obj" creates.
constexpr int kMaxObjects = db::kMaxObjects;

// Asks with `prompt` until the number as typed lies in low..high; returns it
// as typed. Nothing is printed for a refused answer.
db::Number askNumberInRange(std::string_view prompt, db::Number low, db::Number high);

// "def loc": asks the number of locations (at least 1, at most
// kMaxLocations) and gives the table that many locations, rounded half to
// even; locations that already existed keep their fields, new ones start
// empty with no picture. Then here := 1 and "Here=1".
void defineLocations();

// "def obj": asks the number of objects (1..50) and the carry limit (1..the
// number just typed) and sizes the object table as "def loc" does. Then
// currentObject := 1 and "Objeto actual 1".
void defineObjects();

// "txt loc": the whole typed line becomes the description of `here`.
// Refused at once without a location table or without a current location.
void enterLocationText();

// "txt obj": the text answer becomes the name of `currentObject`, then the
// starting place is asked and stored as placeText. Refused at once without
// an object table or without a current object.
void enterObjectText();

// "ini val": sets game values 1..100 to 0.
void clearValues();

// "sal loc": asks the normal and then the alternative exits, and only then
// stores both in `here`. Refused as "txt loc" is.
void enterExits();

// "def mes": asks the message number (1..40) and its text.
void defineMessage();

// "type mes": asks the message number (1..40) and prints the message or
// "MENSAJE LIBRE".
void showMessage();

// "act loc": asks for a new `here` in 1..locationCount. Refused at once
// without a location table.
void chooseLocation();

// "act obj": asks for a new `currentObject` in 1..objectCount. Refused at
// once without an object table.
void chooseObject();

}  // namespace editor
