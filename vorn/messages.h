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

// vorn check and vorn map.
// "busca en un juego los errores que detendrían al jugador"
inline constexpr const char* kCheckSummary =
    "busca en un juego los errores que detendr\xA1"
    "an al jugador";
inline constexpr const char* kCheckUsage = "NOMBRE|FUENTE [--permitir REGLA]...";
inline constexpr const char* kMapSummary = "dibuja el mapa del juego (DOT, SVG o PNG)";
inline constexpr const char* kMapUsage =
    "NOMBRE [-o FICHERO.svg|FICHERO.png|FICHERO.dot] [--mostrar]";
inline constexpr const char* kError = "error";
inline constexpr const char* kWarning = "aviso";
// "N errores, M avisos"
inline constexpr const char* kErrorsWord = " errores, ";
inline constexpr const char* kErrorWord = " error, ";
inline constexpr const char* kWarningsWord = " avisos";
inline constexpr const char* kWarningWord = " aviso";
inline constexpr const char* kNoFindings = "Sin errores ni avisos";
inline constexpr const char* kCannotCheck = "no se puede leer el juego ";
// Where a finding stands, in the author's words.
inline constexpr const char* kLocationWhere = "localidad ";
inline constexpr const char* kObjectWhere = "objeto ";
inline constexpr const char* kSlotWhere = "comando ";
// ", línea "
inline constexpr const char* kLineWhere = ", l\xA1nea ";
inline constexpr const char* kNormalExits = "salidas normales";
inline constexpr const char* kAlternativeExits = "salidas alternativas";
inline constexpr const char* kDirNorth = "norte";
inline constexpr const char* kDirEast = "este";
inline constexpr const char* kDirSouth = "sur";
inline constexpr const char* kDirWest = "oeste";
inline constexpr const char* kKindLocation = "la localidad ";
inline constexpr const char* kKindObject = "el objeto ";
inline constexpr const char* kKindMessage = "el mensaje ";
inline constexpr const char* kKindValue = "el valor ";
inline constexpr const char* kPlurals0 = "localidades";
inline constexpr const char* kPlurals1 = "objetos";
inline constexpr const char* kPlurals2 = "mensajes";
inline constexpr const char* kPlurals3 = "valores";
// Rule names and summaries (the manual lists them).
inline constexpr const char* kRuleExitRange = "salida-fuera";
inline constexpr const char* kRuleExitRangeSummary =
    "una salida (normal o alternativa) lleva a una localidad que no existe";
inline constexpr const char* kRuleExit99 = "salida-99";
inline constexpr const char* kRuleExit99Summary =
    "un 99 que el jugador toma como salida a la localidad 99: este u oeste, el norte de una "
    "localidad de fin que el jugador puede dejar (la 1, o una a la que lleva una orden), o el sur "
    "de una de muerte a la que lleva una orden";
inline constexpr const char* kRulePlace = "lugar-fuera";
// "un objeto está en una localidad que no existe"
inline constexpr const char* kRulePlaceSummary = "un objeto est\xA0 en una localidad que no existe";
inline constexpr const char* kRuleOperand = "operando-fuera";
// "un operando de una acción elige una localidad, objeto, mensaje o valor que no existe"
inline constexpr const char* kRuleOperandSummary =
    "un operando de una acci\xA2n elige una localidad, objeto, mensaje o valor que no existe";
inline constexpr const char* kRuleOpcode = "accion-nula";
// "un código de acción que no hace nada: desconocido, fraccionario, o una acción de las líneas 1
// sola (10 a 15) en otra línea"
inline constexpr const char* kRuleOpcodeSummary =
    "un c\xA2"
    "digo de acci\xA2n que no hace nada: desconocido, fraccionario, o una acci\xA2n de las "
    "l\xA1neas 1 sola (10 a 15) en otra l\xA1nea";
inline constexpr const char* kRulePicture = "dibujo";
// "un dibujo que no existe o que el visor rechazaría (no es PCX, o no tiene modo en el PC del kit)"
inline constexpr const char* kRulePictureSummary =
    "un dibujo que no existe o que el visor rechazar\xA1"
    "a (no es PCX, o no tiene modo en el PC del kit)";
inline constexpr const char* kRuleExitLength = "salidas-8";
// "un código de salidas que no tiene 8 caracteres (se dice qué salidas hace de verdad)"
inline constexpr const char* kRuleExitLengthSummary =
    "un c\xA2"
    "digo de salidas que no tiene 8 caracteres (se dice qu\x82 salidas hace de verdad)";
inline constexpr const char* kRuleUnreachable = "localidad-inalcanzable";
inline constexpr const char* kRuleUnreachableSummary =
    "una localidad a la que no se llega desde la 1 por ninguna salida ni orden";
inline constexpr const char* kRuleUnseen = "objeto-invisible";
inline constexpr const char* kRuleUnseenSummary = "un objeto que nunca se puede ver";
inline constexpr const char* kRuleShadowed = "frase-tapada";
inline constexpr const char* kRuleShadowedSummary =
    "una frase que nunca coincide porque otra anterior acepta lo mismo";
inline constexpr const char* kRuleMovement = "frase-movimiento";
inline constexpr const char* kRuleMovementSummary =
    "una frase que el jugador toma por un movimiento (ir, n, e, s, o)";
inline constexpr const char* kRuleArticle = "frase-articulo";
// "una frase cuyo resto empieza por un artículo que el jugador quita"
inline constexpr const char* kRuleArticleSummary =
    "una frase cuyo resto empieza por un art\xA1"
    "culo que el jugador quita";
inline constexpr const char* kRuleEmptyMessage = "mensaje-vacio";
// "un mensaje vacío que muestra una orden, o el 39 o el 40 cuando hay localidades de muerte o de
// fin"
inline constexpr const char* kRuleEmptyMessageSummary =
    "un mensaje vac\xA1o que muestra una orden, o el 39 o el 40 cuando hay localidades de muerte o "
    "de fin";
inline constexpr const char* kRuleEmptyPicture = "dibujo-vacio";
// "un campo de dibujo vacío ($ es sin dibujo)"
inline constexpr const char* kRuleEmptyPictureSummary =
    "un campo de dibujo vac\xA1o ($ es sin dibujo)";
inline constexpr const char* kRuleTitle = "titulo";
// "falta el fichero de título, o no es texto"
inline constexpr const char* kRuleTitleSummary = "falta el fichero de t\xA1tulo, o no es texto";
inline constexpr const char* kRuleNoEnd = "sin-fin";
inline constexpr const char* kRuleNoEndSummary = "ninguna localidad de fin se alcanza";
inline constexpr const char* kRuleUnfinished = "sin-acabar";
// "el juego no está acabado: el jugador lo rechaza"
inline constexpr const char* kRuleUnfinishedSummary =
    "el juego no est\xA0 acabado: el jugador lo rechaza";
inline constexpr const char* kRuleDeadLines = "lineas-muertas";
// "líneas de programa que nunca se ejecutan (tras ret o lobj; un ret tras lobj es el fin de la
// entrada del editor)"
inline constexpr const char* kRuleDeadLinesSummary =
    "l\xA1neas de programa que nunca se ejecutan (tras ret o lobj; un ret tras lobj es el fin de "
    "la entrada del editor)";
inline constexpr const char* kRuleIdle = "orden-vacia";
inline constexpr const char* kRuleIdleSummary = "una orden con frase que no hace nada";
inline constexpr const char* kRuleValueNeverSet = "valor-nunca";
// "una condición val que espera un número que ningún camval pone (los valores empiezan en 0)"
inline constexpr const char* kRuleValueNeverSetSummary =
    "una condici\xA2n val que espera un n\xA3mero que ning\xA3n camval pone (los valores empiezan "
    "en 0)";
inline constexpr const char* kRuleNeverCarried = "objeto-sin-coger";
// "una condición obj, pero ningún comando coge: ningún objeto se lleva nunca"
inline constexpr const char* kRuleNeverCarriedSummary =
    "una condici\xA2n obj, pero ning\xA3n comando coge: ning\xA3n objeto se lleva nunca";
inline constexpr const char* kRuleNoCarry = "limite-cero";
// "hay una orden de coger pero el límite de objetos es 0"
inline constexpr const char* kRuleNoCarrySummary =
    "hay una orden de coger pero el l\xA1mite de objetos es 0";
inline constexpr const char* kRuleStrayPhrase = "frase-sin-verbo";
inline constexpr const char* kRuleStrayPhraseSummary =
    "una frase que empieza por un blanco no coincide nunca";
// Finding texts.
inline constexpr const char* kExitLeadsTo = ": la salida ";
inline constexpr const char* kExitOf = " de las ";
inline constexpr const char* kLeadsToLocation = " lleva a la localidad ";
inline constexpr const char* kDoesNotExist = ", que no existe";
inline constexpr const char* kThereAre = " (hay ";
// "); el jugador se detiene con "número fuera de rango" al ir por ella"
inline constexpr const char* kPlayerStopsGoing =
    "); el jugador se detiene con \"n\xA3mero fuera de rango\" al ir por ella";
// "); el jugador queda en una localidad vacía al ir por ella"
inline constexpr const char* kPlayerLandsNowhere =
    "); el jugador queda en una localidad vac\xA1"
    "a al ir por ella";
inline constexpr const char* kEastWest99 =
    ": un 99 al este o al oeste no marca nada: es una salida a la localidad 99, que no existe "
    "(hay ";
inline constexpr const char* kNorth99Start =
    ": el norte 99 la hace de fin, pero el jugador empieza en ella sin que el fin cuente y al ir "
    "al norte va a la localidad 99, que no existe (hay ";
inline constexpr const char* kNorth99Moved = ": el norte 99 la hace de fin, pero el comando ";
inline constexpr const char* kSouth99Moved = ": el sur 99 la hace de muerte, pero el comando ";
// " lleva al jugador a ella y la muerte sólo cuenta en el turno siguiente; si el jugador va al sur
// antes, va a la localidad 99, que no existe (hay "
inline constexpr const char* kSouth99MovedEnd =
    " lleva al jugador a ella y la muerte s\xA2lo cuenta en el turno siguiente; si el jugador va "
    "al sur antes, va a la localidad 99, que no existe (hay ";
inline constexpr const char* kNorth99MovedEnd =
    " lleva al jugador a ella sin que el fin cuente y al ir al norte va a la localidad 99, que no "
    "existe (hay ";
inline constexpr const char* kPlaceIs = ": su lugar \"";
inline constexpr const char* kPlaceNotLocation = "\" es la localidad ";
// "" no es un número entero de localidad; el objeto no se verá nunca"
inline constexpr const char* kPlaceNotWhole =
    "\" no es un n\xA3mero entero de localidad; el objeto no se ver\xA0 nunca";
// "); el objeto no se verá nunca"
inline constexpr const char* kPlaceNeverSeen = "); el objeto no se ver\xA0 nunca";
inline constexpr const char* kOperandPrefix = ": ";
inline constexpr const char* kOperandEnd = " no existe (hay ";
// "); el jugador se detiene con "número fuera de rango""
inline constexpr const char* kStops = "); el jugador se detiene con \"n\xA3mero fuera de rango\"";
// "); la condición no se cumple nunca"
inline constexpr const char* kNeverHolds = "); la condici\xA2n no se cumple nunca";
inline constexpr const char* kObjectLost = "); el objeto desaparece";
// "); el jugador queda en una localidad vacía"
inline constexpr const char* kLandsNowhere =
    "); el jugador queda en una localidad vac\xA1"
    "a";
// " no existe; el jugador queda en una localidad vacía"
inline constexpr const char* kLocationZero =
    " no existe; el jugador queda en una localidad vac\xA1"
    "a";
// " no existe; la condición no se cumple nunca"
inline constexpr const char* kConditionZero = " no existe; la condici\xA2n no se cumple nunca";
// " no existe; la condición no se cumple nunca"
inline constexpr const char* kObjectZero = " no existe; la condici\xA2n no se cumple nunca";
inline constexpr const char* kLobjZero = " no existe; el objeto desaparece";
// " no existe; la línea no mueve nada"
inline constexpr const char* kLobjObjectZero = " no existe; la l\xA1nea no mueve nada";
// ": el código de acción "
inline constexpr const char* kUnknownOpcode =
    ": el c\xA2"
    "digo de acci\xA2n ";
// " no existe (son 1 a 15); el jugador no hace nada en esta línea"
inline constexpr const char* kUnknownOpcodeEnd =
    " no existe (son 1 a 15); el jugador no hace nada en esta l\xA1nea";
// ": la acción "
inline constexpr const char* kPredefinedLate = ": la acci\xA2n ";
// " solo vale en la línea 1; aquí el jugador no hace nada"
inline constexpr const char* kPredefinedLateEnd =
    " solo vale en la l\xA1nea 1; aqu\xA1 el jugador no hace nada";
inline constexpr const char* kPictureMissing = ": el dibujo \"";
// "" no existe; el visor dirá que no encuentra el fichero"
inline constexpr const char* kPictureMissingEnd =
    "\" no existe; el visor dir\xA0 que no encuentra el fichero";
inline constexpr const char* kPictureMissingElsewhere =
    "\" no existe en la carpeta de trabajo, donde lo busca el jugador (no junto al juego); ejecute "
    "vorn check en la carpeta del juego";
inline constexpr const char* kPictureNotPcx = "\" no es un dibujo PCX; el visor lo rechaza";
// "" no tiene el tamaño de ningún modo de vídeo; el visor lo rechaza"
inline constexpr const char* kPictureNoType =
    "\" no tiene el tama\xA4o de ning\xA3n modo de v\xA1"
    "deo; el visor lo rechaza";
inline constexpr const char* kPictureHercules =
    "\" es para Hercules (720 x 348) y el PC del kit es VGA; el visor lo rechaza";
inline constexpr const char* kPicturePalette =
    "\" no trae la paleta de 256 colores al final; el visor no puede mostrarlo";
inline constexpr const char* kPictureUnreadable = "\" no se puede leer: ";
inline constexpr const char* kExitLengthIs = ": las ";
inline constexpr const char* kExitLengthHas = " \"";
inline constexpr const char* kExitLengthChars = "\" tienen ";
inline constexpr const char* kExitLengthNot = " caracteres, no 8; el jugador las lee como ";
inline constexpr const char* kExitNone = "ninguna salida";
inline constexpr const char* kExitTo = " a ";
// " (el oeste son siempre los dos últimos caracteres)"
inline constexpr const char* kExitWestLast =
    " (el oeste son siempre los dos \xA3ltimos caracteres)";
inline constexpr const char* kUnreachable =
    ": no se llega a ella desde la localidad 1 por ninguna salida, salida alternativa ni orden";
// ": no está en ninguna localidad y ninguna orden lobj lo pone en una que se alcance; no se verá
// nunca"
inline constexpr const char* kUnseenNowhere =
    ": no est\xA0 en ninguna localidad y ninguna orden lobj lo pone en una que se alcance; no se "
    "ver\xA0 nunca";
// ": está en la localidad "
inline constexpr const char* kUnseenUnreachable = ": est\xA0 en la localidad ";
// ", a la que no se llega, y ninguna orden lobj lo pone en otra; no se verá nunca"
inline constexpr const char* kUnseenUnreachableEnd =
    ", a la que no se llega, y ninguna orden lobj lo pone en otra; no se ver\xA0 nunca";
inline constexpr const char* kShadowedBy = ": la frase \"";
inline constexpr const char* kShadowedByMid = "\" no coincide nunca: el comando ";
inline constexpr const char* kShadowedByEnd = " va antes y acepta lo mismo";
// "" es un movimiento para el jugador: escrita así, mueve al jugador y no llega a esta orden"
inline constexpr const char* kMovementPhrase =
    "\" es un movimiento para el jugador: escrita as\xA1, mueve al jugador y no llega a esta orden";
// "" no coincide así escrita: el jugador quita ""
inline constexpr const char* kArticlePhrase = "\" no coincide as\xA1 escrita: el jugador quita \"";
inline constexpr const char* kArticlePhraseMid = "\" de lo que teclea; escriba \"";
inline constexpr const char* kArticlePhraseEnd = "\"";
inline constexpr const char* kEmptyMessageShown = ": muestra el mensaje ";
// ", que está vacío (el jugador muestra una línea en blanco)"
inline constexpr const char* kEmptyMessageShownEnd =
    ", que est\xA0 vac\xA1o (el jugador muestra una l\xA1nea en blanco)";
// "mensaje 39: está vacío y la localidad "
inline constexpr const char* kMessage39 = "mensaje 39: est\xA0 vac\xA1o y la localidad ";
inline constexpr const char* kMessage39End =
    " es de muerte; el jugador lo muestra antes de volver a empezar";
// "mensaje 40: está vacío y la localidad "
inline constexpr const char* kMessage40 = "mensaje 40: est\xA0 vac\xA1o y la localidad ";
inline constexpr const char* kMessage40End = " es de fin; el jugador lo muestra al acabar el juego";
// ": el campo de dibujo está vacío; el jugador llama al visor sin nombre en cada visita ("$" es sin
// dibujo)"
inline constexpr const char* kEmptyPicture =
    ": el campo de dibujo est\xA0 vac\xA1o; el jugador llama al visor sin nombre en cada visita "
    "(\"$\" es sin dibujo)";
// "no hay fichero de título ""
inline constexpr const char* kTitleMissing = "no hay fichero de t\xA1tulo \"";
// ""; el jugador mostrará el error del intérprete antes de empezar"
inline constexpr const char* kTitleMissingEnd =
    "\"; el jugador mostrar\xA0 el error del int\x82rprete antes de empezar";
// "el fichero de título ""
inline constexpr const char* kTitleNotText = "el fichero de t\xA1tulo \"";
inline constexpr const char* kTitleNotTextEnd = "\" no es texto (tiene el byte de control ";
inline constexpr const char* kTitleNotTextClose = ")";
inline constexpr const char* kNoEnd =
    "ninguna localidad de fin (norte 99) se alcanza: el juego no puede terminar bien";
// "el juego no está acabado (la cabecera dice 0): el jugador lo rechaza; termínelo con "fin" en el
// editor"
inline constexpr const char* kCheckUnfinished =
    "el juego no est\xA0 acabado (la cabecera dice 0): el jugador lo rechaza; term\xA1nelo con "
    "\"fin\" en el editor";
// ": la línea no se ejecuta nunca: la línea "
inline constexpr const char* kDeadLines = ": la l\xA1nea no se ejecuta nunca: la l\xA1nea ";
inline constexpr const char* kDeadLinesMid = " (";
inline constexpr const char* kDeadLinesEnd = ") termina el programa antes";
inline constexpr const char* kIdle = ": la orden \"";
// "" no hace nada (todas sus líneas tienen el código 0)"
inline constexpr const char* kIdleEnd =
    "\" no hace nada (todas sus l\xA1neas tienen el c\xA2"
    "digo 0)";
inline constexpr const char* kNoCarry = ": la orden \"";
// "" coge, pero el límite de objetos es 0: nada se puede coger"
inline constexpr const char* kNoCarryEnd =
    "\" coge, pero el l\xA1mite de objetos es 0: nada se puede coger";
inline constexpr const char* kStrayPhrase = ": la frase empieza por un blanco y no coincide nunca";
// vorn map's reasons.
inline constexpr const char* kMapBadGraph = "Graphviz no entiende el mapa";
inline constexpr const char* kMapCannotRender = "Graphviz no puede dibujar el mapa en formato ";
inline constexpr const char* kMapBadFormat =
    "el fichero del mapa debe acabar en .svg, .png o .dot: ";
inline constexpr const char* kMapCannotWrite = "no se puede grabar el mapa ";
inline constexpr const char* kMapNoTerminal =
    "--mostrar necesita un terminal (la salida no es un terminal, o TERM=dumb)";
inline constexpr const char* kValueNeverSet = ": el valor ";
// " sólo es 0 al empezar y ningún camval le da "
inline constexpr const char* kValueNeverSetMid =
    " s\xA2lo es 0 al empezar y ning\xA3n camval le da ";
// "; la condición no se cumple nunca"
inline constexpr const char* kValueNeverSetEnd = "; la condici\xA2n no se cumple nunca";
// ": ningún comando coge (acción 12), así que el jugador no lleva nunca el objeto "
inline constexpr const char* kNeverCarried =
    ": ning\xA3n comando coge (acci\xA2n 12), as\xA1 que el jugador no lleva nunca el objeto ";
// " y la condición no se cumple nunca"
inline constexpr const char* kNeverCarriedEnd = " y la condici\xA2n no se cumple nunca";
inline constexpr const char* kNotAFile = "no es un fichero";
// " no existe; la acción no cambia ninguna salida"
inline constexpr const char* kSwitchZero = " no existe; la acci\xA2n no cambia ninguna salida";
// " no es un número entero: el jugador lo guarda tal cual y ni los objetos ni las condiciones de
// esa localidad lo reconocen"
inline constexpr const char* kFractionPlace =
    " no es un n\xA3mero entero: el jugador lo guarda tal cual y ni los objetos ni las condiciones "
    "de esa localidad lo reconocen";
// (end of vorn check and vorn map)

// vorn test: walkthrough transcripts played against the game.
inline constexpr const char* kTestSummary =
    "juega transcripciones de partidas y muestra d\xA2nde difieren";
inline constexpr const char* kTestUsage = "[--grabar | --actualizar] NOMBRE FICHERO...";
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

// vorn export and vorn import.
inline constexpr const char* kExportUsage = "NOMBRE [-o FICHERO] [--nombres]";
inline constexpr const char* kExportSummary = "escribe la fuente legible de un juego";
inline constexpr const char* kImportUsage =
    "FICHERO NOMBRE [--estricto] [--permitir REGLA]...";
inline constexpr const char* kImportSummary = "graba el fichero de juego de una fuente";
// "no se puede leer el juego "
inline constexpr const char* kCannotReadGame = "no se puede leer el juego ";
// "no se puede leer la fuente "
inline constexpr const char* kCannotReadSource = "no se puede leer la fuente ";
// " fallo en la fuente; no se ha grabado "
inline constexpr const char* kSourceOneFault = " fallo en la fuente; no se ha grabado ";
inline constexpr const char* kSourceFaults = " fallos en la fuente; no se ha grabado ";

// Faults of a source (each printed as FILE:LINE:COL: error: TEXT).
inline constexpr const char* kSourceQuoteStart = "\xAE";  // «
inline constexpr const char* kSourceQuoteEnd = "\xAF";    // »
// "falta la comilla que cierra el texto"
inline constexpr const char* kSourceUnclosedText = "falta la comilla que cierra el texto";
// "secuencia UTF-8 no válida"
inline constexpr const char* kSourceBadUtf8 =
    "secuencia UTF-8 no v\xA0lida (guarde la fuente en UTF-8)";
// "carácter de control U+0001 en un texto: escríbalo fuera de las comillas como <1>"
inline constexpr const char* kSourceControlInText =
    "car\xA0"
    "cter de control ";
inline constexpr const char* kSourceControlHint =
    " en un texto: escr\xA1"
    "balo fuera de las comillas como <";
// "el carácter U+20AC no tiene forma en CP850"
inline constexpr const char* kSourceNoCp850 =
    "el car\xA0"
    "cter ";
inline constexpr const char* kSourceNoCp850End = " no tiene forma en CP850";
// "un carácter por su número se escribe <N>, con N de 0 a 255"
inline constexpr const char* kSourceBadByte =
    "un car\xA0"
    "cter por su n\xA3mero se escribe <N>, con N de 0 a 255";
// "número fuera de rango: «"
inline constexpr const char* kSourceNumberRange = "n\xA3mero fuera de rango: \xAE";
// "número mal escrito: «"
inline constexpr const char* kSourceBadNumber = "n\xA3mero mal escrito: \xAE";
// "no se entiende «"
inline constexpr const char* kSourceUnexpected = "no se entiende \xAE";
// "un texto va entre comillas rectas (\"), no tipográficas"
inline constexpr const char* kSourceStraightQuotes =
    "un texto va entre comillas rectas (\"), no tipogr\xA0"
    "ficas";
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
inline constexpr const char* kSourceEntryTwice =
    "ese n\xA3mero ya est\xA0 definido en la l\xA1nea ";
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
inline constexpr const char* kSourceOperandsNumber = " n\xA3mero: ";
// "no se entiende el carácter U+FF11"
inline constexpr const char* kSourceUnexpectedChar = "no se entiende el car\xA0" "cter ";
// "falta el nombre después de «@»"
inline constexpr const char* kSourceEmptyName = "falta el nombre despu\x82s de \xAE@\xAF";
// "número demasiado pequeño para guardarse: «"
inline constexpr const char* kSourceNumberTiny =
    "n\xA3mero demasiado peque\xA4o para guardarse: \xAE";
// "falta un número o un nombre después de "
inline constexpr const char* kSourceExpectNumberOrName =
    "falta un n\xA3mero o un nombre despu\x82s de ";
// "nombre desconocido: "
inline constexpr const char* kSourceUnknownName = "nombre desconocido: ";
// "; ¿quería decir " ... "?"
inline constexpr const char* kSourceDidYouMean = "; \xA8quer\xA1" "a decir ";
inline constexpr const char* kSourceDidYouMeanEnd = "?";
// "@llave es un objeto; aquí va una localidad"
inline constexpr const char* kSourceNameIs = " es ";
inline constexpr const char* kSourceHereGoes = "; aqu\xA1 va ";
// What a name names, in the order of the reader's kinds of names.
inline constexpr const char* kNameKinds[] = {"una localidad", "un objeto", "un mensaje", "un valor",
                                             "un comando"};
// "aquí va un número: esta línea no dice qué elige"
inline constexpr const char* kSourceNameNotHere =
    "aqu\xA1 va un n\xA3mero: esta l\xA1nea no dice qu\x82 elige";
// "el nombre @x ya se dio en la línea 4"
inline constexpr const char* kSourceNameTaken = "el nombre ";
inline constexpr const char* kSourceNameTakenEnd = " ya se dio en la l\xA1nea ";
// "el valor 3 ya tiene nombre en la línea 4"
inline constexpr const char* kSourceValueNamed = "el valor ";
inline constexpr const char* kSourceValueNamedEnd = " ya tiene nombre en la l\xA1nea ";
// "valor se escribe «valor N @nombre» o «valor @nombre»"
inline constexpr const char* kSourceValueForm =
    "valor se escribe \xAEvalor N @nombre\xAF o \xAEvalor @nombre\xAF";
// "no queda ningún número libre (de 1 a 40) para este bloque"
inline constexpr const char* kSourceNoFreeNumber = "no queda ning\xA3n n\xA3mero libre (de 1 a ";
inline constexpr const char* kSourceNoFreeNumberEnd = ") para este bloque";
// "@torre es la localidad 120; una salida lleva como mucho a la 99"
inline constexpr const char* kSourceNamedExitRange = " es la localidad ";
inline constexpr const char* kSourceNamedExitRangeEnd = "; una salida lleva como mucho a la 99";
// "demasiados errores; la lectura se detiene aquí"
inline constexpr const char* kSourceTooManyErrors = "demasiados errores; la lectura se detiene aqu\xA1";
// "regla desconocida: «"
inline constexpr const char* kUnknownRule = "regla desconocida: \xAE";
// "en un comentario, «vorn:» va seguido de «permitir REGLA»"
inline constexpr const char* kSourceAllowForm =
    "en un comentario, \xAEvorn:\xAF va seguido de \xAEpermitir REGLA\xAF";
// " error en la comprobación; no se ha grabado "
inline constexpr const char* kStrictOneError = " error en la comprobaci\xA2n; no se ha grabado ";
inline constexpr const char* kStrictErrors = " errores en la comprobaci\xA2n; no se ha grabado ";
// What each operand kind is called, in the order of db::Operand.
inline constexpr const char* kOperandNames[] = {"",        "localidad", "objeto",
                                                "mensaje", "valor",     "n\xA3mero"};
// "las salidas se escriben con norte, este, sur y oeste y sus números, con ninguna o entre
// comillas"
inline constexpr const char* kSourceExitsForm =
    "las salidas se escriben con norte, este, sur y oeste y sus n\xA3meros, con ninguna o entre "
    "comillas";
// " ya está en estas salidas"
inline constexpr const char* kSourceDirectionTwice = " ya est\xA0 en estas salidas";
// "una salida es un número entero de 0 a 99: "
inline constexpr const char* kSourceExitRange = "una salida es un n\xA3mero entero de 0 a 99: ";
// "el número pasa de "
inline constexpr const char* kSourceAboveCount = "el n\xA3mero pasa de ";
// "este comando tiene programa y pasa de «libre 11»: el fichero de juego no guardaría su programa"
inline constexpr const char* kSourceAboveFreeSlot =
    "este comando tiene programa y pasa de \xAElibre ";
inline constexpr const char* kSourceNotStored =
    "\xAF: el fichero de juego no guardar\xA1"
    "a su programa";
// Texts the game file cannot hold.
// "un texto tiene como mucho 255 caracteres"
inline constexpr const char* kTextTooLong = "un texto tiene como mucho 255 caracteres";
// "un texto no puede llevar <10>, <13> ni <26>: el fichero de juego los lee como fin de línea o de
// fichero"
inline constexpr const char* kTextLineEnd =
    "un texto no puede llevar <10>, <13> ni <26>: el fichero de juego los lee como fin de l\xA1nea "
    "o de fichero";
// "una frase no puede empezar por comillas"
inline constexpr const char* kPhraseLeadingQuote = "una frase no puede empezar por comillas";
// "una frase con comillas no puede llevar comas ni empezar por un blanco"
inline constexpr const char* kPhraseQuoteAndComma =
    "una frase con comillas no puede llevar comas ni empezar por un blanco";

// The comments of a source written by vorn export.
// "Fuente de un juego de VORN 2.0, escrita por vorn export."
inline constexpr const char* kSourceBanner1 =
    "Fuente de un juego de VORN 2.0, escrita por vorn export.";
// "vorn import FICHERO NOMBRE graba con ella el fichero de juego NOMBRE."
inline constexpr const char* kSourceBanner2 =
    "vorn import FICHERO NOMBRE graba con ella el fichero de juego NOMBRE.";
inline constexpr const char* kSectionMessages = "Mensajes";
inline constexpr const char* kSectionValues = "Valores";
// The name a source with names gives an entry whose text has no word.
inline constexpr const char* kNameFallbacks[] = {"localidad", "objeto", "mensaje", "valor"};
inline constexpr const char* kSectionLocations = "Localidades";
inline constexpr const char* kSectionObjects = "Objetos";
inline constexpr const char* kSectionCommands = "Comandos";
// "objetos que el jugador puede llevar a la vez"
inline constexpr const char* kNoteCarry = "objetos que el jugador puede llevar a la vez";
// "0: sin acabar (el jugador no lo carga); 1: acabado"
inline constexpr const char* kNoteFinished = "0: sin acabar (el jugador no lo carga); 1: acabado";
// "número de la cabecera sin uso; el editor lo conserva"
inline constexpr const char* kNoteReserved =
    "n\xA3mero de la cabecera sin uso; el editor lo conserva";
// "el hueco de comando que el editor llenará el próximo"
inline constexpr const char* kNoteFreeSlot =
    "el hueco de comando que el editor llenar\xA0 el pr\xA2ximo";
// "línea vacía"
inline constexpr const char* kNoteEmptyLine =
    "l\xA1nea vac\xA1"
    "a";
inline constexpr const char* kNoteMissing = "no existe";
inline constexpr const char* kNoteNoLocation = "ninguna localidad";
// "vacío"
inline constexpr const char* kNoteEmpty = "vac\xA1o";
inline constexpr const char* kNoteEndLocation = "localidad final";
inline constexpr const char* kNoteFatalLocation = "localidad mortal";
inline constexpr const char* kNotePlayerReads = "el jugador lee";
inline constexpr const char* kNotePlayerReadsPlace = "el jugador lee la localidad ";
// "sin palabra clave: el jugador pasa por alto esta línea"
inline constexpr const char* kNoteRawLine =
    "sin palabra clave: el jugador pasa por alto esta l\xA1nea";
// "línea vacía: el jugador pasa a la siguiente"
inline constexpr const char* kNoteEmptyProgramLine =
    "l\xA1nea vac\xA1"
    "a: el jugador pasa a la siguiente";
// "la salida estándar"
inline constexpr const char* kStandardOutput = "la salida est\xA0ndar";

}  // namespace vorn::msg
