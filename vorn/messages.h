// Every text vorn prints, in one table (Spanish, CP850 like the rest of the
// kit; the console shows it in the user's character set).
#pragma once

namespace vorn::msg {

// "vorn - herramienta del autor de VORN 2.0"
inline constexpr const char* kTitle = "vorn - herramienta del autor de VORN 2.0";
inline constexpr const char* kVersion = "vorn (VORN 2.0)";
inline constexpr const char* kUsage = "Uso: vorn ORDEN [argumentos]";
inline constexpr const char* kCommandsHeading = "\xE0rdenes:";  // "Órdenes:"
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

// vorn test: walkthrough transcripts played against the game.
inline constexpr const char* kTestSummary =
    "juega transcripciones de partidas y muestra d\xA2nde difieren";
inline constexpr const char* kTestUsage =
    "[--grabar | --actualizar] NOMBRE FICHERO...";
// "--grabar y --actualizar no van juntas"
inline constexpr const char* kRecordAndUpdate = "--grabar y --actualizar no van juntas";
// "--grabar graba un solo fichero"
inline constexpr const char* kRecordOneFile = "--grabar graba un solo fichero";
inline constexpr const char* kTestOk = ": ok";
// ":N: difiere"
inline constexpr const char* kTestDiffers = ": difiere";
// "  se esperaba: "
inline constexpr const char* kExpectedLabel = "  se esperaba: ";
// "  el jugador:  "
inline constexpr const char* kPlayedLabel = "  el jugador:  ";
// "(fin de la prueba)"
inline constexpr const char* kTranscriptEnd = "(fin de la prueba)";
// "(el jugador pide otra orden)"
inline constexpr const char* kPlayerAsksLine = "(el jugador pide otra orden)";
// "(el jugador espera una tecla)"
inline constexpr const char* kPlayerAsksKey = "(el jugador espera una tecla)";
// "(el jugador terminó)"
inline constexpr const char* kPlayerStopped = "(el jugador termin\xA2)";
// ": el jugador se detuvo en esta prueba"
inline constexpr const char* kStoppedInTranscript = ": el jugador se detuvo en esta prueba";
// "no se puede leer "
inline constexpr const char* kCannotRead = "no se puede leer ";
// "no se puede escribir "
inline constexpr const char* kCannotWrite = "no se puede escribir ";
// "no existe "
inline constexpr const char* kNoSuchTranscript = "no existe ";
// "no se puede jugar "
inline constexpr const char* kCannotPlay = "no se puede jugar ";
// "el juego no est\xA0 acabado"
inline constexpr const char* kUnfinished = "el juego no est\xA0 acabado";
// ": grabada, "
inline constexpr const char* kRecorded = ": grabada, ";
// " \xA2rdenes"
inline constexpr const char* kCommandsWord = " \xA2rdenes";
inline constexpr const char* kCommandWord = " orden";
inline constexpr const char* kUpdated = ": actualizada";
inline constexpr const char* kUnchanged = ": sin cambios";

}  // namespace vorn::msg
