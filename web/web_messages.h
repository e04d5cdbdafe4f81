// The page builder's texts, which `vorn web` prints. Texts are written in
// UTF-8 and kept in CP850 (platform/cp850_text.h); `{}` marks where a value
// goes (platform/text_fill.h).
#pragma once

#include "platform/cp850_text.h"

namespace web::messages {

using namespace platform::text_literals;

inline constexpr const char* kNoSuchFile = "no existe"_cp850;
inline constexpr const char* kNotAFile = "no es un fichero"_cp850;
inline constexpr const char* kTooLarge = "es demasiado grande"_cp850;
inline constexpr const char* kOutsideGameFolder =
    "está fuera de la carpeta del juego (enlaces seguidos); la página no lo publica"_cp850;
// What the viewer says of the file.
inline constexpr const char* kViewerRefuses = "el visor no lo muestra: dice \"{}\""_cp850;
inline constexpr const char* kPlaceTaken = "otro fichero ocupa su sitio en la página"_cp850;
inline constexpr const char* kOutsideFolder = "está fuera de la carpeta de su nombre (..)"_cp850;
// A file of the game (its name as given) and why the page cannot carry it.
inline constexpr const char* kFileReason = "{}: {}"_cp850;
// The game's name.
inline constexpr const char* kUnfinished =
    "el juego no está acabado (el intérprete no lo acepta): {}"_cp850;

}  // namespace web::messages
