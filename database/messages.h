// Every fixed text of the world database in one place: the reasons a game
// file cannot be read or written and the error stop for a table number out
// of range. CP850 bytes are written as escapes; the plain text is shown in
// the comment beside each one.
#pragma once

namespace db::messages {

// "número fuera de rango: " — then "<entry> <number> (hay <n> <table>)".
constexpr const char* kOutOfRange = "n\xA3mero fuera de rango: ";
// " (hay "
constexpr const char* kThereAre = " (hay ";

// Singular and plural names of the world's tables, for the error stop and
// for the reasons of a failed load.
struct TableName {
  const char* singular;
  const char* plural;
};
// "localidad" / "localidades"
constexpr TableName kLocationTable = {"localidad", "localidades"};
// "objeto" / "objetos"
constexpr TableName kObjectTable = {"objeto", "objetos"};
// "mensaje" / "mensajes"
constexpr TableName kMessageTable = {"mensaje", "mensajes"};
// "comando" / "comandos"
constexpr TableName kCommandTable = {"comando", "comandos"};
// "línea de acción" / "líneas de acción"
constexpr TableName kActionLineTable = {"l\xA1nea de acci\xA2n", "l\xA1neas de acci\xA2n"};
// "valor" / "valores"
constexpr TableName kValueTable = {"valor", "valores"};

// A number that is not a number at all: "indefinido", "infinito".
constexpr const char* kNotANumber = "indefinido";
constexpr const char* kInfinite = "infinito";

// Reasons of a failed load. Each is followed by where it happened.
// "el fichero termina antes de tiempo: falta "
constexpr const char* kEndsEarly = "el fichero termina antes de tiempo: falta ";
// "se esperaba un número en "
constexpr const char* kNotNumber = "se esperaba un n\xA3mero en ";
// Where: "la cabecera (número 3)"
constexpr const char* kHeaderItem = "la cabecera (n\xA3mero ";
// "la frase del comando 7"
constexpr const char* kPhraseItem = "la frase del comando ";
// "el mensaje 12"
constexpr const char* kMessageItem = "el mensaje ";
// "la localidad 3 (descripción)" and its other fields
constexpr const char* kLocationItem = "la localidad ";
constexpr const char* kLocationFields[4] = {
    "descripci\xA2n",    // "descripción"
    "salidas normales",  // "salidas normales"
    "salidas alternativas",
    "dibujo",
};
// "el objeto 2 (nombre)" / "(lugar)"
constexpr const char* kObjectItem = "el objeto ";
constexpr const char* kObjectFields[2] = {"nombre", "lugar"};
// "la acción del comando 3, línea 5"
constexpr const char* kActionItem = "la acci\xA2n del comando ";
constexpr const char* kActionLine = ", l\xA1nea ";
// Between an action and the field that names it: "el comando 3, línea 5"
constexpr const char* kActionWhere = "el comando ";

// Header counts the file cannot hold.
// "la cabecera pide el comando siguiente 52 (la tabla de comandos va de 1 a 51)"
constexpr const char* kBadNextSlot = "la cabecera pide el comando siguiente ";
constexpr const char* kBadNextSlotRange = " (la tabla de comandos va de 1 a 51)";
// "la cabecera pide -3 localidades (debe ser un número entero de 0 en adelante)"
constexpr const char* kBadCountPrefix = "la cabecera pide ";
constexpr const char* kBadCountNotWhole = " (debe ser un n\xA3mero entero de 0 en adelante)";
// "la cabecera pide 40000 localidades (el máximo es 32767)"
constexpr const char* kBadCountOverLimit = " (el m\xA0ximo es ";
// "la cabecera pide 90000 localidades (el fichero solo tiene sitio para 512)"
constexpr const char* kBadCountTooLarge = " (el fichero solo tiene sitio para ";

// The player refuses a world whose finished number is 0.
// "el juego no está acabado"
constexpr const char* kUnfinished = "el juego no est\xA0 acabado";

// "no se puede abrir " <name> ": " <host reason>
constexpr const char* kCannotOpen = "no se puede abrir ";
// "no se puede grabar " <name> ": " <host reason>
constexpr const char* kCannotSave = "no se puede grabar ";

}  // namespace db::messages
