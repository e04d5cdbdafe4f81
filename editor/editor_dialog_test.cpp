// Dialogues with the built editor: each case is a transcript of what the
// author types and what the editor prints, compared byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_dialog_support.h"

namespace {

using editor_test::ask;
using editor_test::associationLine;
using editor_test::cmd;
using editor_test::join;
using editor_test::key;
using editor_test::kLocationInfo;
using editor_test::locationInfo;
using editor_test::show;
using editor_test::Step;
using editor_test::Transcript;
using editor_test::viewerLine;

// The texts are whole literals because the comparison is by byte. Changing an accent, a double
// blank or a closing colon here makes the cases that use that text fail.
const char* const kLocationCount = "NUMERO DE LOCALIDADES:";
// The 6 is part of the prompt and does not follow the answer: the cases expect this same text
// whether 1, 5 or 50 is typed after it.
const char* const kObjectCount = "NUMERO DE OBJETOS:6";
const char* const kCarryLimit = "MAXIMO DE OBJETOS QUE SE PUEDEN LLEVAR:";
const char* const kDescription = "DESCRIPCION>";
const char* const kStartPlace = "LOCALIDAD INICIAL>";
const char* const kMessageToDefine = "NUMERO A CREAR O MODIFICAR:";
const char* const kMessageText = "TEXTO:";
const char* const kMessageToShow = "NUMERO A MOSTRAR:";
const char* const kNewHere = "¿NUEVO HERE?";
const char* const kNewObject = "¿NUEVO OBJETO ACTUAL?";
const char* const kObjectInfo = "Escriba el número del objeto a dar información:";
const char* const kPictureFile = "Introduzca el nombre del fichero pcx:";
const char* const kModePrompt = "PARSER DEFINE MODE>";
// Expected with show, as a line of its own. The code itself is typed at a separate "? " prompt, so
// the cases put ask("? ", ...) after this line.
const char* const kAskCode = "INTRODUZCA CODIGO (SI NECESITA AYUDA,TECLEE HELP)";
// The two literals join into one printed line. The blank that ends the first one keeps "6-Salida"
// and "7-Inventario" apart.
const char* const kHelpMenu =
    "1-Microlenguaje 2-Mensaje 3-Cambiar Here 4-Coger 5-Dejar 6-Salida "
    "7-Inventario";
// The location refusal starts with "Error:" and the object refusal does not; the cases expect both
// exactly so.
const char* const kNoLocations = "Error:No han sido definidas las localidades";
const char* const kNoObjects = "Los objetos no se han definido";

// One row of a test table. The steps run against a newly started editor, so a row has to type
// every definition it relies on; no table, choice or message carries over from the row above.
struct DialogCase {
  const char* name;
  Transcript steps;
};

// The result of playTranscript is not looked at here, so a row that fails does not keep the rows
// after it from running. The name is handed on so that a failure can be traced to its row.
void playAll(const DialogCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    editor_test::playTranscript(cases[i].name, cases[i].steps);
}

// Takes the row count from the array type, so a row added to a table is run without a number to
// keep in step.
template <std::size_t N>
void playAll(const DialogCase (&cases)[N]) {
  // With two arguments the call goes to the pointer overload above, not back to this template.
  playAll(cases, N);
}

// The count is text because it is typed as it stands: "3.5" is a valid argument and makes four
// locations. There is one ask for it, so the value has to be one the editor accepts the first
// time. Afterwards location 1 is current, and txt loc or pic loc may follow without act loc.
Transcript defineLocations(const std::string& count) {
  return {cmd("def loc"), ask(kLocationCount, count), show("Here=1")};
}

// Both answers must be accepted at the first try: a count from 1 to 50 and a limit from 1 to that
// count. Afterwards object 1 is current, which is why callers can put objectText straight after
// this.
Transcript defineObjects(const std::string& count, const std::string& limit) {
  return {cmd("def obj"), ask(kObjectCount, count), ask(kCarryLimit, limit),
          show("Objeto actual 1")};
}

// "info obj" of one object.
Transcript objectInfo(const std::string& counts, const std::string& typed,
                      const std::string& heading, const std::string& name, Transcript place) {
  // counts is the middle of the first line: "1  objetos.El jugador puede llevar consigo  1 " gives
  // "Existen  1  objetos.El jugador puede llevar consigo  1 .", with the blank before the full
  // stop. typed and heading are separate because one is the author's answer and the other the
  // editor's printed number. An empty name stands for an object never described and expects "No
  // fue definida".
  Transcript t = {cmd("info obj"),
                  show("Existen  " + counts + "."),
                  ask(kObjectInfo, typed),
                  show("OBJETO  " + heading + " :"),
                  show(""),
                  show("Descripción:"),
                  show(name.empty() ? "No fue definida" : name),
                  show(""),
                  show("Localidad de comienzo:")};
  // The place comes as steps because its form varies: the stored number alone, a note that the
  // object is not in view, or one empty line when no place was ever given.
  t.insert(t.end(), place.begin(), place.end());
  return t;
}

// Writes to the current object, so an act obj before it decides which one. The editor prints
// nothing after the second answer; the next step is another command.
Transcript objectText(const std::string& name, const std::string& place) {
  return {cmd("txt obj"), ask(kDescription, name), ask(kStartPlace, place)};
}

// From here on the editor prompts with kModePrompt, so the steps that follow have to be
// ask(kModePrompt, ...) until leaveMode, not cmd.
Transcript enterMode() {
  return {cmd("cmode"), show("Modo de creación de comandos."), show("Ok.")};
}

// Must start at the mode prompt, that is, after a finished or refused definition. Unlike entering,
// leaving prints no "Ok.".
Transcript leaveMode() { return {ask(kModePrompt, "dm"), show("Vuelvo al I.D.")}; }

// One definition with a predefined action code that asks nothing more.
Transcript definePredefined(const std::string& phrase, const std::string& code) {
  // Fits the codes that round to 4, 5, 6 or 7, which ask for nothing further. Codes 1, 2 and 3 go
  // on asking, so they need their own steps. The phrase must be one the editor takes, and the
  // dialogue ends back at the mode prompt.
  return {ask(kModePrompt, "dp"), ask("? ", phrase), show(kAskCode), ask("? ", code), show("Ok.")};
}

// Input that the editor must never read (it has ended before).
Step unread(const std::string& text) { return {text, "", ""}; }

// A command line is changed in two ways before it is matched: leading blanks go, and so does
// everything from the first comma. So "  def loc" and "def loc,más texto" both run def loc, while
// "def loc " keeps its last blank and fails. Case counts too. The text left unread after end would
// print prompts if it were run, so silence there is part of the expectation.
TEST(EditorShell, MatchesCommandLinesExactly) {
  static const DialogCase cases[] = {
      {"DEF LOC in capitals is not a command",
       {cmd("DEF LOC"), show("Error de sintaxis en la orden:DEF LOC")}},
      {"leading blanks are dropped", {cmd("  def loc"), ask(kLocationCount, "2"), show("Here=1")}},
      {"a trailing blank makes the line differ",
       {cmd("def loc "), show("Error de sintaxis en la orden:def loc ")}},
      {"the text from a comma on is dropped",
       {cmd("def loc,más texto"), ask(kLocationCount, "1"), show("Here=1")}},
      {"an empty line is an error with nothing after the colon",
       {cmd(""), show("Error de sintaxis en la orden:")}},
      {"after an error the next prompt follows at once",
       {cmd("mirar"), show("Error de sintaxis en la orden:mirar"), cmd("Dl"),
        show("Error de sintaxis en la orden:Dl"), cmd("ver info"),
        show("Información de la versión del VORN."),
        show("Versión 2.0 para Ms-Dos  Revisión 1/10/93  BETA=SI.")}},
      {"a short form with more after it is no command",
       {cmd("dlx"), show("Error de sintaxis en la orden:dlx")}},
      {"end ends at once without a word",
       {editor_test::endCommand(), unread("def loc\n3\nfin\nmundo\n")}},
      {"type mes, typ mes and tm are one command",
       {cmd("def mes"), ask(kMessageToDefine, "3"), ask(kMessageText, "Hola"), cmd("type mes"),
        ask(kMessageToShow, "3"), show("Hola"), cmd("typ mes"), ask(kMessageToShow, "3"),
        show("Hola"), cmd("tm"), ask(kMessageToShow, "3"), show("Hola")}},
      {"ini val prints nothing",
       {cmd("ini val"), cmd("iv"), cmd("vi"), show("Información de la versión del VORN."),
        show("Versión 2.0 para Ms-Dos  Revisión 1/10/93  BETA=SI.")}},
  };
  playAll(cases);
}

// A picture name that reads like a redirection or a second command reaches
// the viewer whole, so its screen is never sent away.
TEST(EditorShell, PictureNamesReachTheViewerWhole) {
  // The name doubles as the transcript's title, so a failure says which picture caused it.
  for (const char* picture : {"claro.pcx >nul", "claro.pcx > NUL", "a.pcx & type b"}) {
    // viewerLine builds the expected line from the whole name. If the part from ">" or "&" on were
    // acted upon, the line would be cut short or not appear at all. None of the names holds a
    // comma, because pic loc cuts its answer there.
    Transcript t = {cmd("dl"),
                    ask(kLocationCount, "1"),
                    show("Here=1"),
                    cmd("pl"),
                    ask(kPictureFile, picture),
                    show(viewerLine(picture)),
                    show(associationLine("1"))};
    editor_test::playTranscript(picture, t);
  }
}

// Each short form has to reach the same dialogue as its long form. "al" moves to location 2 first,
// so the description, the exits and the picture typed next all belong to location 2, and the
// inspection at the end must find them there.
TEST(EditorShell, ShortFormsRunTheirCommands) {
  Transcript t = {cmd("dl"),
                  ask(kLocationCount, "2"),
                  show("Here=1"),
                  cmd("do"),
                  ask(kObjectCount, "1"),
                  ask(kCarryLimit, "1"),
                  show("Objeto actual 1"),
                  cmd("al"),
                  ask(kNewHere, "2"),
                  cmd("tl"),
                  ask(kDescription, "Cueva"),
                  cmd("sl"),
                  ask("1>", "01000000"),
                  ask("2>", "00000000"),
                  cmd("pl"),
                  ask(kPictureFile, "cueva.pcx"),
                  show(viewerLine("cueva.pcx")),
                  show(associationLine("2")),
                  cmd("ao"),
                  ask(kNewObject, "1"),
                  cmd("to"),
                  ask(kDescription, "farol"),
                  ask(kStartPlace, "2"),
                  cmd("dm"),
                  ask(kMessageToDefine, "1"),
                  ask(kMessageText, "Uno"),
                  cmd("tm"),
                  ask(kMessageToShow, "1"),
                  show("Uno")};
  Transcript info = locationInfo(
      "2", "2", "2", "Cueva", "01000000", "00000000",
      {show("Pulse una tecla para ver el gráfico"), key(' '), show(viewerLine("cueva.pcx"))});
  // The helpers begin with the long command, so replacing step 0 is enough to type the short one.
  // The rest stays, which also states that both forms print the same.
  info[0] = cmd("il");
  // The place typed as 2 comes back as " 2", with a blank where a minus sign would stand. Location
  // 2 exists in this world, so it is printed without the note about not being in view.
  Transcript object =
      objectInfo("1  objetos.El jugador puede llevar consigo  1 ", "1", "1", "farol", {show(" 2")});
  object[0] = cmd("io");
  // "vorn" is a second name for cmode; its steps are those of enterMode with another first line.
  editor_test::playTranscript(
      "short forms", join({t,
                           info,
                           object,
                           {cmd("vorn"), show("Modo de creación de comandos."), show("Ok.")},
                           leaveMode()}));
}

// A count that is too small or no number gets no message: the same prompt just comes again. One
// too large for memory gets a reason first. The test is on the value as typed, so 0.6 is refused
// although it would round to 1. Accepted fractions are rounded, and info loc proves the result by
// asking for one past it: 2.5 makes 2, so 3 does not exist; 3.5 makes 4, so 5 does not.
TEST(DefineLocations, AsksAgainUntilTheCountIsInRange) {
  static const DialogCase cases[] = {
      {"0, -3 and a word are refused, 1 is accepted",
       {cmd("def loc"), ask(kLocationCount, "0"), ask(kLocationCount, "-3"),
        ask(kLocationCount, "casa"), ask(kLocationCount, "1"), show("Here=1")}},
      {"0.6 is refused; 2.5 makes two locations (half to even)",
       join({{cmd("def loc"), ask(kLocationCount, "0.6"), ask(kLocationCount, "2.5"),
              show("Here=1")},
             {cmd("info loc"), show("Existen  2  localidades."), ask(kLocationInfo, "3"),
              show("La localidad no existe.")}})},
      {"3.5 makes four locations",
       join({defineLocations("3.5"),
             {cmd("info loc"), show("Existen  4  localidades."), ask(kLocationInfo, "5"),
              show("La localidad no existe.")}})},
      {"more locations than memory holds are refused with a reason",
       {cmd("def loc"), ask(kLocationCount, "40000"),
        show("No caben tantas localidades en memoria; el máximo es 32767."),
        ask(kLocationCount, "32767.6"),
        show("No caben tantas localidades en memoria; el máximo es 32767."),
        ask(kLocationCount, "3"), show("Here=1")}},
      {"every new location has no texts and no picture",
       join({defineLocations("3"), locationInfo("3", "3", "3", "", "", "")})},
  };
  playAll(cases);
}

// A new def loc keeps the entries that fit the new count and starts the added ones empty: going
// from 2 to 3 keeps both texts, going from 3 to 1 keeps only "Primera". It also makes location 1
// current again. The checks name their location by number, so they do not depend on that.
TEST(DefineLocations, ASecondCountKeepsTheLocationsThatRemain) {
  editor_test::playTranscript(
      "redefining the location table",
      join({defineLocations("2"),
            {cmd("txt loc"), ask(kDescription, "Primera")},
            {cmd("act loc"), ask(kNewHere, "2"), cmd("txt loc"), ask(kDescription, "Segunda")},
            defineLocations("3"),
            locationInfo("3", "1", "1", "Primera", "", ""),
            locationInfo("3", "2", "2", "Segunda", "", ""),
            locationInfo("3", "3", "3", "", "", ""),
            defineLocations("1"),
            locationInfo("1", "1", "1", "Primera", "", ""),
            {cmd("info loc"), show("Existen  1  localidades."), ask(kLocationInfo, "2"),
             show("La localidad no existe.")},
            // Location 2 was dropped; growing again brings it back empty.
            defineLocations("2"),
            locationInfo("2", "2", "2", "", "", "")}));
}

// The count must lie from 1 to 50 and the limit from 1 to the count, both judged before rounding:
// 50.4 is refused although it would round to 50, and so is a limit of 5.2 for 5 objects. A refusal
// repeats the same prompt without a message, which is why several asks with one prompt stand in a
// row.
TEST(DefineObjects, TestsTheCountAndTheLimitAsTyped) {
  static const DialogCase cases[] = {
      {"51, 50.4 and 0 objects are refused; a limit above the count too",
       join({{cmd("def obj"), ask(kObjectCount, "51"), ask(kObjectCount, "50.4"),
              ask(kObjectCount, "0"), ask(kObjectCount, "5"), ask(kCarryLimit, "6"),
              ask(kCarryLimit, "0"), ask(kCarryLimit, "5.2"), ask(kCarryLimit, "5"),
              show("Objeto actual 1")},
             {cmd("info obj"), show("Existen  5  objetos.El jugador puede llevar consigo  5 ."),
              ask(kObjectInfo, "6"), show("El objeto no existe.")}})},
      {"50 objects are accepted",
       join({defineObjects("50", "50"),
             {cmd("info obj"), show("Existen  50  objetos.El jugador puede llevar consigo  50 ."),
              ask(kObjectInfo, "0"), show("El objeto no existe.")}})},
      {"an object never given texts",
       join({defineObjects("1", "1"), objectInfo("1  objetos.El jugador puede llevar consigo  1 ",
                                                 "1", "1", "", {show("")})})},
  };
  playAll(cases);
}

// Object 2 is chosen before the table grows from 2 to 3. If that choice survived, "llave de oro"
// would land on object 2 and object 1 would still read "llave". The limit is replaced as well,
// from 2 to 1. No locations are defined here, so place 1 is reported as not in view.
TEST(DefineObjects, ASecondCountKeepsTheObjectsThatRemain) {
  editor_test::playTranscript(
      "redefining the object table",
      join({defineObjects("2", "2"),
            objectText("llave", "1"),
            {cmd("act obj"), ask(kNewObject, "2")},
            defineObjects("3", "1"),
            // currentObject is 1 again: this names object 1.
            objectText("llave de oro", "1"),
            objectInfo("3  objetos.El jugador puede llevar consigo  1 ", "1", "1", "llave de oro",
                       {show("No está a la vista (localidad  1).")}),
            objectInfo("3  objetos.El jugador puede llevar consigo  1 ", "3", "3", "",
                       {show("")})}));
}

// txt loc stores its line untouched, with leading blanks, quotes and commas. The other answers
// stop at the first comma: "llave, de oro" is kept as "llave" and "Fin del juego, adiós" as "Fin
// del juego". sal loc also drops leading blanks, so "  02000000" is stored as "02000000".
TEST(TextCommands, StoreWhatTheAuthorTyped) {
  // Places are stored as a printed number: 3 as " 3", -1 as "-1", and a word as " 0". With five
  // locations, 3 is shown alone, while 7 and -1 bring the note. Message numbers run from 1 to 40
  // as typed, so 0.6 and 40.2 are asked again; 1.4 passes and defines message 1, which type mes
  // then finds under 1.
  static const DialogCase cases[] = {
      {"txt loc keeps commas and quotes",
       join({defineLocations("1"),
             {cmd("txt loc"), ask(kDescription, "  Un claro, con \"hierba\" alta, y más")},
             locationInfo("1", "1", "1", "  Un claro, con \"hierba\" alta, y más", "", "")})},
      {"txt obj stops at the comma and keeps the sign of the place",
       join({defineLocations("5"),
             defineObjects("4", "2"),
             objectText("llave, de oro", "7"),
             {cmd("act obj"), ask(kNewObject, "2")},
             objectText("farol", "-1"),
             {cmd("act obj"), ask(kNewObject, "3")},
             objectText("mapa", "3"),
             {cmd("act obj"), ask(kNewObject, "4")},
             objectText("nada", "cero"),
             objectInfo("4  objetos.El jugador puede llevar consigo  2 ", "1", "1", "llave",
                        {show("No está a la vista (localidad  7).")}),
             objectInfo("4  objetos.El jugador puede llevar consigo  2 ", "2", "2", "farol",
                        {show("No está a la vista (localidad -1).")}),
             objectInfo("4  objetos.El jugador puede llevar consigo  2 ", "3", "3", "mapa",
                        {show(" 3")}),
             // A word reads as 0, stored " 0": no note about a place "0".
             objectInfo("4  objetos.El jugador puede llevar consigo  2 ", "4", "4", "nada",
                        {show(" 0")})})},
      {"sal loc asks both answers and stores them; empty means undefined",
       join({defineLocations("2"),
             {cmd("sal loc"), ask("1>", "  02000000"), ask("2>", "")},
             locationInfo("2", "1", "1", "", "02000000", "")})},
      {"def mes tests the number as typed and keeps the text to the comma",
       {cmd("def mes"),
        ask(kMessageToDefine, "0.6"),
        ask(kMessageToDefine, "40.2"),
        ask(kMessageToDefine, "41"),
        ask(kMessageToDefine, "mensaje"),
        ask(kMessageToDefine, "40"),
        ask(kMessageText, "Fin del juego, adiós"),
        cmd("def mes"),
        ask(kMessageToDefine, "1.4"),
        ask(kMessageText, "Uno"),
        cmd("type mes"),
        ask(kMessageToShow, "40"),
        show("Fin del juego"),
        cmd("type mes"),
        ask(kMessageToShow, "0"),
        ask(kMessageToShow, "40.2"),
        ask(kMessageToShow, "1"),
        show("Uno"),
        cmd("type mes"),
        ask(kMessageToShow, "2"),
        show("MENSAJE LIBRE")}},
      {"a message can be replaced",
       {cmd("dm"), ask(kMessageToDefine, "5"), ask(kMessageText, "viejo"), cmd("dm"),
        ask(kMessageToDefine, "5"), ask(kMessageText, "nuevo"), cmd("tm"), ask(kMessageToShow, "5"),
        show("nuevo")}},
  };
  playAll(cases);
}

TEST(ChoosingEntries, TestsTheNumberAsTypedAndSelectsByRounding) {
  static const DialogCase cases[] = {
      {"act loc with 3 locations refuses 4, 0 and 3.2 and accepts 3",
       join({defineLocations("3"),
             {cmd("act loc"), ask(kNewHere, "4"), ask(kNewHere, "0"), ask(kNewHere, "3.2"),
              ask(kNewHere, "3"), cmd("txt loc"), ask(kDescription, "Tercera")},
             locationInfo("3", "3", "3", "Tercera", "", ""),
             locationInfo("3", "1", "1", "", "", "")})},
      // The numbers are printed as held, fraction included.
      {"act loc 1.4 works on location 1",
       join({defineLocations("2"),
             {cmd("act loc"), ask(kNewHere, "1.4"), cmd("txt loc"), ask(kDescription, "Primera"),
              cmd("pic loc"), ask(kPictureFile, "uno.pcx"), show(viewerLine("uno.pcx")),
              show(associationLine("1.4"))},
             locationInfo("2", "1.4", "1.4", "Primera", "", "",
                          {show("Pulse una tecla para ver el gráfico"), key('x'),
                           show(viewerLine("uno.pcx"))})})},
      {"act obj with 2 objects refuses 3 and 0.6 and accepts 2",
       join({defineObjects("2", "1"),
             {cmd("act obj"), ask(kNewObject, "3"), ask(kNewObject, "0.6"), ask(kNewObject, "2")},
             objectText("cofre", "1"),
             objectInfo("2  objetos.El jugador puede llevar consigo  1 ", "2", "2", "cofre",
                        {show("No está a la vista (localidad  1).")}),
             objectInfo("2  objetos.El jugador puede llevar consigo  1 ", "1", "1", "", {show("")}),
             objectInfo("2  objetos.El jugador puede llevar consigo  1 ", "1.4", "1.4", "",
                        {show("")})})},
  };
  playAll(cases);
}

// The table is checked before any question is put, so the refusal comes directly after the command
// and no answer is consumed. If a prompt came first, the next command would be swallowed as its
// answer. The last row shows that a location table does not stand in for an object table.
TEST(Refusals, CommandsWithoutTheirTableAreRefusedAtOnce) {
  static const DialogCase cases[] = {
      {"location commands before def loc",
       {cmd("txt loc"), show(kNoLocations), cmd("sal loc"), show(kNoLocations), cmd("pic loc"),
        show(kNoLocations), cmd("act loc"), show(kNoLocations), cmd("info loc"),
        show(kNoLocations)}},
      {"object commands before def obj",
       {cmd("txt obj"), show(kNoObjects), cmd("act obj"), show(kNoObjects), cmd("info obj"),
        show(kNoObjects)}},
      {"object commands after def loc only",
       join({defineLocations("2"), {cmd("to"), show(kNoObjects), cmd("ao"), show(kNoObjects)}})},
  };
  playAll(cases);
}

// info loc puts its question once: a number out of range gets a message and the command is over,
// unlike act loc, which asks again. 2.6 is refused with two locations because it is tested as
// typed.
TEST(Inspection, InfoLocAndPictures) {
  // The picture answer is cut at the comma, so "bosque.pcx, otro" shows and stores "bosque.pcx".
  // An empty answer still counts as a picture: info loc offers it and runs the viewer with an
  // empty name, whereas a location that never had pic loc gets no offer. Any key serves, the
  // newline included, which is why the keys differ from row to row.
  static const DialogCase cases[] = {
      {"info loc with 0 and with one past the count",
       join({defineLocations("2"),
             {cmd("info loc"), show("Existen  2  localidades."), ask(kLocationInfo, "0"),
              show("La localidad no existe."), cmd("info loc"), show("Existen  2  localidades."),
              ask(kLocationInfo, "3"), show("La localidad no existe."), cmd("info loc"),
              show("Existen  2  localidades."), ask(kLocationInfo, "2.6"),
              show("La localidad no existe.")}})},
      {"pic loc shows the picture, then prints the zone line",
       join({defineLocations("1"),
             {cmd("pic loc"), ask(kPictureFile, "bosque.pcx, otro"), show(viewerLine("bosque.pcx")),
              show(associationLine("1"))},
             // The picture is offered after a key press that is not echoed.
             locationInfo("1", "1", "1", "", "", "",
                          {show("Pulse una tecla para ver el gráfico"), key('q'),
                           show(viewerLine("bosque.pcx"))})})},
      {"pic loc with an empty answer stores the empty name",
       join({defineLocations("1"),
             {cmd("pic loc"), ask(kPictureFile, ""), show(viewerLine("")),
              show(associationLine("1"))},
             locationInfo(
                 "1", "1", "1", "", "", "",
                 {show("Pulse una tecla para ver el gráfico"), key('\n'), show(viewerLine(""))})})},
      {"pic loc names the current location",
       join({defineLocations("12"),
             {cmd("act loc"), ask(kNewHere, "12"), cmd("pic loc"), ask(kPictureFile, "doce.pcx"),
              show(viewerLine("doce.pcx")), show(associationLine("12"))}})},
      {"a later pic loc replaces the picture",
       join({defineLocations("1"),
             {cmd("pl"), ask(kPictureFile, "a.pcx"), show(viewerLine("a.pcx")),
              show(associationLine("1")), cmd("pl"), ask(kPictureFile, "b.pcx"),
              show(viewerLine("b.pcx")), show(associationLine("1"))},
             locationInfo("1", "1", "1", "", "", "",
                          {show("Pulse una tecla para ver el gráfico"), key('z'),
                           show(viewerLine("b.pcx"))})})},
  };
  playAll(cases);
}

// The mode accepts its own lines only when they match exactly, so "DP" and "dp " fail, and shell
// commands such as "def mes" and "end" do nothing here. The message does not repeat the line,
// unlike the one at the main prompt. The closing ini val, which prints nothing, proves that the
// main prompt is back.
TEST(CommandMode, EntersAndLeaves) {
  static const DialogCase cases[] = {
      {"dm, id and def mode all leave the mode",
       join({enterMode(),
             leaveMode(),
             {cmd("vorn"), show("Modo de creación de comandos."), show("Ok."),
              ask(kModePrompt, "id"), show("Vuelvo al I.D.")},
             enterMode(),
             {ask(kModePrompt, "def mode"), show("Vuelvo al I.D."), cmd("ini val")}})},
      {"other lines at the mode prompt are syntax errors",
       join({enterMode(),
             {ask(kModePrompt, "DP"), show("Error de sintaxis."), ask(kModePrompt, "dp "),
              show("Error de sintaxis."), ask(kModePrompt, ""), show("Error de sintaxis."),
              ask(kModePrompt, "def mes"), show("Error de sintaxis."), ask(kModePrompt, "end"),
              show("Error de sintaxis.")},
             leaveMode()})},
  };
  playAll(cases);
}

// help leads back to the code question, but a wrong code drops the whole definition and returns to
// the mode prompt, so the next try starts again with dp. Codes are tested from 1 to 7 as typed and
// rounded afterwards: 0.6 and 7.4 are wrong, 2.6 runs code 3 and 6.6 runs code 7.
TEST(CommandMode, CodeQuestion) {
  // Quotes around a phrase protect its comma or leading blank, and then the phrase is refused
  // before the code question appears. Without quotes the comma simply ends the answer, so the same
  // words are accepted in the last row.
  static const DialogCase cases[] = {
      {"help shows the menu any number of times; HELP is a wrong code",
       join({enterMode(),
             {ask(kModePrompt, "dp"), ask("? ", "abrir"), show(kAskCode), ask("? ", "help"),
              show(kHelpMenu), show("PREDIFINIDOS MOVIMIENTOS"), ask("? ", "help"), show(kHelpMenu),
              show("PREDIFINIDOS MOVIMIENTOS"), ask("? ", "HELP"), show("Código erroneo.")},
             leaveMode()})},
      {"0.6, 7.4, 7.6, an empty answer and a word are wrong codes",
       join({enterMode(),
             {ask(kModePrompt, "dp"),  ask("? ", "a"),          show(kAskCode),
              ask("? ", "0.6"),        show("Código erroneo."), ask(kModePrompt, "dp"),
              ask("? ", "a"),          show(kAskCode),          ask("? ", "7.6"),
              show("Código erroneo."), ask(kModePrompt, "dp"),  ask("? ", "a"),
              show(kAskCode),          ask("? ", "7.4"),        show("Código erroneo."),
              ask(kModePrompt, "dp"),  ask("? ", "a"),          show(kAskCode),
              ask("? ", ""),           show("Código erroneo."), ask(kModePrompt, "dp"),
              ask("? ", "a"),          show(kAskCode),          ask("? ", "siete"),
              show("Código erroneo.")},
             leaveMode()})},
      {"codes 2 and 3 ask one number, 2.6 runs code 3, 4 to 7 ask nothing, 6.6 is 7",
       join({enterMode(),
             {ask(kModePrompt, "dp"), ask("? ", "leer"), show(kAskCode), ask("? ", "2"),
              ask("? ", "5"), show("Ok."), ask(kModePrompt, "dp"), ask("? ", "saltar"),
              show(kAskCode), ask("? ", "2.6"), ask("? ", "4"), show("Ok.")},
             definePredefined("coger", "4"),
             definePredefined("dejar", "5"),
             definePredefined("salidas", "6"),
             definePredefined("inventario", "6.6"),
             leaveMode()})},
      {"a phrase the game file could not give back ends the definition",
       join({enterMode(),
             {ask(kModePrompt, "dp"), ask("? ", "\"abrir, puerta\""),
              show("Error:La frase no puede llevar comas ni empezar por blanco "
                   "o comillas; no se ha guardado"),
              ask(kModePrompt, "dp"), ask("? ", "\" abrir\""),
              show("Error:La frase no puede llevar comas ni empezar por blanco "
                   "o comillas; no se ha guardado")},
             definePredefined("abrir, puerta", "4"),
             leaveMode()})},
  };
  playAll(cases);
}

// An entry holds at most fifteen lines and ends at ret or when the fifteenth is complete. Keywords
// are compared exactly: "LOC" and "loc " are refused and only the keyword is asked again, with no
// operands asked in between.
TEST(CommandMode, MicrolanguageEntry) {
  Transcript fifteen = {ask(kModePrompt, "dp"), ask("? ", "esperar"), show(kAskCode),
                        ask("? ", "1")};
  for (int line = 1; line <= 15; ++line) {
    fifteen.push_back(ask("? ", "camsit"));
    fifteen.push_back(ask("? ", std::to_string(line)));
    fifteen.push_back(ask("? ", "0"));
  }
  fifteen.push_back(show("Ok."));
  // val, camval and lobj take three operands, loc, obj, camsit, camal and camno take two, and ret
  // takes none. Because every question has the same "? " prompt, a wrong operand count shows up
  // when the next keyword is taken for a number, or a number for a keyword.
  static const DialogCase cases[] = {
      {"bad keywords are asked again for the same line",
       join({enterMode(),
             {ask(kModePrompt, "dp"), ask("? ", "mirar"), show(kAskCode), ask("? ", "1"),
              ask("? ", "LOC"), show("Error de sintaxis."), ask("? ", "loc "),
              show("Error de sintaxis."), ask("? ", ""), show("Error de sintaxis."),
              ask("? ", "loc"), ask("? ", "1"), ask("? ", "2"), ask("? ", "ret"), show("Ok.")},
             leaveMode()})},
      {"each keyword asks its own number of operands",
       join({enterMode(),
             {ask(kModePrompt, "dp"), ask("? ", "todo"), show(kAskCode),
              ask("? ", "1"),         ask("? ", "loc"),  ask("? ", "1"),
              ask("? ", "2"),         ask("? ", "obj"),  ask("? ", "1"),
              ask("? ", "2"),         ask("? ", "val"),  ask("? ", "1"),
              ask("? ", "2"),         ask("? ", "3"),    ask("? ", "camval"),
              ask("? ", "1"),         ask("? ", "2"),    ask("? ", "3"),
              ask("? ", "camsit"),    ask("? ", "1"),    ask("? ", "2"),
              ask("? ", "camal"),     ask("? ", "1"),    ask("? ", "2"),
              ask("? ", "camno"),     ask("? ", "1"),    ask("? ", "2"),
              ask("? ", "lobj"),      ask("? ", "1"),    ask("? ", "2"),
              ask("? ", "3"),         ask("? ", "ret"),  show("Ok.")},
             leaveMode()})},
      {"ret as the first keyword ends the entry",
       join({enterMode(),
             {ask(kModePrompt, "dp"), ask("? ", "nada"), show(kAskCode), ask("? ", "1"),
              ask("? ", "ret"), show("Ok.")},
             leaveMode()})},
      {"fifteen lines end the entry without ret", join({enterMode(), fifteen, leaveMode()})},
  };
  playAll(cases);
}

// Fifty definitions fill the table. The refusal comes before the phrase is asked, so dp is
// followed at once by "MEMORY FULL".
TEST(CommandMode, MemoryFullAfterFiftyCommands) {
  Transcript t = enterMode();
  for (int i = 1; i <= 50; ++i) {
    Transcript one = definePredefined("coger" + std::to_string(i), "4");
    t.insert(t.end(), one.begin(), one.end());
  }
  // The second dp shows that the refusal neither leaves the mode nor frees a slot; dm still works
  // afterwards.
  t = join(
      {t,
       {ask(kModePrompt, "dp"), show("MEMORY FULL"), ask(kModePrompt, "dp"), show("MEMORY FULL")},
       leaveMode()});
  editor_test::playTranscript("memory full", t);
}

}  // namespace
