// Every text vorn prints, in one table (Spanish). Texts are written in
// UTF-8 and kept in CP850 like the rest of the kit (platform/cp850_text.h;
// the console shows them in the user's character set); `{}` marks where a
// value goes (platform/text_fill.h).
#pragma once

#include "platform/cp850_text.h"

namespace vorn::msg {

using namespace platform::text_literals;

inline constexpr const char* kTitle = "vorn - herramienta del autor de VORN 2.0"_cp850;
inline constexpr const char* kVersion = "vorn (VORN 2.0)"_cp850;
inline constexpr const char* kUsage = "Uso: vorn ORDEN [argumentos]"_cp850;
inline constexpr const char* kCommandsHeading = "Órdenes:"_cp850;
inline constexpr const char* kHelpHint =
    "Escriba vorn help ORDEN para ver cómo se usa una orden."_cp850;
inline constexpr const char* kUnknownCommand = "orden desconocida: {}"_cp850;
// The command's name, then its usage when it has one.
inline constexpr const char* kCommandUsage = "Uso: vorn {}"_cp850;
inline constexpr const char* kMissingArguments = "faltan argumentos"_cp850;
inline constexpr const char* kExtraArgument = "sobra el argumento {}"_cp850;
inline constexpr const char* kUnknownOption = "opción desconocida: {}"_cp850;
inline constexpr const char* kOptionNeedsValue = "falta el valor de la opción {}"_cp850;

// A file that could not be written, and why.
inline constexpr const char* kFileReason = "{}: {}"_cp850;

// A command's output that is one of its inputs: the output, the input.
inline constexpr const char* kOutputIsInput =
    "no se escribe {}: es el mismo fichero que {}, que vorn lee; nada se ha escrito"_cp850;

// vorn web
inline constexpr const char* kWebSummary = "escribe una página web que juega la aventura"_cp850;
inline constexpr const char* kWebUsage = "NOMBRE [-o FICHERO]"_cp850;
// The template's path.
inline constexpr const char* kWebNoTemplate = "no se encuentra la plantilla de la página: {}"_cp850;
inline constexpr const char* kWebBadTemplate = "no es una plantilla de página: {}"_cp850;
// The picture's name, its location and why it is missing.
inline constexpr const char* kWebMissingPicture =
    "aviso: falta el dibujo {} de la localidad {} ({}); la página mostrará el aviso del visor"_cp850;
// A file the page does not carry: its name, its location and why.
inline constexpr const char* kWebLeftOut =
    "aviso: la página no lleva {} de la localidad {} ({}); la página mostrará el aviso del visor"_cp850;
// The title file the page does not carry, and why.
inline constexpr const char* kWebLeftOutTitle =
    "aviso: la página no lleva {}, el título ({}); la página sigue sin título"_cp850;
// A file the page carries, as the page names it.
inline constexpr const char* kWebCarries = "  lleva {}"_cp850;
// The page's file, its size, the number of pictures and kPictureWord or
// kPicturesWord, for a game with a title file and for one without.
inline constexpr const char* kWebWritten = "{}: página escrita, {}, {} {}"_cp850;
inline constexpr const char* kWebWrittenNoTitle =
    "{}: página escrita, {}, {} {}, sin fichero de título"_cp850;
inline constexpr const char* kPictureWord = "dibujo"_cp850;
inline constexpr const char* kPicturesWord = "dibujos"_cp850;
// The page's file, the size it would have, the largest a page may have,
// and its largest files (kWebLargeFile each, between commas).
inline constexpr const char* kWebTooLarge =
    "no se escribe {}: la página tendría {} y no puede pasar de {}; lo que más ocupa: {}"_cp850;
// A file the page would carry and what it takes in the page.
inline constexpr const char* kWebLargeFile = "{} ({})"_cp850;

inline constexpr const char* kListSummary = "muestra los juegos de la carpeta de trabajo"_cp850;

inline constexpr const char* kHelpSummary = "muestra las órdenes o cómo se usa una"_cp850;

// vorn check and vorn map.
inline constexpr const char* kCheckSummary =
    "busca en un juego los errores que detendrían al intérprete"_cp850;
inline constexpr const char* kCheckUsage = "NOMBRE|FUENTE [--permitir REGLA]..."_cp850;
inline constexpr const char* kMapSummary = "dibuja el mapa del juego (DOT, SVG, PNG o texto)"_cp850;
inline constexpr const char* kMapUsage =
    "NOMBRE [-o FICHERO.svg|FICHERO.png|FICHERO.dot] [--mostrar | --texto]"_cp850;
// vorn map --texto: the number line of location 1, an end and a fatal
// location; the list of what the grid does not draw: a one-way exit (from,
// letter, to), a two-way passage (and the letter back), what opens an
// alternative exit, a command's move (from, to, phrases).
inline constexpr const char* kTextMapStart = "{} (inicio)"_cp850;
inline constexpr const char* kTextMapEnd = "{} (fin)"_cp850;
inline constexpr const char* kTextMapFatal = "{} (muerte)"_cp850;
inline constexpr const char* kTextMapListed = "Salidas que el dibujo no une y movimientos:"_cp850;
inline constexpr const char* kTextMapExit = "{} {} -> {}"_cp850;
inline constexpr const char* kTextMapPassage = "{} {} <-> {} {}"_cp850;
inline constexpr const char* kTextMapAlternative = " (alternativa)"_cp850;
inline constexpr const char* kTextMapOpenedBy = " (alternativa; la abre: {})"_cp850;
inline constexpr const char* kTextMapMove = "{} -> {}: {}"_cp850;
inline constexpr const char* kTextMapAnywhere = "cualquiera"_cp850;
inline constexpr const char* kMapShowAndText = "--mostrar y --texto no van juntas"_cp850;
inline constexpr const char* kError = "error"_cp850;
inline constexpr const char* kWarning = "aviso"_cp850;
// A finding: the game, the line, kError or kWarning, the text; then the
// rule that made it, in kFindingWithRule.
inline constexpr const char* kFinding = "{}:{}: {}: {}"_cp850;
inline constexpr const char* kFindingWithRule = "{}:{}: {}: {} [{}]"_cp850;
// A fault of a source: the file, the line, the column, kError, the text.
inline constexpr const char* kSourceFault = "{}:{}:{}: {}: {}"_cp850;
// The summary: the errors' count and word, the warnings' count and word.
inline constexpr const char* kFindingCounts = "{} {}, {} {}"_cp850;
inline constexpr const char* kErrorsWord = "errores"_cp850;
inline constexpr const char* kErrorWord = "error"_cp850;
inline constexpr const char* kWarningsWord = "avisos"_cp850;
inline constexpr const char* kWarningWord = "aviso"_cp850;
inline constexpr const char* kNoFindings = "Sin errores ni avisos"_cp850;
// Rule names and summaries (the manual lists them).
inline constexpr const char* kRuleExitRange = "salida-fuera"_cp850;
inline constexpr const char* kRuleExitRangeSummary =
    "una salida (normal o alternativa) lleva a una localidad que no existe"_cp850;
inline constexpr const char* kRuleExit99 = "salida-99"_cp850;
inline constexpr const char* kRuleExit99Summary =
    "un 99 que el intérprete toma como salida a la localidad 99: este u oeste, el norte de una localidad de fin que el jugador puede dejar (la 1, o una a la que lleva un comando), o el sur de una de muerte a la que lleva un comando"_cp850;
inline constexpr const char* kRulePlace = "lugar-fuera"_cp850;
inline constexpr const char* kRulePlaceSummary =
    "un objeto está en una localidad que no existe"_cp850;
inline constexpr const char* kRuleOperand = "operando-fuera"_cp850;
inline constexpr const char* kRuleOperandSummary =
    "un operando de una acción elige una localidad, objeto, mensaje o valor que no existe"_cp850;
inline constexpr const char* kRuleOpcode = "accion-nula"_cp850;
inline constexpr const char* kRuleOpcodeSummary =
    "un código de acción que no hace nada: desconocido, fraccionario, o una acción de las líneas 1 sola (10 a 15) en otra línea"_cp850;
inline constexpr const char* kRulePicture = "dibujo"_cp850;
inline constexpr const char* kRulePictureSummary =
    "un dibujo que no existe o que el visor rechazaría (no es PCX, o no tiene modo en el PC del kit)"_cp850;
inline constexpr const char* kRuleNeverTyped = "frase-imposible"_cp850;
inline constexpr const char* kRuleNeverTypedSummary =
    "una frase con la que no coincide ninguna línea que el jugador pueda teclear"_cp850;
inline constexpr const char* kRuleQuotedPhrase = "frase-coma"_cp850;
inline constexpr const char* kRuleQuotedPhraseSummary =
    "una frase con una coma, con la que sólo coincide una orden escrita entre comillas"_cp850;
inline constexpr const char* kRuleExitLength = "salidas-8"_cp850;
inline constexpr const char* kRuleExitLengthSummary =
    "un código de salidas que no tiene 8 caracteres (se dice qué salidas hace de verdad)"_cp850;
inline constexpr const char* kRuleUnreachable = "localidad-inalcanzable"_cp850;
inline constexpr const char* kRuleUnreachableSummary =
    "una localidad a la que no se llega desde la 1 por ninguna salida ni comando"_cp850;
inline constexpr const char* kRuleUnseen = "objeto-invisible"_cp850;
inline constexpr const char* kRuleUnseenSummary = "un objeto que nunca se puede ver"_cp850;
inline constexpr const char* kRuleShadowed = "frase-tapada"_cp850;
inline constexpr const char* kRuleShadowedSummary =
    "una frase que nunca coincide porque otra anterior acepta lo mismo"_cp850;
inline constexpr const char* kRuleMovement = "frase-movimiento"_cp850;
inline constexpr const char* kRuleMovementSummary =
    "una frase que el intérprete toma por un movimiento (ir, n, e, s, o)"_cp850;
inline constexpr const char* kRuleArticle = "frase-articulo"_cp850;
inline constexpr const char* kRuleArticleSummary =
    "una frase cuyo resto empieza por un artículo que el intérprete quita"_cp850;
inline constexpr const char* kRuleEmptyMessage = "mensaje-vacio"_cp850;
inline constexpr const char* kRuleEmptyMessageSummary =
    "un mensaje vacío que muestra un comando, o el 39 o el 40 cuando hay localidades de muerte o de fin"_cp850;
inline constexpr const char* kRuleErasedMessage = "mensaje-borrado"_cp850;
inline constexpr const char* kRuleErasedMessageSummary =
    "el mensaje de camal o camno, que el borrado de pantalla que sigue quita enseguida"_cp850;
inline constexpr const char* kRuleEmptyPicture = "dibujo-vacio"_cp850;
inline constexpr const char* kRuleEmptyPictureSummary =
    "un campo de dibujo vacío ($ es sin dibujo)"_cp850;
inline constexpr const char* kRuleTitle = "titulo"_cp850;
inline constexpr const char* kRuleTitleSummary = "falta el fichero de título, o no es texto"_cp850;
inline constexpr const char* kRuleNoEnd = "sin-fin"_cp850;
inline constexpr const char* kRuleNoEndSummary = "ninguna localidad de fin se alcanza"_cp850;
inline constexpr const char* kRuleUnfinished = "sin-acabar"_cp850;
inline constexpr const char* kRuleUnfinishedSummary =
    "el juego no está acabado: el intérprete lo rechaza"_cp850;
inline constexpr const char* kRuleDeadLines = "lineas-muertas"_cp850;
inline constexpr const char* kRuleDeadLinesSummary =
    "líneas de programa que nunca se ejecutan (tras ret o lobj; un ret tras lobj es el fin de la entrada del editor)"_cp850;
inline constexpr const char* kRuleIdle = "comando-vacio"_cp850;
inline constexpr const char* kRuleIdleSummary = "un comando con frase que no hace nada"_cp850;
inline constexpr const char* kRuleValueNeverSet = "valor-nunca"_cp850;
inline constexpr const char* kRuleValueNeverSetSummary =
    "una condición val que espera un número que ningún camval pone (los valores empiezan en 0)"_cp850;
inline constexpr const char* kRuleNeverCarried = "objeto-sin-coger"_cp850;
inline constexpr const char* kRuleNeverCarriedSummary =
    "una condición obj, pero ningún comando coge: ningún objeto se lleva nunca"_cp850;
inline constexpr const char* kRuleNoCarry = "limite-cero"_cp850;
inline constexpr const char* kRuleNoCarrySummary =
    "hay un comando de coger pero el límite de objetos es 0"_cp850;
// Finding texts. A finding names where it stands first: kLocationWhere,
// kObjectWhere (the number and the name) or kSlotWhere (the number and the
// phrase), with kSlotLine or kSlotLineAction (the line and its keyword).
inline constexpr const char* kLocationWhere = "localidad {}"_cp850;
inline constexpr const char* kObjectWhere = "objeto {} (\"{}\")"_cp850;
inline constexpr const char* kSlotWhere = "comando {} (\"{}\")"_cp850;
inline constexpr const char* kSlotLine = "{}, línea {}"_cp850;
inline constexpr const char* kSlotLineAction = "{}, línea {}: {}"_cp850;
inline constexpr const char* kNormalExits = "salidas normales"_cp850;
inline constexpr const char* kAlternativeExits = "salidas alternativas"_cp850;
inline constexpr const char* kDirNorth = "norte"_cp850;
inline constexpr const char* kDirEast = "este"_cp850;
inline constexpr const char* kDirSouth = "sur"_cp850;
inline constexpr const char* kDirWest = "oeste"_cp850;
// What an operand selects, with its number, and the table's entries.
inline constexpr const char* kKindLocation = "la localidad {}"_cp850;
inline constexpr const char* kKindObject = "el objeto {}"_cp850;
inline constexpr const char* kKindMessage = "el mensaje {}"_cp850;
inline constexpr const char* kKindValue = "el valor {}"_cp850;
// How many entries a table has, as "(hay ...)" says it: one, or any other
// number.
inline constexpr const char* kOneLocation = "1 localidad"_cp850;
inline constexpr const char* kLocationsCount = "{} localidades"_cp850;
inline constexpr const char* kOneObject = "1 objeto"_cp850;
inline constexpr const char* kObjectsCount = "{} objetos"_cp850;
inline constexpr const char* kMessagesCount = "{} mensajes"_cp850;
inline constexpr const char* kValuesCount = "{} valores"_cp850;
// Where, the direction, the exits' kind, the code, the number, the count
// of locations and what the player does (kGoingStops, kGoingNowhere).
inline constexpr const char* kExitOutOfRange =
    "{}: la salida {} de las {} \"{}\" lleva a la localidad {}, que no existe (hay {}); {}"_cp850;
inline constexpr const char* kGoingStops =
    "el intérprete se detiene con \"número fuera de rango\" al ir por ella"_cp850;
inline constexpr const char* kGoingNowhere =
    "el jugador queda en una localidad vacía al ir por ella"_cp850;
// The location, the exits' kind and the code.
inline constexpr const char* kExit99Where = "{} ({} \"{}\")"_cp850;
// Where (kExit99Where) and the count of locations.
inline constexpr const char* kEastWest99 =
    "{}: un 99 al este o al oeste no marca nada: es una salida a la localidad 99, que no existe (hay {})"_cp850;
inline constexpr const char* kNorth99Start =
    "{}: el norte 99 la hace de fin, pero el jugador empieza en ella sin que el fin cuente y al ir al norte va a la localidad 99, que no existe (hay {})"_cp850;
// Where (kExit99Where), the command's number and phrase, and the count of
// locations.
inline constexpr const char* kNorth99Moved =
    "{}: el norte 99 la hace de fin, pero el comando {} (\"{}\") lleva al jugador a ella sin que el fin cuente y al ir al norte va a la localidad 99, que no existe (hay {})"_cp850;
inline constexpr const char* kSouth99Moved =
    "{}: el sur 99 la hace de muerte, pero el comando {} (\"{}\") lleva al jugador a ella y la muerte sólo cuenta en el turno siguiente; si el jugador va al sur antes, va a la localidad 99, que no existe (hay {})"_cp850;
// The object and its place (then the number and the count of locations).
inline constexpr const char* kPlaceNotWhole =
    "{}: su lugar \"{}\" no es un número entero de localidad; el objeto no se verá nunca"_cp850;
inline constexpr const char* kPlaceNotLocation =
    "{}: su lugar \"{}\" es la localidad {}, que no existe (hay {}); el objeto no se verá nunca"_cp850;
// The line, the operand (kKind...), how many entries its table has (the
// counts above) and what the player does.
inline constexpr const char* kOperandBeyond = "{}: {} no existe (hay {}); {}"_cp850;
inline constexpr const char* kStops =
    "el intérprete se detiene con \"número fuera de rango\""_cp850;
inline constexpr const char* kNeverHolds = "la condición no se cumple nunca"_cp850;
inline constexpr const char* kObjectLost = "el objeto desaparece"_cp850;
// The line, the operand (kKind...) and what the player does.
inline constexpr const char* kOperandZero = "{}: {} no existe; {}"_cp850;
inline constexpr const char* kLandsNowhere = "el jugador queda en una localidad vacía"_cp850;
inline constexpr const char* kMovesNothing = "la línea no mueve nada"_cp850;
inline constexpr const char* kSwitchesNothing = "la acción no cambia ninguna salida"_cp850;
inline constexpr const char* kFractionPlace =
    "{}: {} no es un número entero: el intérprete lo guarda tal cual y ni los objetos ni las condiciones de esa localidad lo reconocen"_cp850;
// The line, the code, and the first and last opcode.
inline constexpr const char* kUnknownOpcode =
    "{}: el código de acción {} no existe (son {} a {}); el intérprete no hace nada en esta línea"_cp850;
// The line, the opcode and its keyword.
inline constexpr const char* kPredefinedLate =
    "{}: la acción {} ({}) sólo vale en la línea 1; aquí el intérprete no hace nada"_cp850;
// The location, the picture's name and why the viewer fails on it.
inline constexpr const char* kPictureFinding = "{}: el dibujo \"{}\" {}"_cp850;
inline constexpr const char* kPictureMissing =
    "no existe; el visor dirá que no encuentra el fichero"_cp850;
inline constexpr const char* kPictureMissingElsewhere =
    "no existe en la carpeta de trabajo, donde lo busca el intérprete (no junto al juego); ejecute vorn check en la carpeta del juego"_cp850;
inline constexpr const char* kPictureNotPcx = "no es un dibujo PCX; el visor lo rechaza"_cp850;
inline constexpr const char* kPictureNoType =
    "no tiene el tamaño de ningún modo de vídeo; el visor lo rechaza"_cp850;
inline constexpr const char* kPictureHercules =
    "es para Hercules (720 x 348) y el PC del kit es VGA; el visor lo rechaza"_cp850;
inline constexpr const char* kPicturePalette =
    "no trae la paleta de 256 colores al final; el visor no puede mostrarlo"_cp850;
// The reason.
inline constexpr const char* kPictureUnreadable = "no se puede leer: {}"_cp850;
inline constexpr const char* kPictureBadLayout =
    "tiene más planos o bits, o líneas más largas, de lo que su modo de vídeo muestra; el visor dice \"Error al mostrar el archivo.\""_cp850;
inline constexpr const char* kPictureShortData =
    "acaba antes de su última línea; el visor dibuja lo que hay y dice \"Error al mostrar el archivo.\""_cp850;
// What the viewer's box says.
inline constexpr const char* kPictureRefused = "no lo muestra el visor: dice \"{}\""_cp850;
// The location, the exits' kind, the code, its length, the length a code
// has, and the exits the player reads (kExitTo each, or kExitNone).
inline constexpr const char* kExitLength =
    "{}: las {} \"{}\" no tienen {} caracteres, sino {}; el intérprete las lee como {} (el oeste son siempre los dos últimos caracteres)"_cp850;
// The direction and the location.
inline constexpr const char* kExitTo = "{} a {}"_cp850;
inline constexpr const char* kExitNone = "ninguna salida"_cp850;
// The location.
inline constexpr const char* kUnreachable =
    "{}: no se llega a ella desde la localidad 1 por ninguna salida, salida alternativa ni comando"_cp850;
// The object (and the location it is in).
inline constexpr const char* kUnseenNowhere =
    "{}: no está en ninguna localidad y ninguna línea lobj lo pone en una que se alcance; no se verá nunca"_cp850;
inline constexpr const char* kUnseenUnreachable =
    "{}: está en la localidad {}, a la que no se llega, y ninguna línea lobj lo pone en otra; no se verá nunca"_cp850;
// The command, its phrase, and the earlier command's number and phrase.
inline constexpr const char* kShadowed =
    "{}: la frase \"{}\" no coincide nunca: el comando {} (\"{}\") va antes y acepta lo mismo"_cp850;
// The command and its phrase.
inline constexpr const char* kMovementPhrase =
    "{}: la frase \"{}\" es un movimiento para el intérprete: escrita así, mueve al jugador y no llega a este comando"_cp850;
// The command, its phrase, the article the player removes and the phrase
// that matches.
inline constexpr const char* kArticlePhrase =
    "{}: la frase \"{}\" no coincide así escrita: el intérprete quita \"{}\" de lo que teclea; escriba \"{}\""_cp850;
// The line and the message.
inline constexpr const char* kEmptyMessageShown =
    "{}: muestra el mensaje {}, que está vacío (el intérprete muestra una línea en blanco)"_cp850;
// The message and the first fatal (or end) location.
inline constexpr const char* kEmptyFatalMessage =
    "mensaje {}: está vacío y la localidad {} es de muerte; el intérprete lo muestra antes de volver a empezar"_cp850;
inline constexpr const char* kEmptyEndMessage =
    "mensaje {}: está vacío y la localidad {} es de fin; el intérprete lo muestra al acabar el juego"_cp850;
// The location.
// The action line (slot, line, keyword) and the message.
inline constexpr const char* kErasedMessage =
    "{}: el mensaje {} sale justo antes de que la pantalla se borre para volver a mostrar la localidad, así que no se llega a ver; ponga el mensaje 0 y dé la noticia después con camval"_cp850;
inline constexpr const char* kEmptyPicture =
    "{}: el campo de dibujo está vacío; el intérprete llama al visor sin nombre en cada visita (\"$\" es sin dibujo)"_cp850;
// The title file (and the control byte).
inline constexpr const char* kTitleMissing =
    "no hay fichero de título \"{}\"; el intérprete mostrará un error en su lugar antes de empezar"_cp850;
inline constexpr const char* kTitleNotText =
    "el fichero de título \"{}\" no es texto (tiene el byte de control {})"_cp850;
inline constexpr const char* kNoEnd =
    "ninguna localidad de fin (norte 99) se alcanza: el juego no puede terminar bien"_cp850;
inline constexpr const char* kCheckUnfinished =
    "el juego no está acabado (la cabecera dice 0): el intérprete lo rechaza; termínelo con \"fin\" en el editor o con \"acabado 1\" en la fuente"_cp850;
// The line, the line that ends the program and its keyword.
inline constexpr const char* kDeadLines =
    "{}: la línea no se ejecuta nunca: la línea {} ({}) termina el programa antes"_cp850;
// The command's number and phrase.
inline constexpr const char* kIdle =
    "comando {} (\"{}\"): no hace nada (todas sus líneas tienen el código 0)"_cp850;
inline constexpr const char* kNoCarry =
    "comando {} (\"{}\"): coge, pero el límite de objetos es 0: nada se puede coger"_cp850;
// The line, the value and the number it is compared with.
inline constexpr const char* kValueNeverSet =
    "{}: el valor {} sólo es 0 al empezar y ningún camval le da {}; la condición no se cumple nunca"_cp850;
// The line, the take action's opcode and the object.
inline constexpr const char* kNeverCarried =
    "{}: ningún comando coge (acción {}), así que el jugador no lleva nunca el objeto {} y la condición no se cumple nunca"_cp850;
// A phrase only a line typed between double quotes matches: the command,
// and the line that does.
inline constexpr const char* kQuotedPhrase =
    "{}: la frase lleva una coma y el intérprete corta la orden en su primera coma, así que sólo coincide si el jugador la escribe entre comillas: {}; dígaselo en el juego o quite la coma"_cp850;
// A phrase no typed line matches: the slot, and why (kNeverTypedEmptyVerb,
// kNeverTypedKey or kNeverTypedRule).
inline constexpr const char* kNeverTyped =
    "{}: el jugador no puede teclear ninguna línea que coincida con su frase: {}"_cp850;
inline constexpr const char* kNeverTypedEmptyVerb =
    "empieza por un blanco, así que su verbo está vacío"_cp850;
// The byte.
inline constexpr const char* kNeverTypedKey = "lleva el carácter <{}>, que no se teclea"_cp850;
// The longest line.
inline constexpr const char* kNeverTypedRule =
    "sin comillas una línea acaba en su primera coma y pierde los blancos y tabuladores del "
    "principio, entre comillas acaba en las siguientes comillas, y no pasa de {} caracteres"_cp850;
// vorn map's reasons.
inline constexpr const char* kMapBadGraph = "Graphviz no entiende el mapa"_cp850;
// The format.
inline constexpr const char* kMapCannotRender =
    "Graphviz no puede dibujar el mapa en formato {}"_cp850;
// The file's name (and the reason).
inline constexpr const char* kMapBadFormat =
    "el fichero del mapa debe acabar en .svg, .png o .dot: {}"_cp850;
inline constexpr const char* kMapCannotWrite = "no se puede grabar el mapa {}: {}"_cp850;
// The number of locations above which exits are straight lines.
inline constexpr const char* kMapStraightLines =
    "mapa de más de {} localidades: las salidas se dibujan en línea recta"_cp850;
// A phrase that opens alternative exits, and the location it is typed in.
inline constexpr const char* kMapTypedIn = "{} (en {})"_cp850;
inline constexpr const char* kMapNoTerminal =
    "--mostrar necesita un terminal (la salida no es un terminal, o TERM=dumb)"_cp850;
// (end of vorn check and vorn map)

// vorn test: walkthrough transcripts played against the game.
inline constexpr const char* kTestSummary =
    "juega transcripciones de partidas y muestra dónde difieren"_cp850;
inline constexpr const char* kTestUsage =
    "[--grabar | --actualizar | --cobertura] NOMBRE FICHERO..."_cp850;
inline constexpr const char* kRecordAndUpdate =
    "--grabar, --actualizar y --cobertura no van juntas"_cp850;
inline constexpr const char* kRecordOneFile = "--grabar graba un solo fichero"_cp850;
// The transcript's file (and the line).
inline constexpr const char* kTestOk = "{}: ok"_cp850;
inline constexpr const char* kTestDiffers = "{}:{}: difiere"_cp850;
// The line expected, the line the player printed.
inline constexpr const char* kExpected = "  se esperaba:   {}"_cp850;
inline constexpr const char* kPlayed = "  el intérprete: {}"_cp850;
inline constexpr const char* kTranscriptEnd = "(fin de la prueba)"_cp850;
inline constexpr const char* kPlayerAsksLine = "(el intérprete pide otra orden)"_cp850;
inline constexpr const char* kPlayerAsksKey = "(el intérprete espera una tecla)"_cp850;
inline constexpr const char* kPlayerStopped = "(el intérprete terminó)"_cp850;
inline constexpr const char* kStoppedInTranscript =
    "{}: el intérprete se detuvo en esta prueba"_cp850;
// The file's name and the reason.
inline constexpr const char* kCannotRead = "no se puede leer {}: {}"_cp850;
inline constexpr const char* kCannotWrite = "no se puede escribir {}: {}"_cp850;
// The game's name.
inline constexpr const char* kCannotPlayUnfinished =
    "no se puede jugar {}: el juego no está acabado"_cp850;
// The file, the count and kCommandWord or kCommandsWord.
inline constexpr const char* kRecorded = "{}: grabada, {} {}"_cp850;
inline constexpr const char* kCommandsWord = "órdenes"_cp850;
inline constexpr const char* kCommandWord = "orden"_cp850;
inline constexpr const char* kUpdated = "{}: actualizada"_cp850;
inline constexpr const char* kUnchanged = "{}: sin cambios"_cp850;
// The largest transcript vorn test reads, in megabytes.
inline constexpr const char* kTranscriptTooLarge =
    "la transcripción pasaría de {} MB, lo más que vorn test lee"_cp850;

// vorn test --cobertura: each group's heading with its count, an entry's
// number and first words, first words cut short, and the summary.
inline constexpr const char* kCoverageLocations = "localidades sin visitar ({}):"_cp850;
inline constexpr const char* kCoverageCommands = "comandos sin usar ({}):"_cp850;
inline constexpr const char* kCoverageMessages = "mensajes sin mostrar ({}):"_cp850;
inline constexpr const char* kCoverageObjects = "objetos sin coger ({}):"_cp850;
inline constexpr const char* kCoverageEntry = "  {}  {}"_cp850;
inline constexpr const char* kCoverageCut = "{}..."_cp850;
inline constexpr const char* kCoverageSummary =
    "cubre {} de {} localidades, {} de {} comandos, {} de {} mensajes, {} de {} objetos"_cp850;

// vorn solve: the shortest way to win and the ways to become unwinnable.
inline constexpr const char* kSolveSummary =
    "busca la solución más corta y los caminos sin salida de un juego"_cp850;
inline constexpr const char* kSolveUsage = "NOMBRE [-o FICHERO] [--limite ESTADOS]"_cp850;
// The orders' count and kCommandWord or kCommandsWord, the states seen.
inline constexpr const char* kSolved = "solución de {} {} ({} estados)"_cp850;
// The game's name and the orders that lead into a state from which no end
// location can be reached.
inline constexpr const char* kDeadEnd = "{}: aviso: sin salida tras: {} [sin-salida]"_cp850;
// The game's name and how many more such ways were left out.
inline constexpr const char* kMoreDeadEnds =
    "{}: aviso: y {} caminos sin salida más, que empiezan más lejos [sin-salida]"_cp850;
// The game's name and the states seen.
inline constexpr const char* kUnsolvable =
    "{}: ninguna localidad de fin se puede alcanzar ({} estados explorados)"_cp850;
// The game's name, the limit and the orders every sequence of which was tried.
inline constexpr const char* kLimitUnsolved =
    "{}: límite de {} estados alcanzado sin decidir: ninguna solución de {} órdenes o menos"_cp850;
// The game's name and the limit.
inline constexpr const char* kLimitDeadEnds =
    "{}: aviso: límite de {} estados alcanzado: los caminos sin salida no se han buscado"_cp850;
// The game's name.
inline constexpr const char* kFatalStart =
    "{}: la localidad 1 es de muerte: el juego vuelve a empezar sin pedir ninguna orden"_cp850;
// The states seen, the orders deep the search has gone.
inline constexpr const char* kSolveProgress = "{} estados, {} órdenes de profundidad"_cp850;
// The largest limit and the word given.
inline constexpr const char* kBadLimit =
    "--limite pide un número de estados de 1 a {}, no {}"_cp850;
// The orders from the start to the one the player stopped in.
inline constexpr const char* kSolveStoppedAfter = "el intérprete se detuvo tras: {}"_cp850;
inline constexpr const char* kOrderSeparator = ", "_cp850;

// vorn export and vorn import.
inline constexpr const char* kExportUsage = "NOMBRE [-o FICHERO] [--nombres]"_cp850;
inline constexpr const char* kExportSummary = "escribe la fuente legible de un juego"_cp850;
inline constexpr const char* kImportUsage =
    "FICHERO NOMBRE [--estricto] [--permitir REGLA]..."_cp850;
inline constexpr const char* kImportSummary = "graba el fichero de juego de una fuente"_cp850;
// The file's name and the reason.
inline constexpr const char* kCannotReadGame = "no se puede leer el juego {}: {}"_cp850;
inline constexpr const char* kCannotReadSource = "no se puede leer la fuente {}: {}"_cp850;
inline constexpr const char* kCannotWriteStandardOutput =
    "no se puede escribir la salida estándar"_cp850;
// The count of faults and the game's name.
inline constexpr const char* kSourceOneFault = "{} fallo en la fuente; no se ha grabado {}"_cp850;
inline constexpr const char* kSourceFaults = "{} fallos en la fuente; no se ha grabado {}"_cp850;

// Faults of a source (each printed as FILE:LINE:COL: error: TEXT). A word
// of the source is shown in kSourceQuoted.
inline constexpr const char* kSourceQuoted = "«{}»"_cp850;
inline constexpr const char* kSourceUnclosedText = "falta la comilla que cierra el texto"_cp850;
inline constexpr const char* kSourceBadUtf8 =
    "secuencia UTF-8 no válida (guarde la fuente en UTF-8)"_cp850;
// The character (U+0001) and its byte.
inline constexpr const char* kSourceControlInText =
    "carácter de control {} en un texto: escríbalo fuera de las comillas como <{}>"_cp850;
inline constexpr const char* kSourceNoCp850 = "el carácter {} no tiene forma en CP850"_cp850;
inline constexpr const char* kSourceBadByte =
    "un carácter por su número se escribe <N>, con N de 0 a 255"_cp850;
// The fragment of the source, quoted.
inline constexpr const char* kSourceNumberRange = "número fuera de rango: {}"_cp850;
inline constexpr const char* kSourceBadNumber = "número mal escrito: {}"_cp850;
inline constexpr const char* kSourceUnexpected = "no se entiende {}"_cp850;
inline constexpr const char* kSourceStraightQuotes =
    "un texto va entre comillas rectas (\"), no tipográficas"_cp850;
inline constexpr const char* kSourceLineStart = "la línea debe empezar por una palabra"_cp850;
// The word, quoted (and the line that gave it first).
inline constexpr const char* kSourceUnknownWord = "palabra desconocida: {}"_cp850;
inline constexpr const char* kSourceExtra = "sobra lo que sigue"_cp850;
inline constexpr const char* kSourceExpectNumber = "falta un número después de {}"_cp850;
inline constexpr const char* kSourceExpectText =
    "falta un texto entre comillas después de {}"_cp850;
inline constexpr const char* kSourceNotWhole = "{} no es un número entero"_cp850;
// The lowest and highest number, and the number as written.
inline constexpr const char* kSourceRange = "número fuera de rango (de {} a {}): {}"_cp850;
inline constexpr const char* kSourceAlreadyGiven = "{} ya se dio en la línea {}"_cp850;
// The line that defined it first.
inline constexpr const char* kSourceEntryTwice = "ese número ya está definido en la línea {}"_cp850;
inline constexpr const char* kSourceMessageWithoutText =
    "«mensaje N» sin texto es una línea de programa: va dentro de un comando"_cp850;
// The word, quoted.
inline constexpr const char* kSourceOnlyInLocation = "{} va en las líneas de una localidad"_cp850;
inline constexpr const char* kSourceOnlyInObject = "{} va en la línea de un objeto"_cp850;
inline constexpr const char* kSourceOnlyInCommand = "{} va en el programa de un comando"_cp850;
// The most lines of a program.
inline constexpr const char* kSourceTooManyLines = "un programa tiene como mucho {} líneas"_cp850;
// The most numbers after a program line's word.
inline constexpr const char* kSourceTooManyOperands =
    "una línea de programa lleva como mucho {} números tras su palabra"_cp850;
// The word (quoted), how many numbers and their kinds; kSourceOperandWanted
// when it takes one.
inline constexpr const char* kSourceOperandsWanted = "{} lleva {} números: {}"_cp850;
inline constexpr const char* kSourceOperandWanted = "{} lleva {} número: {}"_cp850;
// The character outside quotes, by its code point (U+FF11).
inline constexpr const char* kSourceUnexpectedChar = "no se entiende el carácter {}"_cp850;
inline constexpr const char* kSourceEmptyName = "falta el nombre después de «@»"_cp850;
// The number as written, quoted.
inline constexpr const char* kSourceNumberTiny =
    "número demasiado pequeño para guardarse: {}"_cp850;
// The word before it, quoted.
inline constexpr const char* kSourceExpectNumberOrName =
    "falta un número o un nombre después de {}"_cp850;
// The name as written.
inline constexpr const char* kSourceUnknownName = "nombre desconocido: {}"_cp850;
// What follows a fault when a known word or name is near the one written:
// the known one (quoted when it is a word).
inline constexpr const char* kSourceDidYouMean = "; ¿quería decir {}?"_cp850;
// A name of another kind: the name, what it names, what goes here.
inline constexpr const char* kSourceNameIs = "{} es {}; aquí va {}"_cp850;
// What a name names, in the order of the reader's kinds of names.
inline constexpr const char* kNameKinds[] = {"una localidad"_cp850, "un objeto"_cp850,
                                             "un mensaje"_cp850, "un valor"_cp850,
                                             "un comando"_cp850};
inline constexpr const char* kSourceNameNotHere =
    "aquí va un número: esta línea no dice qué elige"_cp850;
// The name and the line that gave it first.
inline constexpr const char* kSourceNameTaken = "el nombre {} ya se dio en la línea {}"_cp850;
// The value and the line that named it first.
inline constexpr const char* kSourceValueNamed = "el valor {} ya tiene nombre en la línea {}"_cp850;
inline constexpr const char* kSourceValueForm =
    "valor se escribe «valor N @nombre» o «valor @nombre»"_cp850;
// The highest number of the block's kind.
inline constexpr const char* kSourceNoFreeNumber =
    "no queda ningún número libre (de 1 a {}) para este bloque"_cp850;
// The name, its location and the highest location an exit leads to.
inline constexpr const char* kSourceNamedExitRange =
    "{} es la localidad {}; una salida lleva como mucho a la {}"_cp850;
inline constexpr const char* kSourceTooManyErrors =
    "demasiados errores; la lectura se detiene aquí"_cp850;
// The rule as written, quoted.
inline constexpr const char* kUnknownRule = "regla desconocida: {}"_cp850;
inline constexpr const char* kSourceAllowForm =
    "en un comentario, «vorn:» va seguido de «permitir REGLA»"_cp850;
// The count of errors and the game's name.
inline constexpr const char* kStrictOneError =
    "{} error en la comprobación; no se ha grabado {}"_cp850;
inline constexpr const char* kStrictErrors =
    "{} errores en la comprobación; no se ha grabado {}"_cp850;
// What each operand kind is called, in the order of db::Operand.
inline constexpr const char* kOperandNames[] = {""_cp850,        "localidad"_cp850, "objeto"_cp850,
                                                "mensaje"_cp850, "valor"_cp850,     "número"_cp850};
inline constexpr const char* kSourceExitsForm =
    "las salidas se escriben con norte, este, sur y oeste y sus números, con ninguna o entre "
    "comillas"_cp850;
// The direction, quoted.
inline constexpr const char* kSourceDirectionTwice = "{} ya está en estas salidas"_cp850;
// The highest exit and the number as written.
inline constexpr const char* kSourceExitRange =
    "una salida es un número entero de 0 a {}: {}"_cp850;
// The header's count, quoted.
inline constexpr const char* kSourceAboveCount = "el número pasa de {}"_cp850;
// The header's free slot.
inline constexpr const char* kSourceAboveFreeSlot =
    "este comando tiene programa y pasa de «libre {}»: el fichero de juego no guardaría su "
    "programa"_cp850;
// Texts the game file cannot hold: the longest text.
inline constexpr const char* kTextTooLong = "un texto tiene como mucho {} caracteres"_cp850;
inline constexpr const char* kTextLineEnd =
    "un texto no puede llevar <10>, <13> ni <26>: el fichero de juego los lee como fin de línea "
    "o de fichero"_cp850;
// A phrase of a source no typed line matches: why, as in kNeverTyped, and
// the rule of vorn check that allows it.
inline constexpr const char* kSourceNeverTyped =
    "el jugador no puede teclear ninguna línea que coincida con esta frase: {} [{}]"_cp850;
inline constexpr const char* kPhraseLeadingQuote = "una frase no puede empezar por comillas"_cp850;
inline constexpr const char* kPhraseQuoteAndComma =
    "una frase con comillas no puede llevar comas ni empezar por un blanco"_cp850;

// The comments of a source written by vorn export.
inline constexpr const char* kSourceBanner1 =
    "Fuente de un juego de VORN 2.0, escrita por vorn export."_cp850;
inline constexpr const char* kSourceBanner2 =
    "vorn import FICHERO NOMBRE graba con ella el fichero de juego NOMBRE."_cp850;
inline constexpr const char* kSectionMessages = "Mensajes"_cp850;
inline constexpr const char* kSectionValues = "Valores"_cp850;
// The name a source with names gives an entry whose text has no word.
inline constexpr const char* kNameFallbacks[] = {"localidad"_cp850, "objeto"_cp850, "mensaje"_cp850,
                                                 "valor"_cp850};
inline constexpr const char* kSectionLocations = "Localidades"_cp850;
inline constexpr const char* kSectionObjects = "Objetos"_cp850;
inline constexpr const char* kSectionCommands = "Comandos"_cp850;
inline constexpr const char* kNoteCarry = "objetos que el jugador puede llevar a la vez"_cp850;
inline constexpr const char* kNoteFinished =
    "0: sin acabar (el intérprete no lo carga); 1: acabado"_cp850;
inline constexpr const char* kNoteReserved =
    "número de la cabecera sin uso; el editor lo conserva"_cp850;
inline constexpr const char* kNoteFreeSlot =
    "el hueco de comando que el editor llenará el próximo"_cp850;
inline constexpr const char* kNoteEmptyLine = "línea vacía"_cp850;
inline constexpr const char* kNoteMissing = "no existe"_cp850;
inline constexpr const char* kNoteNoLocation = "ninguna localidad"_cp850;
inline constexpr const char* kNoteEmpty = "sin texto"_cp850;
inline constexpr const char* kNoteEndLocation = "localidad de fin"_cp850;
inline constexpr const char* kNoteFatalLocation = "localidad de muerte"_cp850;
inline constexpr const char* kNotePlayerReads = "el intérprete lee"_cp850;
inline constexpr const char* kNotePlayerReadsPlace = "el intérprete lee la localidad "_cp850;
inline constexpr const char* kNoteRawLine =
    "sin palabra clave: el intérprete pasa por alto esta línea"_cp850;
inline constexpr const char* kNoteEmptyProgramLine =
    "línea vacía: el intérprete pasa a la siguiente"_cp850;

}  // namespace vorn::msg
