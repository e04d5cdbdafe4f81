// The fixed texts of the viewer's text screen services: the disk-error
// prompt's title, lines and buttons. CP850 bytes are written as escapes,
// with the text as it reads in a comment.
#pragma once

namespace textui::messages {

// The prompt's title, one blank on each side.
constexpr char kDiskErrorTitle[] = " Error ";
constexpr char kRetryButton[] = "Reintentar";
constexpr char kCancelButton[] = "Cancelar";

// First line: a disk (the drive letter for %c1) or a character device (its
// name for %s1).
constexpr char kDiskLine[] = "Error en unidad %c1";
constexpr char kDeviceLine[] = "Error en dispositivo %s1:";

// Second line, by DOS critical-error code. 13 and 14 are general failures
// (12) on a network and refused for want of rights.
constexpr int kLastErrorText = 14;
constexpr const char* kErrorTexts[kLastErrorText + 1] = {
    "Disco protegido contra escritura.",
    "Unidad de disco desconocida.",
    "Unidad o dispositivo no preparado.",
    "Comando err\xA2neo.",  // Comando erróneo.
    "Error de datos.",
    "Llamada err\xA2nea.",    // Llamada errónea.
    "Error de b\xA3squeda.",  // Error de búsqueda.
    "Disco sin DOS.",
    "Sector no encontrado.",
    "Impresora sin papel.",
    "Error de grabaci\xA2n.",  // Error de grabación.
    "Error de lectura.",
    "El disco puede estar sin formatear.",
    ("V\xA1"
     "a de acceso no encontrada."),  // Vía de acceso no encontrada.
    "Acceso denegado.",
};

}  // namespace textui::messages
