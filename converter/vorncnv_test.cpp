// vorncnv end to end: the program runs in a temporary folder holding
// hand-written 1.x files, its dialogue is fed through standard input, and
// its screen, its error line and the files it leaves are compared exactly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/run_program.h"
#include "platform/testing/text_lines.h"

namespace {

using testing_support::ProgramRun;
using testing_support::ProgramSetup;

using testing_support::crlf;
using testing_support::repeat;

// A finished 1.x world: slot 1 holds "coger" with action 12, one object,
// one location; message 1 has leading blanks, message 2 is quoted and holds
// a comma.
const std::string kOld = " 0  2  1  1  1  1 \r\n" + crlf({"coger"}) + repeat(50, "") +
                         crlf({"   Hola.", "\"Dijo: \xA8qui\x82n, yo?\""}) + repeat(38, "") +
                         crlf({"Un claro", " 00000000", "00000000", "llave", " 1"}) +
                         crlf({" 12 "}) + repeat(119, " 0 ");
// Its 2.0 form.
const std::string kNew = " 0 " + std::string(11, ' ') + " 2 " + std::string(11, ' ') + " 1 " +
                         std::string(11, ' ') + " 1 " + std::string(11, ' ') + " 1 " +
                         std::string(11, ' ') + " 1 \r\n" + crlf({"coger"}) + repeat(50, "") +
                         crlf({"Hola.", "Dijo: \xA8qui\x82n, yo?"}) + repeat(38, "") +
                         crlf({"Un claro", "00000000", "00000000", "$", "llave", "1"}) +
                         crlf({" 12 "}) + repeat(119, " 0 ");
// The same 1.x world with message 2 unquoted: the comma splits it.
const std::string kGarbled = " 0  2  1  1  1  1 \r\n" + crlf({"coger"}) + repeat(50, "") +
                             crlf({"   Hola.", "Dijo: \xA8qui\x82n, yo?"}) + repeat(38, "") +
                             crlf({"Un claro", " 00000000", "00000000", "llave", " 1"}) +
                             crlf({" 12 "}) + repeat(119, " 0 ");
// Command slots run 1..51, so 52 is one past the end. The body is as long as the header asks for:
// 91 empty phrases and messages (51 + 40), three texts for the one location, no objects, and 60
// action numbers for each of the 52 slots. Nothing runs short, so the slot count alone can cause
// the refusal.
const std::string kSlot52 = " 0  52  1  0  1  0 \r\n" + repeat(91, "") +
                            crlf({"Un claro", "", ""}) + repeat(60 * 52, " 0 ");
// kOld with every line end doubled as `lineEnd` gives it.
std::string withLineEnds(const std::string& lineEnd) {
  std::string out;
  // Each turn copies one line without its CR LF and adds `lineEnd` instead. Every line of kOld,
  // the last included, must end in CR LF: a find that gives npos would make `end + 2` wrap round
  // to 1, and the loop would start over.
  for (std::size_t at = 0; at < kOld.size();) {
    std::size_t end = kOld.find("\r\n", at);
    out += kOld.substr(at, end - at) + lineEnd;
    at = end + 2;
  }
  return out;
}
// A 1.x world with more locations or objects than the kit's tables hold.
std::string tooMany(int locations, int objects) {
  // The second number asks for one command slot, hence 60 action numbers. The texts are really
  // there, 3 * 32768 = 98304 of them for 32768 locations, and 3 + 102 = 105 for one location and
  // 51 objects, so the file is not refused for being too short for its counts.
  return " 0  1  0  " + std::to_string(objects) + "  " + std::to_string(locations) + "  0 \r\n" +
         repeat(91, "") + repeat(3 * locations + 2 * objects, "x") + repeat(60, " 0 ");
}
// A title file: CP850 letters, CR LF, a Ctrl-Z and bytes after it.
const std::string kTitle =
    "EL BOSQUE\r\n\xA8Te atreves?\r\n\x1A"
    "resto";

// The screen up to the end of the second answer (UTF-8, as on a pipe).
std::string dialogue(const std::string& typedOld, const std::string& typedNew) {
  // The typed lines stand in the expected screen because the program writes them back itself; its
  // input is no terminal that would echo them. They appear as typed, with their blanks and
  // whatever follows a comma, even where the name used is the trimmed one.
  return "\fConvertidor de juegos VORN 1.x a VORN 2.0 marca TRONCO\nFichero 1.x:" + typedOld +
         "\nFichero 2.0:" + typedNew + "\n";
}
// In the table this follows dialogue() in just the cases with status 0. A title copy that fails
// after the 2.0 file is written leaves it out too.
const std::string kDone = "Operaci\xC3\xB3n finalizada.\n";  // Operación finalizada.

using Files = std::vector<std::pair<std::string, std::optional<std::string>>>;

// One run of the program: the folder before it, the lines typed, and what must be left after it.
// `after` names just the files to check, so an extra file it does not list goes unnoticed. Each
// entry of `before` needs its bytes, since the test dereferences the optional without looking.
struct ConverterCase {
  const char* name;
  Files before;       // files in the working folder at the start
  std::string input;  // typed lines
  std::string out;    // the exact screen
  int status;
  // Compared as a prefix, so a case may stop before wording it does not pin down, as after "no se
  // puede abrir: ". When empty, standard error must hold nothing at all, even with status 1, as
  // when the input ends at a prompt.
  std::string errStart;                   // the error line's start ("" = no error line)
  Files after;                            // expected files; nullopt = must not exist
  std::vector<std::string> folders = {};  // folders made before the run
  std::vector<std::pair<std::string, std::string>> links = {};  // name, what it points at
};

const ConverterCase kCases[] = {
    {"converts and copies the title file",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo") + kDone,
     0,
     "",
     {{"nuevo", kNew}, {"nuevo.tlt", kTitle}, {"viejo", kOld}, {"viejo.tlt", kTitle}}},
    {"a missing title file changes nothing",
     {{"viejo", kOld}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo") + kDone,
     0,
     "",
     {{"nuevo", kNew}, {"nuevo.tlt", std::nullopt}}},
    {"the same name replaces the 1.x file",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\nviejo\n",
     dialogue("viejo", "viejo") + kDone,
     0,
     "",
     {{"viejo", kNew}, {"viejo.tlt", kTitle}}},
    {"names are text answers: leading blanks dropped, cut at a comma",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "  viejo,otro\n nuevo\n",
     dialogue("  viejo,otro", " nuevo") + kDone,
     0,
     "",
     {{"nuevo", kNew}, {"nuevo.tlt", kTitle}, {"otro", std::nullopt}}},
    {"names with blanks still get their title file",
     {{"mi juego", kOld}, {"mi juego.tlt", kTitle}},
     "mi juego\ntu juego\n",
     dialogue("mi juego", "tu juego") + kDone,
     0,
     "",
     {{"tu juego", kNew}, {"tu juego.tlt", kTitle}, {"juego.tlt", std::nullopt}}},
    {"a wildcard in a name copies only that game's title file",
     {{"a*", kOld}, {"a*.tlt", kTitle}, {"ab.tlt", "otro"}},
     "a*\nnuevo\n",
     dialogue("a*", "nuevo") + kDone,
     0,
     "",
     {{"nuevo", kNew}, {"nuevo.tlt", kTitle}, {"ab.tlt", "otro"}}},
    {"an existing 2.0 file is replaced",
     {{"viejo", kOld}, {"nuevo", "antiguo"}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo") + kDone,
     0,
     "",
     {{"nuevo", kNew}}},
    {"a missing 1.x file stops before anything is written",
     {{"viejo.tlt", kTitle}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 1.x \"viejo\": no se puede abrir: ",
     {{"nuevo", std::nullopt}, {"nuevo.tlt", std::nullopt}}},
    {"a short 1.x file stops before anything is written",
     {{"viejo", kOld.substr(0, kOld.size() - 40)}, {"viejo.tlt", kTitle}, {"nuevo", "antiguo"}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 1.x \"viejo\": termina antes de tiempo en las acciones del comando 2, "
     "l\xC3\xADnea 14\n",
     {{"nuevo", "antiguo"}, {"nuevo.tlt", std::nullopt}}},
    {"nextCommandSlot 52 is out of range",
     {{"viejo", kSlot52}, {"viejo.tlt", kTitle}, {"nuevo", "antiguo"}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 1.x \"viejo\": n\xC3\xBAmero fuera de rango: siguiente comando 52 (la tabla "
     "de comandos va "
     "de 1 a 51)\n",
     {{"nuevo", "antiguo"}, {"nuevo.tlt", std::nullopt}}},
    {"a comma outside quotes is refused",
     {{"viejo", kGarbled}, {"viejo.tlt", kTitle}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 1.x \"viejo\": est\xC3\xA1 desordenado: sobra texto tras el \xC3\xBAltimo "
     "n\xC3\xBAmero de "
     "acci\xC3\xB3n (\xC2\xBFuna coma fuera de comillas o un texto de m\xC3\xA1s de 255 "
     "caracteres?)\n",
     {{"nuevo", std::nullopt}, {"nuevo.tlt", std::nullopt}}},
    {"input that ends at a prompt converts nothing",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\n",
     "\fConvertidor de juegos VORN 1.x a VORN 2.0 marca TRONCO\nFichero 1.x:viejo\nFichero 2.0:",
     1,
     "",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}}},
    {"the new name is the old title file: nothing is written",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\nviejo.tlt\n",
     dialogue("viejo", "viejo.tlt"),
     1,
     "vorncnv: fichero 2.0 \"viejo.tlt\": es el fichero de t\xC3\xADtulo del juego 1.x\n",
     {{"viejo.tlt", kTitle}, {"viejo.tlt.tlt", std::nullopt}, {"viejo", kOld}}},
    {"the old title file in other letters is found too",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\nVIEJO.TLT\n",
     dialogue("viejo", "VIEJO.TLT"),
     1,
     "vorncnv: fichero 2.0 \"VIEJO.TLT\": es el fichero de t\xC3\xADtulo del juego 1.x\n",
     {{"viejo.tlt", kTitle}, {"VIEJO.TLT.tlt", std::nullopt}}},
    {"a link to the old title file is the old title file",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\nenlace\n",
     dialogue("viejo", "enlace"),
     1,
     "vorncnv: fichero 2.0 \"enlace\": es el fichero de t\xC3\xADtulo del juego 1.x\n",
     {{"viejo.tlt", kTitle}},
     {},
     {{"enlace", "viejo.tlt"}}},
    {"a new title file that is the old game is refused",
     {{"viejo.tlt", kOld}, {"viejo.tlt.tlt", kTitle}},
     "viejo.tlt\nviejo\n",
     dialogue("viejo.tlt", "viejo"),
     1,
     "vorncnv: fichero 2.0 \"viejo\": su fichero de t\xC3\xADtulo ser\xC3\xAD"
     "a el propio juego 1.x\n",
     {{"viejo.tlt", kOld}, {"viejo", std::nullopt}}},
    {"a folder is no title file: nothing is copied",
     {{"viejo", kOld}, {"viejo.tlt/dentro", "no es un titulo"}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo") + kDone,
     0,
     "",
     {{"nuevo", kNew}, {"nuevo.tlt", std::nullopt}},
     {"viejo.tlt"}},
    {"a folder at the new title's name is left alone, and said",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero de t\xC3\xADtulo \"viejo.tlt\": no se ha podido copiar a \"nuevo.tlt\": es "
     "una carpeta\n",
     {{"nuevo", kNew}, {"nuevo.tlt/viejo.tlt", std::nullopt}},
     {"nuevo.tlt"}},
    {"a link to a folder at the new title's name is left alone, and said",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero de t\xC3\xADtulo \"viejo.tlt\": no se ha podido copiar a \"nuevo.tlt\": es "
     "una carpeta\n",
     {{"nuevo", kNew}, {"carpeta/viejo.tlt", std::nullopt}, {"carpeta/nuevo.tlt", std::nullopt}},
     {"carpeta"},
     {{"nuevo.tlt", "carpeta"}}},
    {"trailing blanks leave the names, title included",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo \nnuevo  \n",
     dialogue("viejo ", "nuevo  ") + kDone,
     0,
     "",
     {{"nuevo", kNew},
      {"nuevo.tlt", kTitle},
      {"nuevo  .tlt", std::nullopt},
      {"nuevo .tlt", std::nullopt}}},
    {"CR CR LF line ends are named as the cause",
     {{"viejo", withLineEnds("\r\r\n")}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 1.x \"viejo\": est\xC3\xA1 desordenado: hay un texto donde deb\xC3\xAD"
     "a ir un "
     "n\xC3\xBAmero de acci\xC3\xB3n en las acciones del comando 1, l\xC3\xADnea 1 (las "
     "l\xC3\xADneas terminan "
     "en CR CR LF o LF CR; deben terminar en CR LF)\n",
     {{"nuevo", std::nullopt}}},
    {"LF CR line ends are named as the cause",
     {{"viejo", withLineEnds("\n\r")}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 1.x \"viejo\": ",
     {{"nuevo", std::nullopt}}},
    {"more locations than the kit holds",
     {{"viejo", tooMany(32768, 0)}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 1.x \"viejo\": la cabecera da 32768 localidades; el m\xC3\xA1ximo es "
     "32767\n",
     {{"nuevo", std::nullopt}}},
    {"more objects than the kit holds",
     {{"viejo", tooMany(1, 51)}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 1.x \"viejo\": la cabecera da 51 objetos; el m\xC3\xA1ximo es 50\n",
     {{"nuevo", std::nullopt}}},
    {"a 2.0 file that cannot be created: no title copy",
     {{"viejo", kOld}, {"viejo.tlt", kTitle}},
     "viejo\nnuevo\n",
     dialogue("viejo", "nuevo"),
     1,
     "vorncnv: fichero 2.0: ",
     {{"nuevo.tlt", std::nullopt}, {"viejo", kOld}},
     {"nuevo"}},
};

// A temporary folder that goes when the case is done.
using Folder = testing_support::TempFolder;

// stat follows links, so a link counts as existing only when its target does, and a folder counts
// as well as a file. Any failure of stat reads as absence.
bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Builds a folder for each case, runs the program once in it, then checks screen, status, error
// line and files in turn. The set-up uses ASSERT, which ends the whole test, later cases included;
// the checks use EXPECT, so one case can report several differences and the next still runs.
TEST(VorncnvTest, Dialogues) {
  for (const ConverterCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that each case starts empty; files left by one case could
    // satisfy or break the next.
    Folder folder;
    const std::string& dir = folder.path;
    // Folders come first because a later step may write inside them, as with viejo.tlt/dentro.
    for (const std::string& f : c.folders) ASSERT_EQ(mkdir((dir + "/" + f).c_str(), 0755), 0);
    // A link may be made before its target exists, since symlink stores the name unchecked. The
    // target is relative to the link's own folder, so "viejo.tlt" means the file that the next
    // step writes beside it.
    for (const auto& [name, target] : c.links)
      ASSERT_EQ(symlink(target.c_str(), (dir + "/" + name).c_str()), 0);
    for (const auto& [name, bytes] : c.before) testing_support::writeFile(dir + "/" + name, *bytes);

    ProgramSetup setup;
    setup.program = testing_support::kitProgram("vorncnv");
    setup.input = c.input;
    // The typed names are bare, so the program must start in the case's folder to find and write
    // its files there.
    setup.workDir = dir;
    ProgramRun run = testing_support::runProgram(setup);

    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.status, c.status);
    if (c.errStart.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      // One line that begins as given.
      EXPECT_EQ(run.err.compare(0, c.errStart.size(), c.errStart), 0) << run.err;
      // The first newline must also be the last character, so the error is exactly one finished
      // line. An empty error would get past this check, as npos equals the wrapped size() - 1, but
      // the prefix check above has failed by then.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    for (const auto& [name, bytes] : c.after) {
      std::string path = dir + "/" + name;
      // An optional without a value means the name must not exist at all; one holding "" would
      // mean an empty file.
      if (!bytes) {
        EXPECT_FALSE(exists(path)) << name;
      } else {
        EXPECT_TRUE(exists(path)) << name;
        // kTitle has bytes after its Ctrl-Z, so a title copy that stopped at that character would
        // fail here.
        EXPECT_EQ(testing_support::readFile(path), *bytes) << name;
      }
    }
  }
}

}  // namespace
