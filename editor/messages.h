// Every fixed text the editor prints or asks with, in one table, so that the
// wording can be reviewed in one place. Texts are CP850; letters outside
// ASCII are written as escapes with the readable text in the comment
// (a = A0, e = 82, i = A1, o = A2, u = A3, inverted ? = A8). Literals are
// split where an escape would swallow a following hex digit.
#pragma once

#include <string_view>

namespace editor::msg {

// --- Shell ------------------------------------------------------------------

inline constexpr std::string_view kProductBanner =
    "VORN 2.0  Kit para escribir y jugar aventuras de texto";
// "Introductor de datos (I.D.) versión 2.0  (c) 1993 el equipo VORN"
inline constexpr std::string_view kTitleLine =
    "Introductor de datos (I.D.) versi\xA2n 2.0  (c) 1993 el equipo VORN";
inline constexpr std::string_view kOk = "Ok.";
inline constexpr std::string_view kCommandPrompt = "? ";
inline constexpr std::string_view kSyntaxErrorInCommand = "Error de sintaxis en la orden:";

// --- World definition -------------------------------------------------------

inline constexpr std::string_view kAskLocationCount = "NUMERO DE LOCALIDADES:";
// "No caben tantas localidades en memoria; el máximo es 32767."
inline constexpr std::string_view kTooManyLocations =
    "No caben tantas localidades en memoria; el m\xA0ximo es 32767.";
inline constexpr std::string_view kHereIsOne = "Here=1";
inline constexpr std::string_view kAskObjectCount = "NUMERO DE OBJETOS:6";
inline constexpr std::string_view kAskCarryLimit = "MAXIMO DE OBJETOS QUE SE PUEDEN LLEVAR:";
inline constexpr std::string_view kCurrentObjectIsOne = "Objeto actual 1";
inline constexpr std::string_view kAskDescription = "DESCRIPCION>";
inline constexpr std::string_view kAskStartPlace = "LOCALIDAD INICIAL>";
inline constexpr std::string_view kAskNormalExits = "1>";
inline constexpr std::string_view kAskAlternativeExits = "2>";
inline constexpr std::string_view kAskMessageToDefine = "NUMERO A CREAR O MODIFICAR:";
inline constexpr std::string_view kAskMessageText = "TEXTO:";
inline constexpr std::string_view kAskMessageToShow = "NUMERO A MOSTRAR:";
inline constexpr std::string_view kFreeMessage = "MENSAJE LIBRE";
// "¿NUEVO HERE?"
inline constexpr std::string_view kAskNewHere = "\xA8NUEVO HERE?";
// "¿NUEVO OBJETO ACTUAL?"
inline constexpr std::string_view kAskNewObject = "\xA8NUEVO OBJETO ACTUAL?";
inline constexpr std::string_view kNoLocations = "Error:No han sido definidas las localidades";
inline constexpr std::string_view kNoObjects = "Los objetos no se han definido";
inline constexpr std::string_view kNoCurrentLocation =
    "Error:No hay localidad actual; elija una con act loc";
inline constexpr std::string_view kNoCurrentObject =
    "Error:No hay objeto actual; elija uno con act obj";

// --- Inspection and pictures ------------------------------------------------

inline constexpr std::string_view kThereAre = "Existen ";
inline constexpr std::string_view kLocationsSuffix = " localidades.";
// "Escriba el número de la localidad a dar información:"
inline constexpr std::string_view kAskLocationInfo =
    "Escriba el n\xA3mero de la localidad a dar informaci\xA2n:";
inline constexpr std::string_view kNoSuchLocation = "La localidad no existe.";
inline constexpr std::string_view kLocationHeading = "LOCALIDAD ";
inline constexpr std::string_view kHeadingEnd = ":";
// "Descripción:"
inline constexpr std::string_view kDescriptionHeading = "Descripci\xA2n:";
inline constexpr std::string_view kNoDescription = "No se ha definido";
inline constexpr std::string_view kExitsHeading = "Salidas(Normal-Alternativa):";
// "Las salidas normales no están definidas"
inline constexpr std::string_view kNoNormalExits = "Las salidas normales no est\xA0n definidas";
inline constexpr std::string_view kNoAlternativeExits =
    "Las salidas alternativas no fueron definidas";
// "No hay gráfico."
inline constexpr std::string_view kNoPicture =
    "No hay gr\xA0"
    "fico.";
// "Pulse una tecla para ver el gráfico"
inline constexpr std::string_view kPressKeyForPicture =
    "Pulse una tecla para ver el gr\xA0"
    "fico";
// The command line that shows a picture is this text and the file name.
inline constexpr std::string_view kViewerProgram = "vistal";

inline constexpr std::string_view kObjectsSuffix = " objetos.El jugador puede llevar consigo ";
inline constexpr std::string_view kFullStop = ".";
// "Escriba el número del objeto a dar información:"
inline constexpr std::string_view kAskObjectInfo =
    "Escriba el n\xA3mero del objeto a dar informaci\xA2n:";
inline constexpr std::string_view kNoSuchObject = "El objeto no existe.";
inline constexpr std::string_view kObjectHeading = "OBJETO ";
inline constexpr std::string_view kNoName = "No fue definida";
inline constexpr std::string_view kStartPlaceHeading = "Localidad de comienzo:";
inline constexpr std::string_view kPlaceZero = "No fue definida o no es visible";
// "No está a la vista (localidad " place ")."
inline constexpr std::string_view kOutOfSightOpen = "No est\xA0 a la vista (localidad ";
inline constexpr std::string_view kOutOfSightClose = ").";

inline constexpr std::string_view kAskPictureFile = "Introduzca el nombre del fichero pcx:";
inline constexpr std::string_view kPictureAssociated = "El dibujo ha sido asociado a la localidad:";

// "Información de la versión del VORN."
inline constexpr std::string_view kVersionLine1 = "Informaci\xA2n de la versi\xA2n del VORN.";
// "Versión 2.0 para Ms-Dos  Revisión 1/10/93  BETA=SI."
inline constexpr std::string_view kVersionLine2 =
    "Versi\xA2n 2.0 para Ms-Dos  Revisi\xA2n 1/10/93  BETA=SI.";

// --- Command-definition mode ------------------------------------------------

// "Modo de creación de comandos."
inline constexpr std::string_view kCommandModeTitle = "Modo de creaci\xA2n de comandos.";
inline constexpr std::string_view kModePrompt = "PARSER DEFINE MODE>";
inline constexpr std::string_view kBackToEditor = "Vuelvo al I.D.";
inline constexpr std::string_view kSyntaxError = "Error de sintaxis.";
inline constexpr std::string_view kMemoryFull = "MEMORY FULL";
inline constexpr std::string_view kAskCode = "INTRODUZCA CODIGO (SI NECESITA AYUDA,TECLEE HELP)";
inline constexpr std::string_view kHelpMenu =
    "1-Microlenguaje 2-Mensaje 3-Cambiar Here 4-Coger 5-Dejar 6-Salida "
    "7-Inventario";
inline constexpr std::string_view kHelpHeading = "PREDIFINIDOS MOVIMIENTOS";
// "Código erroneo."
inline constexpr std::string_view kBadCode =
    "C\xA2"
    "digo erroneo.";
// A phrase the game file could not give back as typed.
inline constexpr std::string_view kBadPhrase =
    "Error:La frase no puede llevar comas ni empezar por blanco o comillas; "
    "no se ha guardado";

// --- Saving and loading -----------------------------------------------------

inline constexpr std::string_view kAskSaveName = "Nombre a grabar:";
inline constexpr std::string_view kAskLoadName = "Nombre a cargar";
// "Error:No se ha podido grabar el fichero " name ": " reason "."
inline constexpr std::string_view kSaveFailed = "Error:No se ha podido grabar el fichero ";
inline constexpr std::string_view kSaveFailedEnd = ".";
// "Error:No se ha podido cargar el fichero " name ": " reason
// ". El mundo en memoria no ha cambiado."
inline constexpr std::string_view kLoadFailed = "Error:No se ha podido cargar el fichero ";
inline constexpr std::string_view kReasonSeparator = ": ";
inline constexpr std::string_view kLoadFailedEnd = ". El mundo en memoria no ha cambiado.";

}  // namespace editor::msg
