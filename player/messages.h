// Every fixed text the player prints, in one place so the exact wording can
// be reviewed together. Texts are written in UTF-8 and kept in CP850
// (platform/cp850_text.h); `{}` marks where a value goes
// (platform/text_fill.h).
#pragma once

#include "platform/cp850_text.h"

namespace player::messages {

using namespace platform::text_literals;

// Start-up.
constexpr const char* kProductBanner = "VORN 2.0"_cp850;
constexpr const char* kAskGameName = "AVENTURA:"_cp850;
constexpr const char* kCreditBanner = "VORN 2.0 - Intérprete de aventuras conversacionales"_cp850;
constexpr const char* kUnfinishedGame = "ERROR:Intento de cargar juego sin acabar."_cp850;
// Error stop when the game file cannot be read: its name and the reason.
constexpr const char* kGameFile = "juego {}: {}"_cp850;

// Command lines given to the command interpreter: the title file's name.
constexpr const char* kTypeCommand = "type {}"_cp850;
constexpr const char* kViewerProgram = "vistal"_cp850;

// The command prompt.
constexpr const char* kPrompt = ">"_cp850;

// Movement. The refusal quotes the words as typed.
constexpr const char* kStrangeDirection = "No conozco esas direcciones tan extrañas."_cp850;
constexpr const char* kNoExitToward = "No hay salida hacia el {}."_cp850;

// Location display.
constexpr const char* kAlsoThere = "Tambien observas que hay "_cp850;
constexpr const char* kObjectSeparator = " y "_cp850;

// Taking and dropping: the object's name.
constexpr const char* kOutOfReach = "No está a tu alcance."_cp850;
constexpr const char* kNotHere = "Aquí no hay {}"_cp850;
constexpr const char* kTooMany = "Llevas demasiadas cosas."_cp850;
constexpr const char* kYouTake = "Recoges {}"_cp850;
constexpr const char* kDropWhat = "No te acabo de entender."_cp850;
constexpr const char* kNotCarried = "¡Pero si no lo tienes!"_cp850;
constexpr const char* kYouDrop = "Dejas {}"_cp850;

// Inventory.
constexpr const char* kInventoryHeading = "Tienes los siguientes objetos:"_cp850;
constexpr const char* kInventorySeparator = ","_cp850;

// Exits.
constexpr const char* kNoExitsAtAll = "No hay ninguna salida."_cp850;
constexpr const char* kExitsHeading = "Las salidas posibles son:"_cp850;
constexpr const char* kExitNorth = "NORTE,"_cp850;
constexpr const char* kExitEast = "ESTE,"_cp850;
constexpr const char* kExitWest = "OESTE,"_cp850;
constexpr const char* kExitSouth = "SUR."_cp850;

// Author commands.
constexpr const char* kNotUnderstood = "Lo siento,pero no te puedo comprender."_cp850;

// Keeping a game: F2 saves, F3 restores, F4 undoes. Each message is one
// line: its pieces around the file's name.
constexpr const char* kSaveFileExtension = ".par";
constexpr const char* kDefaultSaveName = "partida";
// "Guardar la partida como (Intro: <name>): "
constexpr const char* kAskSaveName = "Guardar la partida como (Intro: ";
// "Cargar la partida (Intro: <name>): "
constexpr const char* kAskRestoreName = "Cargar la partida (Intro: ";
constexpr const char* kAskNameEnd = "): ";
constexpr const char* kSaved = "Partida guardada en ";
constexpr const char* kRestored = "Partida cargada de ";
constexpr const char* kLineEnd = ".";
// "Deshecha la última orden."
constexpr const char* kUndone = "Deshecha la \xA3ltima orden.";
// "Deshecha la carga de la partida."
constexpr const char* kRestoreUndone = "Deshecha la carga de la partida.";
constexpr const char* kNothingToUndo = "No hay nada que deshacer.";
// "Nombre de partida no válido: <name>." (letters, digits, - and _ only)
constexpr const char* kBadSaveName = "Nombre de partida no v\xA0lido: ";
// "No se pudo guardar la partida en <file>: <reason>."
constexpr const char* kCannotSave = "No se pudo guardar la partida en ";
// "No se pudo cargar <file>: <reason>."
constexpr const char* kCannotRestore = "No se pudo cargar ";
constexpr const char* kReasonSeparator = ": ";
// "<file> no es una partida guardada de esta versión de VORN."
constexpr const char* kNotASave = " no es una partida guardada de esta versi\xA2n de VORN.";
// "<file> es una partida de otra aventura (<name>)."
constexpr const char* kOtherGame = " es una partida de otra aventura (";
constexpr const char* kOtherGameEnd = ").";
// "<file> es de otra versión de esta aventura."
constexpr const char* kChangedGame = " es de otra versi\xA2n de esta aventura.";
// "<file> está dañado o incompleto."
constexpr const char* kDamagedSave =
    " est\xA0 da\xA4"
    "ado o incompleto.";

}  // namespace player::messages
