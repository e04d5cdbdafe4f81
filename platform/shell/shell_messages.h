// Every text the command interpreter prints, in one table (CP850).
//
// A complaint is one line: the text, for most of them " - " and the name
// the line gave, then a line end.
#pragma once

#include <string_view>

namespace platform::shell::messages {

// "No se encontró el archivo"
inline constexpr std::string_view kFileNotFound = "No se encontr\xA2 el archivo";
// "Acceso denegado" (a folder given to type, a file that may not be read)
inline constexpr std::string_view kAccessDenied = "Acceso denegado";
// "Error de lectura en el archivo"
inline constexpr std::string_view kReadError = "Error de lectura en el archivo";
// "Comando o nombre de archivo incorrecto"
inline constexpr std::string_view kBadCommand = "Comando o nombre de archivo incorrecto";
// "No se puede ejecutar el programa"
inline constexpr std::string_view kCannotStart = "No se puede ejecutar el programa";
// "No se puede crear el directorio"
inline constexpr std::string_view kCannotMakeDirectory = "No se puede crear el directorio";
// "Error de escritura en el archivo de destino" (then the name and the
// reason: "disco lleno", "fichero demasiado grande")
inline constexpr std::string_view kWriteError = "Error de escritura en el archivo de destino";
// "No se puede crear el archivo de destino"
inline constexpr std::string_view kCannotCreateTarget = "No se puede crear el archivo de destino";
// "El archivo no puede copiarse sobre sí mismo"
inline constexpr std::string_view kCopyOntoItself =
    "El archivo no puede copiarse sobre s\xA1 mismo";
// "No se pueden copiar varios archivos en uno solo"
inline constexpr std::string_view kManyIntoOne = "No se pueden copiar varios archivos en uno solo";
// "Especificación de unidad no válida"
inline constexpr std::string_view kInvalidDrive = "Especificaci\xA2n de unidad no v\xA0lida";
// "Falta un parámetro obligatorio"
inline constexpr std::string_view kParameterMissing = "Falta un par\xA0metro obligatorio";
// "Demasiados parámetros"
inline constexpr std::string_view kTooManyParameters = "Demasiados par\xA0metros";
// "Sólo se admite la redirección > nul"
inline constexpr std::string_view kOnlyNulRedirection = "S\xA2lo se admite la redirecci\xA2n > nul";
// The copy report: the count right-aligned in 9 columns, then this
// ("        1 archivo(s) copiado(s)").
inline constexpr std::string_view kFilesCopied = " archivo(s) copiado(s)";
inline constexpr int kFilesCopiedCountWidth = 9;
// Separates a complaint from the name it is about.
inline constexpr std::string_view kNameSeparator = " - ";

}  // namespace platform::shell::messages
