// The source language of a world: the words that name its statements, the
// form of its texts and numbers, and the forms of exits and object places
// that it can write by meaning. The writer (source_export) and the reader
// (source_import) take them from here, so both speak the same language.
#pragma once

#include <string>
#include <string_view>

#include "database/game_file.h"
#include "database/world.h"

namespace vorn::source {

// Statement words. Header values, each at most once:
inline constexpr std::string_view kWordLocations = "localidades";  // locationCount
inline constexpr std::string_view kWordObjects = "objetos";        // objectCount
inline constexpr std::string_view kWordCarry = "llevar";           // carryLimit
inline constexpr std::string_view kWordFinished = "acabado";       // finished
inline constexpr std::string_view kWordReserved = "reservado";     // headerReserved
inline constexpr std::string_view kWordFreeSlot = "libre";         // nextCommandSlot
// Entries, each opening a block for the lines that follow it:
inline constexpr std::string_view kWordMessage = "mensaje";     // mensaje N "texto"
inline constexpr std::string_view kWordLocation = "localidad";  // localidad N "descripción"
inline constexpr std::string_view kWordObject = "objeto";       // objeto N "nombre"
inline constexpr std::string_view kWordCommand = "comando";     // comando N "frase"
inline constexpr std::string_view kWordValue = "valor";         // valor N @nombre: names a value
// Lines of a location block:
inline constexpr std::string_view kWordExits = "salidas";             // normalExits
inline constexpr std::string_view kWordAlternative = "alternativas";  // alternativeExits
inline constexpr std::string_view kWordPicture = "dibujo";            // picture
inline constexpr std::string_view kWordNone = "ninguna";              // the code 00000000
// The line of an object block: its place.
inline constexpr std::string_view kWordPlace = "en";
// A program line by its four numbers, for an opcode with no keyword.
inline constexpr std::string_view kWordRawLine = "orden";

// A name: this and the letters, digits and "_" that follow it.
inline constexpr char kNameMark = '@';

// The comment that allows rules of vorn check for its line:
// "# vorn: permitir REGLA[, REGLA]...".
inline constexpr std::string_view kAllowMark = "vorn:";
inline constexpr std::string_view kAllowWord = "permitir";

// Words a made-up name leaves out, with every word of one or two letters:
// articles, prepositions and the like, which say little of an entry.
inline constexpr std::string_view kNameSkippedWords[] = {"del",  "los", "las", "una", "unos",
                                                         "unas", "con", "por", "que", "hay"};

// The four fields of an exit code, in the code's order.
inline constexpr std::string_view kDirections[4] = {"norte", "este", "sur", "oeste"};

// The largest source read: room for the largest game file with every
// text byte in its longest form (<127> takes five bytes) and the comments.
constexpr std::size_t kLargestSource = 8 * db::kLargestGameFile;

// Every text of a world is at most this long: the game file's readers stop
// there.
constexpr std::size_t kMaxTextLength = 255;

// The source form (UTF-8) of a CP850 text: double quotes around it, a
// quote inside written twice, and each control byte (0..31, 127) written
// outside the quotes as <N>: "uno"<9>"dos". The empty text is "".
std::string textForm(std::string_view cp850);

// The source form of a number: the game file's number form without its
// sign blank and trailing blank (3, -1, .5, 1E+07).
std::string numberForm(db::Number n);

// An exit code the source writes by direction: exactly eight ASCII digits.
bool isDirectionCode(std::string_view code);

// The exit code of four two-digit fields (each 0..99).
std::string directionCode(const int fields[4]);

// An object place the source writes as a number: the number-to-text form
// of its own value (" 3", "-1"). Sets *value.
bool isNumberPlace(std::string_view place, db::Number* value);

// Why a text cannot be stored in the game file as it stands, or nothing:
// it is too long or holds a line end or Ctrl-Z. For phrases (`phrase`) also
// what the item reader would not read back: a leading double quote, or a
// double quote together with a comma or a leading blank. CP850 reason.
std::string unstorableText(std::string_view cp850, bool phrase);

}  // namespace vorn::source
