// The page builder's texts (Spanish, CP850), which `vorn web` prints.
#pragma once

namespace web::messages {

inline constexpr const char* kNoSuchFile = "no existe";
// "está fuera de la carpeta de su nombre (..)"
inline constexpr const char* kOutsideFolder = "est\xA0 fuera de la carpeta de su nombre (..)";
// "el jugador no lo acepta: el juego no está terminado: "
inline constexpr const char* kUnfinished =
    "el juego no est\xA0 terminado (el jugador no lo acepta): ";

}  // namespace web::messages
