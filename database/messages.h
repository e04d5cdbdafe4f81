// Every fixed text of the world database in one place: the reasons a game
// file cannot be read or written and the error stop for a table number out
// of range. Texts are written in UTF-8 and kept in CP850
// (platform/cp850_text.h); `{}` marks where a value goes
// (platform/text_fill.h).
#pragma once

#include "platform/cp850_text.h"

namespace db::messages {

using namespace platform::text_literals;

// The entry's singular, the number given, the count and the table's plural.
constexpr const char* kOutOfRange = "número fuera de rango: {} {} (hay {} {})"_cp850;

// Singular and plural names of the world's tables, for the error stop and
// for the reasons of a failed load.
struct TableName {
  const char* singular;
  const char* plural;
};
constexpr TableName kLocationTable = {"localidad"_cp850, "localidades"_cp850};
constexpr TableName kObjectTable = {"objeto"_cp850, "objetos"_cp850};
constexpr TableName kMessageTable = {"mensaje"_cp850, "mensajes"_cp850};
constexpr TableName kCommandTable = {"comando"_cp850, "comandos"_cp850};
constexpr TableName kActionLineTable = {"línea de acción"_cp850, "líneas de acción"_cp850};
constexpr TableName kValueTable = {"valor"_cp850, "valores"_cp850};

// A number that is not a number at all.
constexpr const char* kNotANumber = "indefinido"_cp850;
constexpr const char* kInfinite = "infinito"_cp850;

// Reasons of a failed load, with where it happened.
constexpr const char* kEndsEarly = "el fichero termina antes de tiempo: falta {}"_cp850;
constexpr const char* kNotNumber = "se esperaba un número en {}"_cp850;
// Where: the header's number, the phrase's or message's number, the
// location's or object's number and field, the action's slot and line
// (kActionWhere when the item is there but is no number).
constexpr const char* kHeaderItem = "la cabecera (número {})"_cp850;
constexpr const char* kPhraseItem = "la frase del comando {}"_cp850;
constexpr const char* kMessageItem = "el mensaje {}"_cp850;
constexpr const char* kLocationItem = "la localidad {} ({})"_cp850;
constexpr const char* kLocationFields[4] = {
    "descripción"_cp850,
    "salidas normales"_cp850,
    "salidas alternativas"_cp850,
    "dibujo"_cp850,
};
constexpr const char* kObjectItem = "el objeto {} ({})"_cp850;
constexpr const char* kObjectFields[2] = {"nombre"_cp850, "lugar"_cp850};
constexpr const char* kActionItem = "la acción del comando {}, línea {}"_cp850;
constexpr const char* kActionWhere = "el comando {}, línea {}"_cp850;

// Header counts the file cannot hold: the slot asked for and the last slot;
// the count and the table's plural, then the limit or the room.
constexpr const char* kBadNextSlot =
    "la cabecera pide el comando siguiente {} (la tabla de comandos va de 1 a {})"_cp850;
constexpr const char* kBadCountNotWhole =
    "la cabecera pide {} {} (debe ser un número entero de 0 en adelante)"_cp850;
constexpr const char* kBadCountOverLimit = "la cabecera pide {} {} (el máximo es {})"_cp850;
constexpr const char* kBadCountTooLarge =
    "la cabecera pide {} {} (el fichero sólo tiene sitio para {})"_cp850;

// The player refuses a world whose finished number is 0.
constexpr const char* kUnfinished = "el juego no está acabado"_cp850;

// The file's name and the host's reason.
constexpr const char* kCannotOpen = "no se puede abrir {}: {}"_cp850;
constexpr const char* kCannotSave = "no se puede grabar {}: {}"_cp850;

}  // namespace db::messages
