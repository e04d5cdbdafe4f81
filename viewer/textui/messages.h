// The fixed texts of the viewer's text screen services: the disk-error
// prompt's title, lines and buttons. Texts are written in UTF-8 and kept in
// CP850 (platform/cp850_text.h).
#pragma once

#include "platform/cp850_text.h"

namespace textui::messages {

using namespace platform::text_literals;

// The prompt's title, one blank on each side.
constexpr const char* kDiskErrorTitle = " Error "_cp850;
constexpr const char* kRetryButton = "Reintentar"_cp850;
constexpr const char* kCancelButton = "Cancelar"_cp850;

// First line: a disk (the drive letter for %c1) or a character device (its
// name for %s1); the message box fills them in.
constexpr const char* kDiskLine = "Error en unidad %c1"_cp850;
constexpr const char* kDeviceLine = "Error en dispositivo %s1:"_cp850;

// Second line, by DOS critical-error code. 13 and 14 are general failures
// (12) on a network and refused for want of rights.
constexpr int kLastErrorText = 14;
constexpr const char* kErrorTexts[kLastErrorText + 1] = {
    "Disco protegido contra escritura."_cp850,
    "Unidad de disco desconocida."_cp850,
    "Unidad o dispositivo no preparado."_cp850,
    "Comando erróneo."_cp850,
    "Error de datos."_cp850,
    "Llamada errónea."_cp850,
    "Error de búsqueda."_cp850,
    "Disco sin DOS."_cp850,
    "Sector no encontrado."_cp850,
    "Impresora sin papel."_cp850,
    "Error de grabación."_cp850,
    "Error de lectura."_cp850,
    "El disco puede estar sin formatear."_cp850,
    "Vía de acceso no encontrada."_cp850,
    "Acceso denegado."_cp850,
};

}  // namespace textui::messages
