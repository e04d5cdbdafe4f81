// Saving and loading through the built editor: what the files hold, and
// what failed saves and loads leave behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "database/game_file.h"
#include "database/text_rules.h"
#include "database/world.h"
#include "editor/editor_dialog_support.h"

namespace {

namespace fs = std::filesystem;
using editor_test::ask;
using editor_test::associationLine;
using editor_test::banner;
using editor_test::cmd;
using editor_test::join;
using editor_test::key;
using editor_test::locationInfo;
using editor_test::show;
using editor_test::showWithReason;
using editor_test::Transcript;
using editor_test::viewerLine;

// The save prompt ends with a colon and the load prompt does not; both are matched as printed.
const char* const kSaveName = "Nombre a grabar:";
const char* const kLoadName = "Nombre a cargar";
const char* const kModePrompt = "PARSER DEFINE MODE>";
const char* const kAskCode = "INTRODUZCA CODIGO (SI NECESITA AYUDA,TECLEE HELP)";
// Only the start of the message. The cases add the name as typed and ": ", then give the ending
// separately, so the reason in between is not fixed by the test.
const char* const kSaveFailed = "Error:No se ha podido grabar el fichero ";
const char* const kLoadFailed = "Error:No se ha podido cargar el fichero ";
// Begins with the full stop that closes the reason, since it is the text expected directly after
// it. A failed save ends with a plain "." instead.
const char* const kWorldKept = ". El mundo en memoria no ha cambiado.";

// The banner is expected after a successful save and, in the failure cases below, after a failed
// one too. A saved file is therefore checked from the folder and not from the dialogue.
Transcript save(const std::string& name) {
  return {cmd("save game"), ask(kSaveName, name), banner()};
}

Transcript load(const std::string& name) {
  return {cmd("load game"), ask(kLoadName, name), banner()};
}

// Reads a game file the editor wrote, as the editor's load reads it.
db::World readBack(const std::string& path) {
  // parseWorld fills w and reports through its result. EXPECT is used because a fatal gtest
  // assertion cannot stand in a function that returns a value; after a failure the caller still
  // gets w and its own checks run on it.
  db::World w;
  db::FileResult r = db::parseWorld(testing_support::readFile(path), w, db::LoadMode::kEditor);
  EXPECT_TRUE(r.ok) << path << ": " << r.reason;
  return w;
}

// The dialogues that build a small whole world: 2 locations with texts,
// exits and a picture, 3 objects, three messages and two commands (the
// microlanguage example and a predefined take).
Transcript buildSmallWorld() {
  // Leaves the editor at the main prompt with location 2 and object 3 current and two commands
  // stored, so callers can append any main command. Location 2 gets no picture and an empty second
  // exit answer on purpose. What is typed here has to stay in step with smallWorld(), because the
  // saves are compared with it byte for byte.
  return {
      cmd("def loc"),
      ask("NUMERO DE LOCALIDADES:", "2"),
      show("Here=1"),
      cmd("txt loc"),
      ask("DESCRIPCION>", "Un claro del bosque, con un pozo."),
      cmd("sal loc"),
      ask("1>", "02000000"),
      ask("2>", "02000002"),
      cmd("pic loc"),
      ask("Introduzca el nombre del fichero pcx:", "claro.pcx"),
      show(viewerLine("claro.pcx")),
      show(associationLine("1")),
      cmd("act loc"),
      ask("¿NUEVO HERE?", "2"),
      cmd("txt loc"),
      ask("DESCRIPCION>", "Una cabaña vacía."),
      cmd("sal loc"),
      ask("1>", "00000001"),
      ask("2>", ""),
      cmd("def obj"),
      ask("NUMERO DE OBJETOS:6", "3"),
      ask("MAXIMO DE OBJETOS QUE SE PUEDEN LLEVAR:", "2"),
      show("Objeto actual 1"),
      cmd("txt obj"),
      ask("DESCRIPCION>", "llave"),
      ask("LOCALIDAD INICIAL>", "2"),
      cmd("act obj"),
      ask("¿NUEVO OBJETO ACTUAL?", "2"),
      cmd("txt obj"),
      ask("DESCRIPCION>", "cubo"),
      ask("LOCALIDAD INICIAL>", "1"),
      cmd("act obj"),
      ask("¿NUEVO OBJETO ACTUAL?", "3"),
      cmd("txt obj"),
      ask("DESCRIPCION>", "moneda"),
      ask("LOCALIDAD INICIAL>", "-1"),
      cmd("def mes"),
      ask("NUMERO A CREAR O MODIFICAR:", "1"),
      ask("TEXTO:", "La puerta se abre."),
      cmd("def mes"),
      ask("NUMERO A CREAR O MODIFICAR:", "39"),
      ask("TEXTO:", "Has muerto."),
      cmd("def mes"),
      ask("NUMERO A CREAR O MODIFICAR:", "40"),
      ask("TEXTO:", "Fin de la aventura."),
      cmd("cmode"),
      show("Modo de creación de comandos."),
      show("Ok."),
      ask(kModePrompt, "dp"),
      ask("? ", "abrir puerta"),
      show(kAskCode),
      ask("? ", "1"),
      ask("? ", "loc"),
      ask("? ", "3"),
      ask("? ", "5"),
      ask("? ", "obj"),
      ask("? ", "2"),
      ask("? ", "6"),
      ask("? ", "camal"),
      ask("? ", "3"),
      ask("? ", "7"),
      ask("? ", "ret"),
      show("Ok."),
      ask(kModePrompt, "dp"),
      ask("? ", "coger"),
      show(kAskCode),
      ask("? ", "4"),
      show("Ok."),
      ask(kModePrompt, "dm"),
      show("Vuelvo al I.D."),
  };
}

// The same world made directly, as the database holds it (CP850 texts).
db::World smallWorld() {
  // The tables are used from index 1, as the author numbers them. Making a table does not stand
  // for setting its count here: locationCount and objectCount are assigned separately, and both
  // have to agree with the size given.
  db::World w;
  db::makeLocationTable(w, 2);
  w.locationCount = 2;
  w.locations[1] = {"Un claro del bosque, con un pozo.", "02000000", "02000002", "claro.pcx"};
  // In CP850 the byte A4 is "ñ" and A1 is "í". The literal is split after each escape because a
  // hexadecimal escape takes in all the hex digits that follow, and the next letter, "a", is one
  // of them. "$" is what a location without a picture holds; an empty string would be a picture
  // with an empty name.
  w.locations[2] = {
      "Una caba\xA4"
      "a vac\xA1"
      "a.",
      "00000001", "", "$"};
  db::makeObjectTable(w, 3);
  w.objectCount = 3;
  w.carryLimit = 2;
  // Places are text in printed form, with a blank in front of a positive number where a minus sign
  // would stand.
  w.objects[1] = {"llave", " 2"};
  w.objects[2] = {"cubo", " 1"};
  w.objects[3] = {"moneda", "-1"};
  w.message[1] = "La puerta se abre.";
  w.message[39] = "Has muerto.";
  w.message[40] = "Fin de la aventura.";
  w.commandPhrase[1] = "abrir puerta";
  // Each line is the opcode and three operands, with 0 for the ones a keyword does not use: "loc 3
  // 5" becomes {1, 3, 5, 0}, and ret, which ends the entry, becomes {8, 0, 0, 0}.
  w.commandAction[1][1] = {1, 3, 5, 0};
  w.commandAction[1][2] = {2, 2, 6, 0};
  w.commandAction[1][3] = {6, 3, 7, 0};
  w.commandAction[1][4] = {8, 0, 0, 0};
  w.commandPhrase[2] = "coger";
  // A predefined action takes one line whose opcode is the code plus 8, so code 4 gives 12.
  w.commandAction[2][1] = {12, 0, 0, 0};
  // The next definition goes to this slot. Two commands are stored in slots 1 and 2, so it is 3; a
  // world without commands has 1.
  w.nextCommandSlot = 3;
  return w;
}

// Plain equality is enough for the fractions used here, since 4.5 and -2.5 have exact binary
// values.
bool sameAction(const db::ActionLine& a, const db::ActionLine& b) {
  return a.opcode == b.opcode && a.operand1 == b.operand1 && a.operand2 == b.operand2 &&
         a.operand3 == b.operand3;
}

TEST(EditorSave, StraightAfterStartUpWritesTheEmptyWorld) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  ASSERT_TRUE(editor_test::playTranscript("save at start-up", save("vacio"), dir));
  std::string bytes = testing_support::readFile(dir + "/vacio");
  // One header line, 51 phrases, 40 messages, and 60 action numbers for a single command slot: 15
  // lines of 4 numbers. The free slot is written even though no command exists yet.
  EXPECT_EQ(editor_test::countLines(bytes), 1 + 51 + 40 + 60);
  // Header 0 1 0 0 0 0 in 14-column zones, then 91 empty text lines and 60
  // action numbers 0.
  std::string expected = " 0" + std::string(12, ' ') + " 1" + std::string(12, ' ') + " 0" +
                         std::string(12, ' ') + " 0" + std::string(12, ' ') + " 0" +
                         std::string(12, ' ') + " 0 \r\n";
  for (int i = 0; i < 91; ++i) expected += "\r\n";
  // Numbers are written with a blank for the sign in front and a blank behind, then CR LF, so each
  // 0 takes five bytes.
  for (int i = 0; i < 60; ++i) expected += " 0 \r\n";
  EXPECT_EQ(bytes, expected);
}

TEST(EditorSave, AWorldBuiltByDialogsMatchesTheDirectWrite) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  // fin asks for a name and saves just as save game does, and it also marks the world as finished.
  Transcript t = join({buildSmallWorld(), {cmd("fin"), ask(kSaveName, "bosque"), banner()}});
  ASSERT_TRUE(editor_test::playTranscript("small world", t, dir));
  std::string bytes = testing_support::readFile(dir + "/bosque");
  db::World expected = smallWorld();
  // The dialogue ended with fin, so the directly made world needs the mark before the two texts
  // can be equal.
  expected.finished = 1;
  EXPECT_EQ(bytes, db::worldFileText(expected));
  // Two locations add 4 lines each and three objects 2 each. The action numbers cover the slots up
  // to and including the next free one, so two commands give 3 blocks of 60.
  EXPECT_EQ(editor_test::countLines(bytes), 1 + 51 + 40 + 8 + 6 + 3 * 60);
}

TEST(EditorSave, TheMicrolanguageExampleStoresItsLines) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  ASSERT_TRUE(
      editor_test::playTranscript("example", join({buildSmallWorld(), save("ejemplo")}), dir));
  // This reads the numbers back instead of comparing bytes, so a difference is reported for the
  // single action line it is in.
  db::World w = readBack(dir + "/ejemplo");
  EXPECT_EQ(w.commandPhrase[1], "abrir puerta");
  // The empty entry 0 lets the index be the line number, as in commandAction.
  const db::ActionLine expected[5] = {{}, {1, 3, 5, 0}, {2, 2, 6, 0}, {6, 3, 7, 0}, {8, 0, 0, 0}};
  for (int line = 1; line <= 4; ++line)
    EXPECT_TRUE(sameAction(w.commandAction[1][line], expected[line])) << line;
  // Lines after ret must be all zero, not just the one directly after it.
  for (int line = 5; line <= 15; ++line)
    EXPECT_TRUE(sameAction(w.commandAction[1][line], {})) << line;
  // save game leaves the mark at 0; only fin sets it.
  EXPECT_EQ(w.finished, 0);
  EXPECT_EQ(w.nextCommandSlot, 3);
}

// One command definition in the mode, then what the saved file holds for it.
struct DefinitionCase {
  const char* name;
  Transcript definition;     // at the mode prompt
  std::string phrase;        // commandPhrase[1] afterwards
  db::Number nextSlot;       // nextCommandSlot afterwards
  // Entry 0 is a placeholder so that the index is the line number. Entries a row leaves out are
  // zero, which is how a row demands that the remaining action lines are unused.
  db::ActionLine lines[16];  // commandAction[1][1..15]
};

// Every row gets an editor and a folder of its own, so its command goes to slot 1 and nextSlot is
// 2 when the definition was completed and 1 when it was not.
TEST(EditorSave, DefinitionsStoreTheirActions) {
  // Builds the dialogue from the phrase to the closing message. The first of the answers is the
  // code; what follows are the operands or keywords that code asks for. The refused phrase cannot
  // use this, because there the code question is never reached.
  auto definition = [](const std::string& phrase, std::initializer_list<std::string> answers,
                       const std::string& last) {
    Transcript t = {ask(kModePrompt, "dp"), ask("? ", phrase), show(kAskCode)};
    for (const std::string& a : answers) t.push_back(ask("? ", a));
    t.push_back(show(last));
    return t;
  };
  Transcript fifteen = {ask(kModePrompt, "dp"), ask("? ", "esperar"), show(kAskCode),
                        ask("? ", "1")};
  // The definition stays empty here and is set once the loop has built the dialogue; the expected
  // lines grow in the same loop, so the two cannot drift apart.
  DefinitionCase fifteenCase{"fifteen lines", {}, "esperar", 2, {}};
  // The line number is the first operand, so lines stored in the wrong place are noticed. The
  // other two show that a sign and a fraction survive (-2.5) and that a word is stored as 0 ("x").
  for (int line = 1; line <= 15; ++line) {
    fifteen.push_back(ask("? ", "val"));
    fifteen.push_back(ask("? ", std::to_string(line)));
    fifteen.push_back(ask("? ", "-2.5"));
    fifteen.push_back(ask("? ", "x"));
    fifteenCase.lines[line] = {3, static_cast<db::Number>(line), -2.5f, 0};
  }
  fifteen.push_back(show("Ok."));
  fifteenCase.definition = fifteen;

  // Codes 2 to 7 are stored as 10 to 15. The code is rounded but the operand is not: "2.6" runs
  // code 3, giving opcode 11, and "4.5" stays 4.5. The phrase is written to the free slot before
  // the code is asked, so a wrong code leaves it there while nextSlot stays 1. In the keyword row
  // the operands count up from 1 to 19, so no two fields could be exchanged unnoticed; note that
  // lobj is 9 and ret is 8.
  const DefinitionCase cases[] = {
      {"code 2 stores a message number",
       definition("leer", {"2", "5"}, "Ok."),
       "leer",
       2,
       {{}, {10, 5, 0, 0}}},
      {"code 2.6 runs code 3 with the location as typed",
       definition("saltar", {"2.6", "4.5"}, "Ok."),
       "saltar",
       2,
       {{}, {11, 4.5f, 0, 0}}},
      {"code 5", definition("dejar", {"5"}, "Ok."), "dejar", 2, {{}, {13, 0, 0, 0}}},
      {"code 6", definition("salidas", {"6"}, "Ok."), "salidas", 2, {{}, {14, 0, 0, 0}}},
      {"code 6.6 rounds to code 7",
       definition("inventario", {"6.6"}, "Ok."),
       "inventario",
       2,
       {{}, {15, 0, 0, 0}}},
      {"code 7.4 lies above 7",
       definition("mochila", {"7.4"}, "Código erroneo."),
       "mochila",
       1,
       {}},
      {"a wrong code leaves the phrase in the free slot",
       definition("abrir", {"7.6"}, "Código erroneo."),
       "abrir",
       1,
       {}},
      {"a phrase typed with a comma keeps the text before it",
       definition("abrir, puerta", {"4"}, "Ok."),
       "abrir",
       2,
       {{}, {12, 0, 0, 0}}},
      {"a refused phrase stores nothing",
       {ask(kModePrompt, "dp"), ask("? ", "\"abrir, puerta\""),
        show("Error:La frase no puede llevar comas ni empezar por blanco o "
             "comillas; no se ha guardado")},
       "",
       1,
       {}},
      {"an empty phrase is stored", definition("", {"4"}, "Ok."), "", 2, {{}, {12, 0, 0, 0}}},
      {"every keyword's operands in their fields",
       definition("todo", {"1",  "loc",    "1",  "2",  "obj",  "3",      "4",  "val", "5",     "6",
                           "7",  "camval", "8",  "9",  "10",   "camsit", "11", "12",  "camal", "13",
                           "14", "camno",  "15", "16", "lobj", "17",     "18", "19",  "ret"},
                  "Ok."),
       "todo",
       2,
       {{},
        {1, 1, 2, 0},
        {2, 3, 4, 0},
        {3, 5, 6, 7},
        {4, 8, 9, 10},
        {5, 11, 12, 0},
        {6, 13, 14, 0},
        {7, 15, 16, 0},
        {9, 17, 18, 19},
        {8, 0, 0, 0}}},
      fifteenCase,
  };
  for (const DefinitionCase& c : cases) {
    editor_test::TempFolder folder;
    const std::string& dir = folder.path;
    // A completed, wrong or refused definition returns to the mode prompt in every row, so the
    // same closing "id" fits them all. The mode has to be left before save game can be typed.
    Transcript t = join({{cmd("cmode"), show("Modo de creación de comandos."), show("Ok.")},
                         c.definition,
                         {ask(kModePrompt, "id"), show("Vuelvo al I.D.")},
                         save("mundo")});
    // Without a matching dialogue the saved file may not exist, so the checks on it are skipped
    // and the next row runs.
    if (!editor_test::playTranscript(c.name, t, dir)) continue;
    db::World w = readBack(dir + "/mundo");
    EXPECT_EQ(w.commandPhrase[1], c.phrase) << c.name;
    EXPECT_EQ(w.nextCommandSlot, c.nextSlot) << c.name;
    for (int line = 1; line <= 15; ++line)
      EXPECT_TRUE(sameAction(w.commandAction[1][line], c.lines[line]))
          << c.name << ", line " << line;
  }
}

TEST(EditorSave, AWrongCodeThenANewDefinitionReusesTheSlot) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  // "abrir" is written to slot 1, and 0.6 is refused without moving on to slot 2. "cerrar"
  // therefore overwrites it.
  Transcript t = {cmd("vorn"),
                  show("Modo de creación de comandos."),
                  show("Ok."),
                  ask(kModePrompt, "dp"),
                  ask("? ", "abrir"),
                  show(kAskCode),
                  ask("? ", "0.6"),
                  show("Código erroneo."),
                  ask(kModePrompt, "dp"),
                  ask("? ", "cerrar"),
                  show(kAskCode),
                  ask("? ", "6"),
                  show("Ok."),
                  ask(kModePrompt, "def mode"),
                  show("Vuelvo al I.D.")};
  ASSERT_TRUE(editor_test::playTranscript("slot reuse", join({t, save("m")}), dir));
  db::World w = readBack(dir + "/m");
  EXPECT_EQ(w.commandPhrase[1], "cerrar");
  // Slot 2 has to be empty: the refused definition must not have used up a slot.
  EXPECT_EQ(w.commandPhrase[2], "");
  EXPECT_EQ(w.nextCommandSlot, 2);
  // Code 6 plus 8.
  EXPECT_EQ(w.commandAction[1][1].opcode, 14);
}

TEST(EditorSave, FiftyCommandsFillTheTable) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  Transcript t = {cmd("cmode"), show("Modo de creación de comandos."), show("Ok.")};
  for (int i = 1; i <= 50; ++i) {
    // Code 2 stores one number. Using i for it and in the phrase makes every slot different, so
    // the check of slot 50 cannot be met by the contents of another one.
    Transcript one = {ask(kModePrompt, "dp"), ask("? ", "c" + std::to_string(i)), show(kAskCode),
                      ask("? ", "2"),         ask("? ", std::to_string(i)),       show("Ok.")};
    t.insert(t.end(), one.begin(), one.end());
  }
  t = join({t,
            {ask(kModePrompt, "dp"), show("MEMORY FULL"), ask(kModePrompt, "dm"),
             show("Vuelvo al I.D.")},
            save("lleno")});
  ASSERT_TRUE(editor_test::playTranscript("full table", t, dir));
  std::string bytes = testing_support::readFile(dir + "/lleno");
  // The next free slot is 51, one past the last command, and its block is written too. That is why
  // there are 51 blocks of 60 for 50 commands. No locations or objects are defined, so they add no
  // lines.
  EXPECT_EQ(editor_test::countLines(bytes), 1 + 51 + 40 + 51 * 60);
  db::World w = readBack(dir + "/lleno");
  EXPECT_EQ(w.nextCommandSlot, 51);
  EXPECT_EQ(w.commandPhrase[50], "c50");
  EXPECT_TRUE(sameAction(w.commandAction[50][1], {10, 50, 0, 0}));
  // The refused dp must not have written a phrase or an action into slot 51, although that slot
  // exists in memory and in the file.
  EXPECT_EQ(w.commandPhrase[51], "");
  for (int line = 1; line <= 15; ++line)
    EXPECT_TRUE(sameAction(w.commandAction[51][line], {})) << line;
}

TEST(EditorSave, FinMarksTheWorldFinishedForEveryLaterSave) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  // All three saves happen in one editor. The one before fin must hold 0; the one after it uses
  // the ordinary save command and still holds 1, so the mark belongs to the world in memory and
  // not to the single save.
  Transcript t = join({save("antes"),
                       {cmd("fin"), ask(kSaveName, "uno"), banner()},
                       {cmd("gr"), ask(kSaveName, "dos"), banner()}});
  ASSERT_TRUE(editor_test::playTranscript("fin", t, dir));
  EXPECT_EQ(readBack(dir + "/antes").finished, 0);
  EXPECT_EQ(readBack(dir + "/uno").finished, 1);
  EXPECT_EQ(readBack(dir + "/dos").finished, 1);
}

TEST(EditorSave, EndSavesNothing) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  // The lines after end would save a file called "mundo" if they were read, so the empty folder
  // shows both that end does not save and that nothing is read after it.
  Transcript t = join({buildSmallWorld(), {editor_test::endCommand(), {"fin\nmundo\n", "", ""}}});
  ASSERT_TRUE(editor_test::playTranscript("end", t, dir));
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(EditorSave, ASaveReplacesAnExistingFile) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  testing_support::writeFile(dir + "/mundo", "contenido viejo, bastante largo\r\n");
  ASSERT_TRUE(editor_test::playTranscript("replace", save("mundo"), dir));
  // Comparing the whole contents shows that nothing of the old text is left. A default db::World
  // is what a newly started editor holds.
  EXPECT_EQ(testing_support::readFile(dir + "/mundo"), db::worldFileText(db::World{}));
}

// A failed save names the file, keeps the world and leaves the disk as it
// was; a later save to a good name writes the world in full.
struct FailedSaveCase {
  const char* name;
  std::string fileName;  // as typed
  // Sets up the obstacle in a given folder. It is a plain function pointer, so the lambdas in the
  // table cannot capture anything and get the folder as their argument. It is called for two
  // folders per row.
  void (*prepare)(const std::string& dir);
};

TEST(EditorSave, AFailedSaveKeepsTheWorldAndTheFiles) {
  static const FailedSaveCase cases[] = {
      {"folder not there", "nada/mundo", [](const std::string&) {}},
      {"a path through a file", "fichero/mundo",
       [](const std::string& dir) { testing_support::writeFile(dir + "/fichero", "dentro\r\n"); }},
      {"a name that is a folder", "carpeta",
       [](const std::string& dir) {
         fs::create_directory(dir + "/carpeta");
         testing_support::writeFile(dir + "/carpeta/nota", "nota\r\n");
       }},
      {"an empty name", "", [](const std::string&) {}},
  };
  for (const FailedSaveCase& c : cases) {
    editor_test::TempFolder folder;
    const std::string& dir = folder.path;
    c.prepare(dir);
    // Lists every path below the folder together with the contents of the regular files. Equal
    // listings before and after mean that nothing was changed, removed or left behind,
    // half-written files included.
    auto before = [&dir] {
      std::string listing;
      for (const auto& e : fs::recursive_directory_iterator(dir)) {
        listing += e.path().string() + "\n";
        if (e.is_regular_file()) listing += testing_support::readFile(e.path()) + "\n";
      }
      return listing;
    };
    // Taken after the obstacle is in place and before the editor starts, so the only differences
    // it can show come from the editor.
    std::string listing = before();
    // The name appears in the message as typed. For the empty name the text is just kSaveFailed
    // followed by ": ".
    Transcript t = join({buildSmallWorld(),
                         {cmd("save game"), ask(kSaveName, c.fileName),
                          showWithReason(kSaveFailed + c.fileName + ": ", "."), banner()}});
    if (!editor_test::playTranscript(c.name, t, dir)) continue;
    EXPECT_EQ(before(), listing) << c.name;
    // The world is still whole: save it where it can go.
    editor_test::TempFolder goodFolder;
    const std::string& good = goodFolder.path;
    // The second run replays the whole dialogue in another folder, failing save included. The same
    // obstacle is needed there: without it "fichero/mundo", for one, would have no file called
    // "fichero" in its way.
    c.prepare(good);
    if (!editor_test::playTranscript(c.name, join({t, save("bien")}), good)) continue;
    // The final save uses save game, so the expected world keeps finished at 0.
    EXPECT_EQ(testing_support::readFile(good + "/bien"), db::worldFileText(smallWorld())) << c.name;
  }
}

// Run as an ordinary user: root writes into read-only folders.
TEST(EditorSave, AFailedSaveIntoAReadOnlyFolderLeavesTheOldFile) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  // The editor runs as an ordinary user in this test, and 0755 lets a user other than the owner
  // enter the folder.
  chmod(dir.c_str(), 0755);
  fs::create_directory(dir + "/solo");
  testing_support::writeFile(dir + "/solo/mundo", "viejo\r\n");
  // Mode 0555 takes away the right to create or replace entries in "solo" while its files can
  // still be read. It is set after the old file has been written, which would not be possible
  // later.
  chmod((dir + "/solo").c_str(), 0555);
  Transcript t = {cmd("gr"), ask(kSaveName, "solo/mundo"),
                  showWithReason(std::string(kSaveFailed) + "solo/mundo: ", "."), banner()};
  // The result is not asserted, so the line that restores the permissions is reached even when the
  // dialogue differs.
  editor_test::playTranscript("read-only folder", t, dir, editor_test::RunAs::kOrdinaryUser);
  // Write permission comes back before the temporary folder is cleared, because entries cannot be
  // deleted from a folder without it.
  chmod((dir + "/solo").c_str(), 0755);
  EXPECT_EQ(testing_support::readFile(dir + "/solo/mundo"), "viejo\r\n");
  // Exactly one entry means that no temporary file stayed beside the old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/solo"), fs::directory_iterator()), 1);
}

TEST(EditorLoad, ReadsBackWhatWasSaved) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  ASSERT_TRUE(
      editor_test::playTranscript("first editor", join({buildSmallWorld(), save("a")}), dir));
  // A second editor does the loading, so everything in "b" has to come from file "a" and not from
  // the memory of the editor that wrote it.
  ASSERT_TRUE(editor_test::playTranscript("second editor", join({load("a"), save("b")}), dir));
  EXPECT_EQ(testing_support::readFile(dir + "/b"), testing_support::readFile(dir + "/a"));
}

TEST(EditorLoad, KeepsTheFilesHeaderNumbers) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  db::World unfinished = smallWorld();
  // The header of a new world holds only 0 and 1, so a 7 in the saved copy can have come only from
  // the loaded file.
  unfinished.headerReserved = 7;
  testing_support::writeFile(dir + "/obra", db::worldFileText(unfinished));
  db::World finished = smallWorld();
  finished.finished = 1;
  testing_support::writeFile(dir + "/hecha", db::worldFileText(finished));
  // One editor loads both files in turn. The second save must carry the finished mark of the
  // second file although fin was never typed.
  ASSERT_TRUE(editor_test::playTranscript(
      "header numbers", join({load("obra"), save("obra2"), load("hecha"), save("hecha2")}), dir));
  EXPECT_EQ(testing_support::readFile(dir + "/obra2"), db::worldFileText(unfinished));
  EXPECT_EQ(testing_support::readFile(dir + "/hecha2"), db::worldFileText(finished));
}

TEST(EditorLoad, ReplacesTheWholeWorldAndKeepsTheChoices) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  db::World lake;
  db::makeLocationTable(lake, 1);
  lake.locationCount = 1;
  lake.locations[1].description = "Un lago.";
  lake.commandPhrase[1] = "nadar";
  lake.commandAction[1][1] = {12, 0, 0, 0};
  // Has to be one past the last command, because the action blocks written to the file run up to
  // this slot.
  lake.nextCommandSlot = 2;
  testing_support::writeFile(dir + "/lago", db::worldFileText(lake));
  // The world held before the load is larger than the lake in everything: locations, objects,
  // messages and commands. Choosing location 3 leaves a choice that points outside the
  // one-location world loaded next.
  Transcript held = join({buildSmallWorld(),
                          {cmd("def loc"), ask("NUMERO DE LOCALIDADES:", "3"), show("Here=1"),
                           cmd("act loc"), ask("¿NUEVO HERE?", "3")}});
  // The choice survives the load, so txt loc and pic loc refuse it until act loc names a location
  // that exists; 2 is already out of range here. The refusal of info obj shows that the three old
  // objects are gone. With "nadar" in slot 1, the new commands go to slots 2 and 3.
  Transcript t = join(
      {held,
       load("lago"),
       locationInfo("1", "1", "1", "Un lago.", "", ""),
       // here is still 3, which the loaded world does not have.
       {cmd("txt loc"), show("Error:No hay localidad actual; elija una con act loc"),
        cmd("pic loc"), show("Error:No hay localidad actual; elija una con act loc"),
        cmd("info obj"), show("Los objetos no se han definido"), cmd("act loc"),
        ask("¿NUEVO HERE?", "2"), ask("¿NUEVO HERE?", "1"), cmd("sal loc"), ask("1>", "00000000"),
        ask("2>", "00000000")},
       // One more command goes to slot 2; slot 2 held a take in the old world.
       {cmd("cmode"), show("Modo de creación de comandos."), show("Ok."), ask(kModePrompt, "dp"),
        ask("? ", "mirar"), show(kAskCode), ask("? ", "1"), ask("? ", "ret"), show("Ok."),
        ask(kModePrompt, "dp"), ask("? ", "beber"), show(kAskCode), ask("? ", "2"), ask("? ", "1"),
        show("Ok."), ask(kModePrompt, "dm"), show("Vuelvo al I.D.")},
       save("lago2")});
  ASSERT_TRUE(editor_test::playTranscript("load over a world", t, dir));
  // Starts from the loaded lake and adds just what was typed after the load, so any text or action
  // left over from the earlier world makes the files differ.
  db::World expected = lake;
  expected.locations[1].normalExits = "00000000";
  expected.locations[1].alternativeExits = "00000000";
  expected.commandPhrase[2] = "mirar";
  expected.commandAction[2][1] = {8, 0, 0, 0};
  expected.commandPhrase[3] = "beber";
  expected.commandAction[3][1] = {10, 1, 0, 0};
  expected.nextCommandSlot = 4;
  EXPECT_EQ(testing_support::readFile(dir + "/lago2"), db::worldFileText(expected));
}

TEST(EditorLoad, NothingIsChosenInAFreshEditor) {
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  testing_support::writeFile(dir + "/bosque", db::worldFileText(smallWorld()));
  // A load fills the tables but chooses nothing, so commands that work on a current entry are
  // refused until act loc or act obj. The info loc step reads location 1 while 2 is current and
  // must still offer "claro.pcx", which shows that the new picture went to location 2 only.
  Transcript t =
      join({load("bosque"),
            {cmd("txt loc"),
             show("Error:No hay localidad actual; elija una con act loc"),
             cmd("sal loc"),
             show("Error:No hay localidad actual; elija una con act loc"),
             cmd("pic loc"),
             show("Error:No hay localidad actual; elija una con act loc"),
             cmd("txt obj"),
             show("Error:No hay objeto actual; elija uno con act obj"),
             cmd("act obj"),
             ask("¿NUEVO OBJETO ACTUAL?", "4"),
             ask("¿NUEVO OBJETO ACTUAL?", "3"),
             cmd("txt obj"),
             ask("DESCRIPCION>", "moneda de oro"),
             ask("LOCALIDAD INICIAL>", "2"),
             cmd("act loc"),
             ask("¿NUEVO HERE?", "2"),
             cmd("pic loc"),
             ask("Introduzca el nombre del fichero pcx:", "cabana.pcx"),
             show(viewerLine("cabana.pcx")),
             show(associationLine("2"))},
            locationInfo("2", "1", "1", "Un claro del bosque, con un pozo.", "02000000", "02000002",
                         {show("Pulse una tecla para ver el gráfico"), key('k'),
                          show(viewerLine("claro.pcx"))}),
            save("bosque2")});
  ASSERT_TRUE(editor_test::playTranscript("fresh editor", t, dir));
  // Two changes to the loaded world: both fields of object 3, and the picture of location 2, which
  // held "$" until then.
  db::World expected = smallWorld();
  expected.objects[3] = {"moneda de oro", " 2"};
  expected.locations[2].picture = "cabana.pcx";
  EXPECT_EQ(testing_support::readFile(dir + "/bosque2"), db::worldFileText(expected));
}

// A failed load names the file and the reason and keeps the world held.
struct FailedLoadCase {
  const char* name;
  std::string fileName;
  // Empty means that no file is written, so a row for a file without data cannot use an empty
  // string here.
  std::string contents;  // written first unless empty
};

TEST(EditorLoad, AFailedLoadKeepsTheWorld) {
  std::string whole = db::worldFileText(smallWorld());
  // The cut of 10 bytes removes exactly the last two action numbers, since the file ends in lines
  // of " 0 \r\n" with 5 bytes each. The file without data holds the single byte 1A, the DOS
  // end-of-file mark, so that its contents field is not empty and the file really is written.
  const FailedLoadCase cases[] = {
      {"missing file", "falta", ""},
      {"file ending in the messages", "corto", whole.substr(0, whole.size() / 4)},
      {"file ending in the action numbers", "corto2", whole.substr(0, whole.size() - 10)},
      {"header that is not numbers", "letras", "uno dos tres\r\n"},
      {"empty file", "vacio", std::string("\x1A", 1)},
      {"a folder", "carpeta", ""},
  };
  for (const FailedLoadCase& c : cases) {
    editor_test::TempFolder folder;
    const std::string& dir = folder.path;
    if (!c.contents.empty()) testing_support::writeFile(dir + "/" + c.fileName, c.contents);
    // This row has empty contents, like the row for a file that does not exist, so it is
    // recognised by its name and gets a folder instead.
    if (c.fileName == "carpeta") fs::create_directory(dir + "/carpeta");
    // The world is built before the load is tried and saved after it. A load that stored data
    // before finding the error would show up in "despues".
    Transcript t = join({buildSmallWorld(),
                         {cmd("load game"), ask(kLoadName, c.fileName),
                          showWithReason(kLoadFailed + c.fileName + ": ", kWorldKept), banner()},
                         save("despues")});
    if (!editor_test::playTranscript(c.name, t, dir)) continue;
    EXPECT_EQ(testing_support::readFile(dir + "/despues"), db::worldFileText(smallWorld()))
        << c.name;
    if (!c.contents.empty()) {
      // The file that could not be loaded must also be left as it was.
      EXPECT_EQ(testing_support::readFile(dir + "/" + c.fileName), c.contents) << c.name;
    }
  }
}

TEST(EditorLoad, InfoObjShowsAPlaceOfZeroAsStored) {
  // A place of exactly "0" cannot be typed in the editor; it comes from a
  // file written elsewhere.
  editor_test::TempFolder folder;
  const std::string& dir = folder.path;
  db::World w = smallWorld();
  // A zero typed in the editor is stored as " 0" and shown alone. Without the leading blank the
  // text is a different one, and it gets the note first and then the value.
  w.objects[1].place = "0";
  // An empty place is what an object has before txt obj; it prints one empty line and no note.
  w.objects[2].place = "";
  testing_support::writeFile(dir + "/cero", db::worldFileText(w));
  const std::string counts = "Existen  3  objetos.El jugador puede llevar consigo  2 .";
  // The place is passed as steps because a stored "0" takes two lines, the note and the value,
  // while the other objects take one.
  auto info = [&](const std::string& n, const std::string& name, Transcript place) {
    Transcript t = {cmd("info obj"),
                    show(counts),
                    ask("Escriba el número del objeto a dar información:", n),
                    show("OBJETO  " + n + " :"),
                    show(""),
                    show("Descripción:"),
                    show(name),
                    show(""),
                    show("Localidad de comienzo:")};
    t.insert(t.end(), place.begin(), place.end());
    return t;
  };
  ASSERT_TRUE(editor_test::playTranscript(
      "place zero",
      join({load("cero"), info("1", "llave", {show("No fue definida o no es visible"), show("0")}),
            info("2", "cubo", {show("")}),
            info("3", "moneda", {show("No está a la vista (localidad -1).")})}),
      dir));
}

}  // namespace
