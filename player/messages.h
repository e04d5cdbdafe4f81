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

}  // namespace player::messages
