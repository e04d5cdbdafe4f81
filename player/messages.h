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

// Keeping a game: F2 saves, F3 restores, F4 undoes. A save is the file
// NAME.par in the working folder; each outcome is one line.
constexpr const char* kSaveFileExtension = ".par"_cp850;
constexpr const char* kDefaultSaveName = "partida"_cp850;
// The questions of F2 and F3: the name that Enter takes.
constexpr const char* kAskSaveName = "Guardar la partida como (Intro: {}): "_cp850;
constexpr const char* kAskRestoreName = "Cargar la partida (Intro: {}): "_cp850;
// The file's name.
constexpr const char* kSaved = "Partida guardada en {}."_cp850;
constexpr const char* kRestored = "Partida cargada de {}."_cp850;
constexpr const char* kUndone = "Deshecha la última orden."_cp850;
constexpr const char* kRestoreUndone = "Deshecha la carga de la partida."_cp850;
constexpr const char* kNothingToUndo = "No hay nada que deshacer."_cp850;
// A name that is not letters, digits, "-" and "_" (or is too long).
constexpr const char* kBadSaveName = "Nombre de partida no válido: {}."_cp850;
// The file's name and the reason.
constexpr const char* kCannotSave = "No se pudo guardar la partida en {}: {}."_cp850;
constexpr const char* kCannotRestore = "No se pudo cargar {}: {}."_cp850;
// The file's name (and the other game's name).
constexpr const char* kNotASave = "{} no es una partida guardada de esta versión de VORN."_cp850;
constexpr const char* kOtherGame = "{} es una partida de otra aventura ({})."_cp850;
constexpr const char* kChangedGame = "{} es de otra versión de esta aventura."_cp850;
constexpr const char* kDamagedSave = "{} está dañado o incompleto."_cp850;

}  // namespace player::messages
