// Every fixed text the editor prints or asks with, in one table, so that the
// wording can be reviewed in one place. Texts are written in UTF-8 and kept
// in CP850 (platform/cp850_text.h); `{}` marks where a value goes
// (platform/text_fill.h).
#pragma once

#include <string_view>

#include "platform/cp850_text.h"

namespace editor::msg {

using namespace platform::text_literals;

// --- Shell ------------------------------------------------------------------

inline constexpr std::string_view kProductBanner =
    "VORN 2.0  Kit para escribir y jugar aventuras de texto"_cp850;
// The "ó" is two bytes in UTF-8 but one in CP850, so without the suffix the text's byte length
// would not match the columns it fills.
inline constexpr std::string_view kTitleLine =
    "Introductor de datos (I.D.) versión 2.0  (c) 1993 el equipo VORN"_cp850;
inline constexpr std::string_view kOk = "Ok."_cp850;
// The trailing blank counts: the transcript tests expect exactly "? ", and expect it last when the
// input ends without "end".
inline constexpr std::string_view kCommandPrompt = "? "_cp850;
// The command line as typed.
inline constexpr std::string_view kSyntaxErrorInCommand = "Error de sintaxis en la orden:{}"_cp850;

// --- World definition -------------------------------------------------------

inline constexpr std::string_view kAskLocationCount = "NUMERO DE LOCALIDADES:"_cp850;
// The most locations the editor holds.
inline constexpr std::string_view kTooManyLocations =
    "No caben tantas localidades en memoria; el máximo es {}."_cp850;
inline constexpr std::string_view kHereIsOne = "Here=1"_cp850;
inline constexpr std::string_view kAskObjectCount = "NUMERO DE OBJETOS:6"_cp850;
inline constexpr std::string_view kAskCarryLimit = "MAXIMO DE OBJETOS QUE SE PUEDEN LLEVAR:"_cp850;
inline constexpr std::string_view kCurrentObjectIsOne = "Objeto actual 1"_cp850;
inline constexpr std::string_view kAskDescription = "DESCRIPCION>"_cp850;
inline constexpr std::string_view kAskStartPlace = "LOCALIDAD INICIAL>"_cp850;
inline constexpr std::string_view kAskNormalExits = "1>"_cp850;
inline constexpr std::string_view kAskAlternativeExits = "2>"_cp850;
inline constexpr std::string_view kAskMessageToDefine = "NUMERO A CREAR O MODIFICAR:"_cp850;
inline constexpr std::string_view kAskMessageText = "TEXTO:"_cp850;
inline constexpr std::string_view kAskMessageToShow = "NUMERO A MOSTRAR:"_cp850;
inline constexpr std::string_view kFreeMessage = "MENSAJE LIBRE"_cp850;
inline constexpr std::string_view kAskNewHere = "¿NUEVO HERE?"_cp850;
inline constexpr std::string_view kAskNewObject = "¿NUEVO OBJETO ACTUAL?"_cp850;
// Shown when locationsDefined() finds fewer than two table entries. Entry 0 is not a location, so
// a table of size 1 still counts as none.
inline constexpr std::string_view kNoLocations =
    "Error:No han sido definidas las localidades"_cp850;
inline constexpr std::string_view kNoObjects = "Los objetos no se han definido"_cp850;
// associatePicture() prints this when currentLocationNumber() gives 0. That also happens after a
// load, which leaves `here` alone: with `here` 5 and a loaded table of 4 entries (locations 1 to
// 3), 5 selects nothing.
inline constexpr std::string_view kNoCurrentLocation =
    "Error:No hay localidad actual; elija una con act loc"_cp850;
inline constexpr std::string_view kNoCurrentObject =
    "Error:No hay objeto actual; elija uno con act obj"_cp850;

// --- Inspection and pictures ------------------------------------------------

// The count in running form.
inline constexpr std::string_view kLocationCount = "Existen {} localidades."_cp850;
// The test support repeats this wording in kLocationInfo, so change both together. An answer that
// is not a number reads as 0 and is refused.
inline constexpr std::string_view kAskLocationInfo =
    "Escriba el número de la localidad a dar información:"_cp850;
// The range is tested on the number as typed, before any rounding: with 3 locations, 3.4 is
// refused although it would round to 3, and so is 0.6.
inline constexpr std::string_view kNoSuchLocation = "La localidad no existe."_cp850;
// The number in running form.
inline constexpr std::string_view kLocationHeading = "LOCALIDAD {}:"_cp850;
inline constexpr std::string_view kDescriptionHeading = "Descripción:"_cp850;
inline constexpr std::string_view kNoDescription = "No se ha definido"_cp850;
// The two lines below it carry no label when exits are defined, so the order named here, normal
// then alternative, must match the order showLocationInfo() prints them in.
inline constexpr std::string_view kExitsHeading = "Salidas(Normal-Alternativa):"_cp850;
inline constexpr std::string_view kNoNormalExits = "Las salidas normales no están definidas"_cp850;
inline constexpr std::string_view kNoAlternativeExits =
    "Las salidas alternativas no fueron definidas"_cp850;
// Ends the display: neither the key press nor the viewer follows.
inline constexpr std::string_view kNoPicture = "No hay gráfico."_cp850;
// The console is flushed after this line and before the wait, so that the author sees the request
// before the program stops for a key.
inline constexpr std::string_view kPressKeyForPicture = "Pulse una tecla para ver el gráfico"_cp850;
// The command line that shows a picture is this text and the file name.
inline constexpr std::string_view kViewerProgram = "vistal"_cp850;

// The count and the carry limit in running form.
inline constexpr std::string_view kObjectCount =
    "Existen {} objetos.El jugador puede llevar consigo {}."_cp850;
inline constexpr std::string_view kAskObjectInfo =
    "Escriba el número del objeto a dar información:"_cp850;
inline constexpr std::string_view kNoSuchObject = "El objeto no existe."_cp850;
// Filled with the number as typed, not the entry it selects: 1.4 gives "OBJETO  1.4 :", the extra
// blanks coming from the running form.
inline constexpr std::string_view kObjectHeading = "OBJETO {}:"_cp850;
inline constexpr std::string_view kNoName = "No fue definida"_cp850;
inline constexpr std::string_view kStartPlaceHeading = "Localidad de comienzo:"_cp850;
// Chosen by comparing the text with "0", so a place written "00" does not bring it up. The place
// itself is still judged and printed below.
inline constexpr std::string_view kPlaceZero = "No fue definida o no es visible"_cp850;
// The place as written.
inline constexpr std::string_view kOutOfSight = "No está a la vista (localidad {})."_cp850;

// The answer follows textAnswer(): a,b.pcx gives the name "a", while "a,b.pcx" in quotes keeps the
// comma.
inline constexpr std::string_view kAskPictureFile = "Introduzca el nombre del fichero pcx:"_cp850;
// The length decides where the number lands. These 42 characters are three full zones, so,
// counting columns from 0, 14 blanks follow and the number starts at column 56. A text of 56 to 79
// characters would push it to the next line.
inline constexpr std::string_view kPictureAssociated =
    "El dibujo ha sido asociado a la localidad:"_cp850;

inline constexpr std::string_view kVersionLine1 = "Información de la versión del VORN."_cp850;
inline constexpr std::string_view kVersionLine2 =
    "Versión 2.0 para Ms-Dos  Revisión 1/10/93  BETA=SI."_cp850;

// --- Command-definition mode ------------------------------------------------

inline constexpr std::string_view kCommandModeTitle = "Modo de creación de comandos."_cp850;
inline constexpr std::string_view kModePrompt = "PARSER DEFINE MODE>"_cp850;
inline constexpr std::string_view kBackToEditor = "Vuelvo al I.D."_cp850;
inline constexpr std::string_view kSyntaxError = "Error de sintaxis."_cp850;
inline constexpr std::string_view kMemoryFull = "MEMORY FULL"_cp850;
inline constexpr std::string_view kAskCode =
    "INTRODUZCA CODIGO (SI NECESITA AYUDA,TECLEE HELP)"_cp850;
inline constexpr std::string_view kHelpMenu =
    "1-Microlenguaje 2-Mensaje 3-Cambiar Here 4-Coger 5-Dejar 6-Salida 7-Inventario"_cp850;
inline constexpr std::string_view kHelpHeading = "PREDIFINIDOS MOVIMIENTOS"_cp850;
inline constexpr std::string_view kBadCode = "Código erroneo."_cp850;
// A phrase the game file could not give back as typed.
inline constexpr std::string_view kBadPhrase =
    "Error:La frase no puede llevar comas ni empezar por blanco o comillas; no se ha guardado"_cp850;

// --- Saving and loading -----------------------------------------------------

inline constexpr std::string_view kAskSaveName = "Nombre a grabar:"_cp850;
// readLine() adds nothing after a prompt, so the typed name is echoed directly behind the last
// letter.
inline constexpr std::string_view kAskLoadName = "Nombre a cargar"_cp850;
// The file's name and the reason.
inline constexpr std::string_view kSaveFailed =
    "Error:No se ha podido grabar el fichero {}: {}."_cp850;
// The slots take the name, then the reason, which must come without its own full stop. The closing
// sentence holds because runLoadDialog() parses into a separate world and replaces the held one
// only on success.
inline constexpr std::string_view kLoadFailed =
    "Error:No se ha podido cargar el fichero {}: {}. El mundo en memoria no ha cambiado."_cp850;

}  // namespace editor::msg
