// Every fixed text of the converter vorncnv, in code page 850, in one place
// so that the wording can be reviewed together. Accented letters are CP850
// escapes; the comment beside each shows the text as it reads.
#pragma once

namespace cnv::msg {

// Screen texts.
constexpr const char* kBanner = "Convertidor de juegos VORN 1.x a VORN 2.0 marca TRONCO";
constexpr const char* kAskOldName = "Fichero 1.x:";
constexpr const char* kAskNewName = "Fichero 2.0:";
constexpr const char* kDone = "Operaci\xA2n finalizada.";  // Operación finalizada.

// Parts of the error stop's line, which names the file and the reason:
//   fichero 1.x "viejo": termina antes de tiempo en el mensaje 12
//   fichero 2.0: no se puede grabar nada\nuevo: no existe
// (the writer's reason names the file itself).
constexpr const char* kOldFile = "fichero 1.x ";
constexpr const char* kNewFile = "fichero 2.0: ";
// A new name that would destroy the old game or its title:
//   fichero 2.0 "viejo.tlt": es el fichero de título del juego 1.x
constexpr const char* kNewFileNamed = "fichero 2.0 ";
constexpr const char* kNewIsOldTitle = "es el fichero de t\xA1tulo del juego 1.x";
//   fichero 2.0 "a": su fichero de título sería el propio juego 1.x
constexpr const char* kNewTitleIsOldGame =
    "su fichero de t\xA1tulo ser\xA1"
    "a el propio juego 1.x";

// A title file that exists but could not be copied:
//   fichero de título "viejo.tlt": no se ha podido copiar a "nuevo.tlt": es una carpeta
constexpr const char* kTitleFile = "fichero de t\xA1tulo ";
constexpr const char* kTitleNotCopied = ": no se ha podido copiar a ";

// Reasons found while reading a 1.x file.
constexpr const char* kCannotOpen = "no se puede abrir: ";
constexpr const char* kEndsEarly = "termina antes de tiempo ";  // + where
constexpr const char* kNotANumber =
    "no hay un n\xA3mero v\xA0lido ";  // no hay un número válido + where
constexpr const char* kBadCount =
    "la cabecera da un n\xA3mero no v\xA0lido de ";  // la cabecera da un número no válido de
constexpr const char* kCountTooLarge =
    "la cabecera anuncia m\xA0s datos de los que tiene el fichero (";  // ...anuncia más datos...
constexpr const char* kSlotOutOfRange =
    "n\xA3mero fuera de rango: siguiente comando ";  // número fuera de rango: siguiente comando
constexpr const char* kSlotRange = " (la tabla de comandos va de 1 a 51)";
constexpr const char* kLeftOver =
    "est\xA0 desordenado: sobra texto tras el \xA3ltimo n\xA3mero de acci\xA2n "
    "(\xA8una coma fuera de comillas o un texto de m\xA0s de 255 caracteres?)";
constexpr const char* kLeftOverText =
    "est\xA0 desordenado: sobra texto tras el \xA3ltimo n\xA3mero de acci\xA2n";
// The items fell out of step because of the line ends:
// " (las líneas terminan en CR CR LF o LF CR; deben terminar en CR LF)"
constexpr const char* kLineEndsHint =
    " (las l\xA1neas terminan en CR CR LF o LF CR; deben terminar en CR LF)";
// "la cabecera da 40000 localidades; el máximo es 32767"
constexpr const char* kCountOverLimit = "la cabecera da ";
constexpr const char* kCountLimitIs = "; el m\xA0ximo es ";
// está desordenado: sobra texto tras el último número de acción
// (¿una coma fuera de comillas o un texto de más de 255 caracteres?)
constexpr const char* kShifted =
    "est\xA0 desordenado: hay un texto donde deb\xA1"
    "a ir un n\xA3mero de acci\xA2n ";
// está desordenado: hay un texto donde debía ir un número de acción + where
constexpr const char* kShiftedHint =
    " (\xA8una coma fuera de comillas?)";  // (¿una coma fuera de comillas?)
constexpr const char* kTooLong =
    "tiene un texto de m\xA0s de 255 caracteres ";  // ...de más de 255 caracteres + where

// Where in the file (completes the reasons above).
constexpr const char* kInHeader = "en la cabecera";
constexpr const char* kInPhrase = "en la frase de comando ";
constexpr const char* kInMessage = "en el mensaje ";
constexpr const char* kInLocation = "en la localidad ";
constexpr const char* kInObject = "en el objeto ";
constexpr const char* kInActions = "en las acciones del comando ";
constexpr const char* kLine = ", l\xA1nea ";  // , línea

// Location and object fields.
constexpr const char* kDescription = " (descripci\xA2n)";  // (descripción)
constexpr const char* kNormalExits = " (salidas normales)";
constexpr const char* kAlternativeExits = " (salidas alternativas)";
constexpr const char* kObjectName = " (nombre)";
constexpr const char* kObjectPlace = " (lugar)";

// Counts named by kBadCount.
constexpr const char* kCountSlots = "siguiente comando";
constexpr const char* kCountObjects = "objetos";
constexpr const char* kCountLocations = "localidades";

}  // namespace cnv::msg
