// Every fixed text of the converter vorncnv, in one place so that the
// wording can be reviewed together. Texts are written in UTF-8 and kept in
// CP850 (platform/cp850_text.h); `{}` marks where a value goes
// (platform/text_fill.h).
#pragma once

#include "platform/cp850_text.h"

namespace cnv::msg {

using namespace platform::text_literals;

// Screen texts.
constexpr const char* kBanner = "Convertidor de juegos VORN 1.x a VORN 2.0 marca TRONCO"_cp850;
constexpr const char* kAskOldName = "Fichero 1.x:"_cp850;
constexpr const char* kAskNewName = "Fichero 2.0:"_cp850;
constexpr const char* kDone = "Operación finalizada."_cp850;

// The error stop's line: the file's name and the reason. The
// writer's reason names the file itself.
constexpr const char* kOldFile = "fichero 1.x \"{}\": {}"_cp850;
constexpr const char* kNewFile = "fichero 2.0: {}"_cp850;
// A new name that would destroy the old game or its title.
constexpr const char* kNewFileNamed = "fichero 2.0 \"{}\": {}"_cp850;
constexpr const char* kNewIsOldTitle = "es el fichero de título del juego 1.x"_cp850;
constexpr const char* kNewTitleIsOldGame = "su fichero de título sería el propio juego 1.x"_cp850;

// A title file that exists but could not be copied: the old title, the
// new title, the reason.
constexpr const char* kTitleNotCopied =
    "fichero de título \"{}\": no se ha podido copiar a \"{}\": {}"_cp850;

// Reasons found while reading a 1.x file; most end with where (below).
constexpr const char* kCannotOpen = "no se puede abrir: {}"_cp850;
constexpr const char* kEndsEarly = "termina antes de tiempo {}"_cp850;
constexpr const char* kNotANumber = "no hay un número válido {}"_cp850;
// The count's name and its value.
constexpr const char* kBadCount = "la cabecera da un número no válido de {} ({})"_cp850;
// The locations and the objects the header announces.
constexpr const char* kCountTooLarge =
    "la cabecera anuncia más datos de los que tiene el fichero ({} localidades, {} objetos)"_cp850;
// The slot and the last slot of the table.
constexpr const char* kSlotOutOfRange =
    "número fuera de rango: siguiente comando {} (la tabla de comandos va de 1 a {})"_cp850;
// The count, its name and the limit.
constexpr const char* kCountOverLimit = "la cabecera da {} {}; el máximo es {}"_cp850;
// Then a hint: kLeftOverHint or kLineEndsHint.
constexpr const char* kLeftOver =
    "está desordenado: sobra texto tras el último número de acción{}"_cp850;
// The longest text an item may hold.
constexpr const char* kLeftOverHint =
    " (¿una coma fuera de comillas o un texto de más de {} caracteres?)"_cp850;
// Where, then a hint: kShiftedHint or kLineEndsHint.
constexpr const char* kShifted =
    "está desordenado: hay un texto donde debía ir un número de acción {}{}"_cp850;
constexpr const char* kShiftedHint = " (¿una coma fuera de comillas?)"_cp850;
// The items fell out of step because of the line ends.
constexpr const char* kLineEndsHint =
    " (las líneas terminan en CR CR LF o LF CR; deben terminar en CR LF)"_cp850;
// The longest text an item may hold, and where.
constexpr const char* kTooLong = "tiene un texto de más de {} caracteres {}"_cp850;

// Where in the file (completes the reasons above).
constexpr const char* kInHeader = "en la cabecera"_cp850;
constexpr const char* kInPhrase = "en la frase de comando {}"_cp850;
constexpr const char* kInMessage = "en el mensaje {}"_cp850;
// The number and the field.
constexpr const char* kInLocation = "en la localidad {} ({})"_cp850;
constexpr const char* kInObject = "en el objeto {} ({})"_cp850;
// The slot and the line.
constexpr const char* kInActions = "en las acciones del comando {}, línea {}"_cp850;

// Location and object fields.
constexpr const char* kDescription = "descripción"_cp850;
constexpr const char* kNormalExits = "salidas normales"_cp850;
constexpr const char* kAlternativeExits = "salidas alternativas"_cp850;
constexpr const char* kObjectName = "nombre"_cp850;
constexpr const char* kObjectPlace = "lugar"_cp850;

// Counts named by kBadCount and kCountOverLimit.
constexpr const char* kCountSlots = "siguiente comando"_cp850;
constexpr const char* kCountObjects = "objetos"_cp850;
constexpr const char* kCountLocations = "localidades"_cp850;

}  // namespace cnv::msg
