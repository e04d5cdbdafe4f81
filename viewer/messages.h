// The fixed texts of the picture viewer vistal: its error box, its
// messages, its banner. CP850 bytes are written as escapes, with the text
// as it reads in a comment.
#pragma once

namespace viewer::messages {

constexpr char kErrorTitle[] = "Error al visualizar archivo PCX";
constexpr char kOkButton[] = "Ok";

// The lines of one message (at most two).
struct Message {
  const char* lines[2];
};

constexpr Message kMsgAdapter = {{"El adaptador de video no lo permite.", nullptr}};
constexpr Message kMsgNotPcx = {
    {"El archivo seleccionado, no tiene", "formato PCX est\xA0ndar."}};  // formato PCX estándar.
constexpr Message kMsgNoFile = {{"El archivo no existe.", nullptr}};
constexpr Message kMsgHercules = {{"Imposible configurar en Hercules.", nullptr}};
constexpr Message kMsgHardware = {
    {"Error al configurar el hardware gr\xA0"
     "fico.",  // gráfico.
     nullptr}};
constexpr Message kMsgShow = {{"Error al mostrar el archivo.", nullptr}};
constexpr Message kMsgMonitor = {{"Imposible mostrar la imagen", "PCX en este monitor."}};

// Printed at the end, at the cursor, without a line end.
constexpr char kBanner[] = "VISTAL - visor de im\xA0genes PCX";  // visor de imágenes PCX

// Printed through DOS on DOS 1.x, which the viewer cannot run on.
constexpr char kDos1[] = "This program will not run under DOS 1.x\r\n";

}  // namespace viewer::messages
