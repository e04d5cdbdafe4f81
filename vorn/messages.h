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

inline constexpr const char* kHelpSummary = "muestra las \xA2rdenes o c\xA2mo se usa una";

// vorn export and vorn import.
inline constexpr const char* kExportSummary = "escribe la fuente legible de un juego";
inline constexpr const char* kImportSummary = "graba el fichero de juego de una fuente";
// "no se puede leer el juego "
inline constexpr const char* kCannotReadGame = "no se puede leer el juego ";
// "no se puede leer la fuente "
inline constexpr const char* kCannotReadSource = "no se puede leer la fuente ";
// "no se puede escribir "
inline constexpr const char* kCannotWrite = "no se puede escribir ";
// " fallo en la fuente; no se ha grabado "
inline constexpr const char* kSourceOneFault = " fallo en la fuente; no se ha grabado ";
inline constexpr const char* kSourceFaults = " fallos en la fuente; no se ha grabado ";

// Faults of a source (each printed as FILE:LINE:COL: error: TEXT).
inline constexpr const char* kSourceQuoteStart = "\xAE";  // «
inline constexpr const char* kSourceQuoteEnd = "\xAF";    // »
// "falta la comilla que cierra el texto"
inline constexpr const char* kSourceUnclosedText = "falta la comilla que cierra el texto";
// "secuencia UTF-8 no válida"
inline constexpr const char* kSourceBadUtf8 = "secuencia UTF-8 no v\xA0lida (guarde la fuente en UTF-8)";
// "carácter de control U+0001 en un texto: escríbalo fuera de las comillas como <1>"
inline constexpr const char* kSourceControlInText = "car\xA0" "cter de control ";
inline constexpr const char* kSourceControlHint = " en un texto: escr\xA1" "balo fuera de las comillas como <";
// "el carácter U+20AC no tiene forma en CP850"
inline constexpr const char* kSourceNoCp850 = "el car\xA0" "cter ";
inline constexpr const char* kSourceNoCp850End = " no tiene forma en CP850";
// "un carácter por su número se escribe <N>, con N de 0 a 255"
inline constexpr const char* kSourceBadByte =
    "un car\xA0" "cter por su n\xA3mero se escribe <N>, con N de 0 a 255";
// "número fuera de rango: «"
inline constexpr const char* kSourceNumberRange = "n\xA3mero fuera de rango: \xAE";
// "número mal escrito: «"
inline constexpr const char* kSourceBadNumber = "n\xA3mero mal escrito: \xAE";
// "no se entiende «"
inline constexpr const char* kSourceUnexpected = "no se entiende \xAE";
// "un texto va entre comillas rectas (\"), no tipográficas"
inline constexpr const char* kSourceStraightQuotes = "un texto va entre comillas rectas (\"), no tipogr\xA0" "ficas";
// "la línea debe empezar por una palabra"
inline constexpr const char* kSourceLineStart = "la l\xA1nea debe empezar por una palabra";
// "palabra desconocida: "
inline constexpr const char* kSourceUnknownWord = "palabra desconocida: ";
// "sobra lo que sigue"
inline constexpr const char* kSourceExtra = "sobra lo que sigue";
// "falta un número después de "
inline constexpr const char* kSourceExpectNumber = "falta un n\xA3mero despu\x82s de ";
// "falta un texto entre comillas después de "
inline constexpr const char* kSourceExpectText = "falta un texto entre comillas despu\x82s de ";
// " no es un número entero"
inline constexpr const char* kSourceNotWhole = " no es un n\xA3mero entero";
// "número fuera de rango (de 1 a 40): "
inline constexpr const char* kSourceRange = "n\xA3mero fuera de rango (de ";
inline constexpr const char* kSourceRangeTo = " a ";
// " ya se dio en la línea "
inline constexpr const char* kSourceAlreadyGiven = " ya se dio en la l\xA1nea ";
// "ese número ya está definido en la línea "
inline constexpr const char* kSourceEntryTwice = "ese n\xA3mero ya est\xA0 definido en la l\xA1nea ";
// "«mensaje N» sin texto es una línea de programa: va dentro de un comando"
inline constexpr const char* kSourceMessageWithoutText =
    "\xAEmensaje N\xAF sin texto es una l\xA1nea de programa: va dentro de un comando";
// " va en las líneas de una localidad"
inline constexpr const char* kSourceOnlyInLocation = " va en las l\xA1neas de una localidad";
// " va en la línea de un objeto"
inline constexpr const char* kSourceOnlyInObject = " va en la l\xA1nea de un objeto";
// " va en el programa de un comando"
inline constexpr const char* kSourceOnlyInCommand = " va en el programa de un comando";
// "un programa tiene como mucho 15 líneas"
inline constexpr const char* kSourceTooManyLines = "un programa tiene como mucho 15 l\xA1neas";
// "una línea de programa lleva como mucho 3 números tras su palabra"
inline constexpr const char* kSourceTooManyOperands =
    "una l\xA1nea de programa lleva como mucho 3 n\xA3meros tras su palabra";
// " lleva 2 números: localidad, mensaje"
inline constexpr const char* kSourceOperandsWanted = " lleva ";
inline constexpr const char* kSourceOperandsNumbers = " n\xA3meros: ";
// What each operand kind is called, in the order of db::Operand.
inline constexpr const char* kOperandNames[] = {
    "", "localidad", "objeto", "mensaje", "valor", "n\xA3mero"};
// "las salidas se escriben con norte, este, sur y oeste y sus números, con ninguna o entre comillas"
inline constexpr const char* kSourceExitsForm =
    "las salidas se escriben con norte, este, sur y oeste y sus n\xA3meros, con ninguna o entre comillas";
// " ya está en estas salidas"
inline constexpr const char* kSourceDirectionTwice = " ya est\xA0 en estas salidas";
// "una salida es un número entero de 0 a 99: "
inline constexpr const char* kSourceExitRange = "una salida es un n\xA3mero entero de 0 a 99: ";
// "el número pasa de "
inline constexpr const char* kSourceAboveCount = "el n\xA3mero pasa de ";
// "este comando tiene programa y pasa de «libre 11»: el fichero de juego no guardaría su programa"
inline constexpr const char* kSourceAboveFreeSlot = "este comando tiene programa y pasa de \xAElibre ";
inline constexpr const char* kSourceNotStored = "\xAF: el fichero de juego no guardar\xA1" "a su programa";
// Texts the game file cannot hold.
// "un texto tiene como mucho 255 caracteres"
inline constexpr const char* kTextTooLong = "un texto tiene como mucho 255 caracteres";
// "un texto no puede llevar <10>, <13> ni <26>: el fichero de juego los lee como fin de línea o de fichero"
inline constexpr const char* kTextLineEnd =
    "un texto no puede llevar <10>, <13> ni <26>: el fichero de juego los lee como fin de l\xA1nea o de fichero";
// "una frase no puede empezar por comillas"
inline constexpr const char* kPhraseLeadingQuote = "una frase no puede empezar por comillas";
// "una frase con comillas no puede llevar comas ni empezar por un blanco"
inline constexpr const char* kPhraseQuoteAndComma =
    "una frase con comillas no puede llevar comas ni empezar por un blanco";

// The comments of a source written by vorn export.
// "Fuente de un juego de VORN 2.0, escrita por vorn export."
inline constexpr const char* kSourceBanner1 = "Fuente de un juego de VORN 2.0, escrita por vorn export.";
// "vorn import FICHERO NOMBRE graba con ella el fichero de juego NOMBRE."
inline constexpr const char* kSourceBanner2 = "vorn import FICHERO NOMBRE graba con ella el fichero de juego NOMBRE.";
inline constexpr const char* kSectionMessages = "Mensajes";
inline constexpr const char* kSectionLocations = "Localidades";
inline constexpr const char* kSectionObjects = "Objetos";
inline constexpr const char* kSectionCommands = "Comandos";
// "objetos que el jugador puede llevar a la vez"
inline constexpr const char* kNoteCarry = "objetos que el jugador puede llevar a la vez";
// "0: sin acabar (el jugador no lo carga); 1: acabado"
inline constexpr const char* kNoteFinished = "0: sin acabar (el jugador no lo carga); 1: acabado";
// "número de la cabecera sin uso; el editor lo conserva"
inline constexpr const char* kNoteReserved = "n\xA3mero de la cabecera sin uso; el editor lo conserva";
// "el hueco de comando que el editor llenará el próximo"
inline constexpr const char* kNoteFreeSlot = "el hueco de comando que el editor llenar\xA0 el pr\xA2ximo";
// "línea vacía"
inline constexpr const char* kNoteEmptyLine = "l\xA1nea vac\xA1" "a";
inline constexpr const char* kNoteMissing = "no existe";
inline constexpr const char* kNoteNoLocation = "ninguna localidad";
// "vacío"
inline constexpr const char* kNoteEmpty = "vac\xA1o";
inline constexpr const char* kNoteEndLocation = "localidad final";
inline constexpr const char* kNoteFatalLocation = "localidad mortal";
inline constexpr const char* kNotePlayerReads = "el jugador lee";
inline constexpr const char* kNotePlayerReadsPlace = "el jugador lee la localidad ";
// "sin palabra clave: el jugador pasa por alto esta línea"
inline constexpr const char* kNoteRawLine = "sin palabra clave: el jugador pasa por alto esta l\xA1nea";
// "línea vacía: el jugador pasa a la siguiente"
inline constexpr const char* kNoteEmptyProgramLine = "l\xA1nea vac\xA1" "a: el jugador pasa a la siguiente";
// "la salida estándar"
inline constexpr const char* kStandardOutput = "la salida est\xA0ndar";

}  // namespace vorn::msg
