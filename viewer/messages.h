// The fixed texts of the picture viewer vistal: its error box, its
// messages, its banner. Texts are written in UTF-8 and kept in CP850
// (platform/cp850_text.h).
#pragma once

#include "platform/cp850_text.h"

namespace viewer::messages {

using namespace platform::text_literals;

constexpr const char* kErrorTitle = "Error al visualizar archivo PCX"_cp850;
constexpr const char* kOkButton = "Ok"_cp850;

// The lines of one message (at most two).
struct Message {
  const char* lines[2];
};

constexpr Message kMsgAdapter = {{"El adaptador de video no lo permite."_cp850, nullptr}};
constexpr Message kMsgNotPcx = {
    {"El archivo seleccionado, no tiene"_cp850, "formato PCX estándar."_cp850}};
constexpr Message kMsgNoFile = {{"El archivo no existe."_cp850, nullptr}};
constexpr Message kMsgHercules = {{"Imposible configurar en Hercules."_cp850, nullptr}};
constexpr Message kMsgHardware = {{"Error al configurar el hardware gráfico."_cp850, nullptr}};
constexpr Message kMsgShow = {{"Error al mostrar el archivo."_cp850, nullptr}};
constexpr Message kMsgMonitor = {
    {"Imposible mostrar la imagen"_cp850, "PCX en este monitor."_cp850}};

// Printed at the end, at the cursor, without a line end.
constexpr const char* kBanner = "VISTAL - visor de imágenes PCX"_cp850;

// Printed through DOS on DOS 1.x, which the viewer cannot run on.
constexpr const char* kDos1 = "This program will not run under DOS 1.x\r\n"_cp850;

}  // namespace viewer::messages
