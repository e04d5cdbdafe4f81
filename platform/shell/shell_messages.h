// Every text the command interpreter prints, in one table. Texts are
// written in UTF-8 and kept in CP850 (platform/cp850_text.h); `{}` marks
// where a value goes (platform/text_fill.h).
//
// A complaint is one line: the text, for most of them " - " and the name
// the line gave, then a line end.
#pragma once

#include <string_view>

#include "platform/cp850_text.h"

namespace platform::shell::messages {

using namespace platform::text_literals;

inline constexpr std::string_view kFileNotFound = "No se encontró el archivo"_cp850;
// A folder given to type, a file that may not be read.
inline constexpr std::string_view kAccessDenied = "Acceso denegado"_cp850;
inline constexpr std::string_view kReadError = "Error de lectura en el archivo"_cp850;
inline constexpr std::string_view kBadCommand = "Comando o nombre de archivo incorrecto"_cp850;
inline constexpr std::string_view kCannotStart = "No se puede ejecutar el programa"_cp850;
inline constexpr std::string_view kCannotMakeDirectory = "No se puede crear el directorio"_cp850;
// Then the name and the file system's reason (platform_messages.h), as
// kNameAndReason.
inline constexpr std::string_view kWriteError = "Error de escritura en el archivo de destino"_cp850;
inline constexpr std::string_view kCannotCreateTarget =
    "No se puede crear el archivo de destino"_cp850;
inline constexpr std::string_view kCopyOntoItself =
    "El archivo no puede copiarse sobre sí mismo"_cp850;
inline constexpr std::string_view kManyIntoOne =
    "No se pueden copiar varios archivos en uno solo"_cp850;
inline constexpr std::string_view kInvalidDrive = "Especificación de unidad no válida"_cp850;
inline constexpr std::string_view kParameterMissing = "Falta un parámetro obligatorio"_cp850;
inline constexpr std::string_view kTooManyParameters = "Demasiados parámetros"_cp850;
inline constexpr std::string_view kOnlyNulRedirection = "Sólo se admite la redirección > nul"_cp850;
// The copy report: the count right-aligned in kFilesCopiedCountWidth
// columns.
inline constexpr std::string_view kFilesCopied = "{} archivo(s) copiado(s)"_cp850;
inline constexpr int kFilesCopiedCountWidth = 9;
// Separates a complaint from the name it is about.
inline constexpr std::string_view kNameSeparator = " - "_cp850;
// A name with the reason the file system gave.
inline constexpr std::string_view kNameAndReason = "{} ({})"_cp850;

}  // namespace platform::shell::messages
