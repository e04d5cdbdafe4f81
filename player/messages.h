// Every fixed text the player prints, in one place so the exact wording can
// be reviewed together. Texts are CP850; letters outside ASCII are written
// as escapes, with the plain text in the comment beside them.
#pragma once

namespace player::messages {

// Start-up.
constexpr const char* kProductBanner = "VORN 2.0";
constexpr const char* kAskGameName = "AVENTURA:";
// "VORN 2.0 - Intérprete de aventuras conversacionales"
constexpr const char* kCreditBanner = "VORN 2.0 - Int\x82rprete de aventuras conversacionales";
constexpr const char* kUnfinishedGame = "ERROR:Intento de cargar juego sin acabar.";
// Error stop when the game file cannot be read: "juego <name>: <reason>".
constexpr const char* kGameFilePrefix = "juego ";
constexpr const char* kGameFileSeparator = ": ";

// Command lines given to the command interpreter.
constexpr const char* kTypeCommand = "type ";
constexpr const char* kViewerProgram = "vistal";

// The command prompt.
constexpr const char* kPrompt = ">";

// Movement.
// "No conozco esas direcciones tan extrañas."
constexpr const char* kStrangeDirection =
    "No conozco esas direcciones tan extra\xA4"
    "as.";
constexpr const char* kNoExitToward = "No hay salida hacia el ";
constexpr const char* kRefusalEnd = ".";

// Location display.
constexpr const char* kAlsoThere = "Tambien observas que hay ";
constexpr const char* kObjectSeparator = " y ";

// Taking and dropping.
// "No está a tu alcance."
constexpr const char* kOutOfReach = "No est\xA0 a tu alcance.";
// "Aquí no hay "
constexpr const char* kNotHere = "Aqu\xA1 no hay ";
constexpr const char* kTooMany = "Llevas demasiadas cosas.";
constexpr const char* kYouTake = "Recoges ";
constexpr const char* kDropWhat = "No te acabo de entender.";
// "¡Pero si no lo tienes!"
constexpr const char* kNotCarried = "\xADPero si no lo tienes!";
constexpr const char* kYouDrop = "Dejas ";

// Inventory.
constexpr const char* kInventoryHeading = "Tienes los siguientes objetos:";
constexpr const char* kInventorySeparator = ",";

// Exits.
constexpr const char* kNoExitsAtAll = "No hay ninguna salida.";
constexpr const char* kExitsHeading = "Las salidas posibles son:";
constexpr const char* kExitNorth = "NORTE,";
constexpr const char* kExitEast = "ESTE,";
constexpr const char* kExitWest = "OESTE,";
constexpr const char* kExitSouth = "SUR.";

// Author commands.
constexpr const char* kNotUnderstood = "Lo siento,pero no te puedo comprender.";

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
