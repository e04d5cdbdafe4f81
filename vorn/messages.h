// Every text vorn prints, in one table (Spanish, CP850 like the rest of the
// kit; the console shows it in the user's character set).
#pragma once

namespace vorn::msg {

// "vorn - herramienta del autor de VORN 2.0"
inline constexpr const char* kTitle = "vorn - herramienta del autor de VORN 2.0";
inline constexpr const char* kVersion = "vorn (VORN 2.0)";
inline constexpr const char* kUsage = "Uso: vorn ORDEN [argumentos]";
inline constexpr const char* kCommandsHeading = "\x99rdenes:";  // "Órdenes:"
// "Escriba vorn help ORDEN para ver cómo se usa una orden."
inline constexpr const char* kHelpHint =
    "Escriba vorn help ORDEN para ver c\xA2mo se usa una orden.";
// "orden desconocida: "
inline constexpr const char* kUnknownCommand = "orden desconocida: ";
inline constexpr const char* kUsagePrefix = "Uso: vorn ";
// "faltan argumentos"
inline constexpr const char* kMissingArguments = "faltan argumentos";
// "sobran argumentos: "
inline constexpr const char* kExtraArgument = "sobra el argumento ";
// "opción desconocida: "
inline constexpr const char* kUnknownOption = "opci\xA2n desconocida: ";
// "falta el valor de la opción "
inline constexpr const char* kOptionNeedsValue = "falta el valor de la opci\xA2n ";

// vorn web
// "escribe una página web que juega la aventura"
inline constexpr const char* kWebSummary = "escribe una p\xA0gina web que juega la aventura";
inline constexpr const char* kWebUsage = "NOMBRE [-o ARCHIVO]";
// "no se encuentra la plantilla de la página: "
inline constexpr const char* kWebNoTemplate = "no se encuentra la plantilla de la p\xA0gina: ";
// "no es una plantilla de página: "
inline constexpr const char* kWebBadTemplate = "no es una plantilla de p\xA0gina: ";
inline constexpr const char* kWebMissingPicture = "aviso: falta la imagen ";
inline constexpr const char* kWebOfLocation = " de la localidad ";
// "; la página mostrará el aviso del visor"
inline constexpr const char* kWebShowsTheBox = "; la p\xA0gina mostrar\xA0 el aviso del visor";
// ": página escrita, "
inline constexpr const char* kWebWritten = ": p\xA0gina escrita, ";
// " imágenes"
inline constexpr const char* kWebPictures = " im\xA0genes";
// ", sin archivo de título"
inline constexpr const char* kWebNoTitle = ", sin archivo de t\xA1tulo";

inline constexpr const char* kHelpSummary = "muestra las \xA2rdenes o c\xA2mo se usa una";

}  // namespace vorn::msg
