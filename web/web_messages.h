// The page builder's texts (Spanish, CP850), which `vorn web` prints.
#pragma once

namespace web::messages {

inline constexpr const char* kNoSuchFile = "no existe";
inline constexpr const char* kNotAFile = "no es un archivo";
// "es demasiado grande"
inline constexpr const char* kTooLarge = "es demasiado grande";
// "está fuera de la carpeta del juego (enlaces seguidos); la página no lo publica"
inline constexpr const char* kOutsideGameFolder =
    "est\xA0 fuera de la carpeta del juego (enlaces seguidos); la p\xA0gina no lo publica";
// "el visor no lo muestra: dice \""
inline constexpr const char* kViewerRefuses = "el visor no lo muestra: dice \"";
// "otro archivo ocupa su sitio en la página"
inline constexpr const char* kPlaceTaken = "otro archivo ocupa su sitio en la p\xA0gina";
// "está fuera de la carpeta de su nombre (..)"
inline constexpr const char* kOutsideFolder = "est\xA0 fuera de la carpeta de su nombre (..)";
// "el jugador no lo acepta: el juego no está terminado: "
inline constexpr const char* kUnfinished =
    "el juego no est\xA0 terminado (el jugador no lo acepta): ";

}  // namespace web::messages
