// vornsetup end to end on a small distribution disk of stand-in files: the
// installer itself lies on the disk (it copies from its own folder) and
// runs with its working folder there and HOME at a temporary folder (drive
// C), answers come through standard input as key bytes, and the screen and
// the installed files are compared exactly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::ProgramSetup;

// The stand-in disk: the programs under their host names, the example
// world, pictures in both letter cases, a document, and files that no
// component takes.
const std::map<std::string, std::string> kDisk = {
    {"vorn20", "editor\n"},       {"vorn22", "player\n"},
    {"vistal", "viewer\n"},       {"vorn", "tool\n"},
    {"vorncnv", "converter\n"},   {"vornsetup", "setup\n"},
    {"bosque", "world\r\n"},      {"bosque.tlt", "title\r\n"},
    {"claro.pcx", "pcx one"},     {"CUEVA.PCX", "pcx two"},
    {"editor.doc", "manual\r\n"}, {"otro.txt", "not taken"},
    {"bosques", "not taken"},     {"vornweb.htm", "<html>page</html>\n"},
};
const std::set<std::string> kPrograms = {"vorn20", "vorn22",  "vistal",
                                         "vorn",   "vorncnv", "vornsetup"};
const std::set<std::string> kMainFiles = {"vorn20", "vorn22", "vistal", "vorn", "vornweb.htm"};
const std::set<std::string> kExampleFiles = {"bosque", "bosque.tlt", "claro.pcx", "CUEVA.PCX"};
const std::set<std::string> kDocFiles = {"editor.doc"};
const std::set<std::string> kConverterFiles = {"vorncnv"};

std::set<std::string> unite(std::initializer_list<std::set<std::string>> parts) {
  std::set<std::string> all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// The screen, UTF-8 as on a pipe.
const std::string kHead =
    "\fPrograma de instalaci\xC3\xB3n de VORN 2.0 marca TRONCO\n"
    "Este programa instalar\xC3\xA1 el programa en su unidad C:\n"
    "Responda a las siguientes preguntas con 's' para s\xC3\xAD o con otra letra para no.\n";
const std::string kQuestions[4] = {
    "\xC2\xBF"
    "Desea instalar el programa principal?:",
    "\xC2\xBF"
    "Desea instalar el juego de ejemplo?:",
    "\xC2\xBF"
    "Desea instalar la documentaci\xC3\xB3n?:",
    "\xC2\xBF"
    "Desea instalar el conversor de juegos v 1.x?:",
};
const std::string kFolder = "Creando directorio VORN20...";
const std::string kComplaint = "No se puede crear el directorio\n";
const std::string kGroups[4] = {
    "Instalando programa principal...Ok\n",
    "Instalando aventura de ejemplo...Ok\n",
    "Instalando la documentaci\xC3\xB3n...Ok\n",
    "Instalando el conversor de juegos 1.x...Ok\n",
};
const std::string kEnd = "\nInstalaci\xC3\xB3n de VORN 2.0 finalizada.\n";

// The screen of a whole run: the echo shown after each question, which
// groups run, and whether mkdir complains.
std::string screen(const std::string (&echo)[4], const bool (&chosen)[4], bool complaint) {
  std::string s = kHead;
  for (int i = 0; i < 4; ++i) s += kQuestions[i] + echo[i] + "\n";
  s += kFolder + (complaint ? kComplaint : "") + "Ok\n";
  for (int i = 0; i < 4; ++i)
    if (chosen[i]) s += kGroups[i];
  return s + kEnd;
}

// Both folders go when the test is done with them.
struct Disk {
  testing_support::TempFolder homeTemp, besideTemp;
  std::string home;  // drive C
  std::string disk;  // the working folder
};

// Fills `d`: a new home folder and the disk at `diskBelowHome` inside it,
// or beside it when empty.
// The installer that runs from the disk (the stand-in "vornsetup" is not
// installed by any component, so the real one takes its place).
std::string installerOn(const Disk& d) { return d.disk + "/vornsetup"; }

void makeDisk(Disk& d, const std::string& diskBelowHome) {
  d.home = d.homeTemp.path;
  d.disk = diskBelowHome.empty() ? d.besideTemp.path : d.home + "/" + diskBelowHome;
  fs::create_directories(d.disk);
  for (const auto& [name, bytes] : kDisk) {
    testing_support::writeFile(d.disk + "/" + name, bytes);
    if (kPrograms.count(name))
      fs::permissions(d.disk + "/" + name, fs::perms::owner_all, fs::perm_options::add);
  }
  fs::copy_file(testing_support::kitProgram("vornsetup"), installerOn(d),
                fs::copy_options::overwrite_existing);
}

// Runs the disk's installer with `workDir` as its working folder (the disk
// itself when empty).
ProgramRun install(const Disk& d, const std::string& keys, const std::string& workDir = "") {
  ProgramSetup setup;
  setup.program = installerOn(d);
  setup.input = keys;
  setup.workDir = workDir.empty() ? d.disk : workDir;
  setup.env = {"HOME=" + d.home};
  return testing_support::runProgram(setup);
}

std::set<std::string> folderListing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

struct AnswerCase {
  const char* name;
  std::string keys;
  std::string echo[4];
  bool chosen[4];
  std::set<std::string> installed;
};

const AnswerCase kAnswerCases[] = {
    {"all yes",
     "ssss",
     {"s", "s", "s", "s"},
     {true, true, true, true},
     unite({kMainFiles, kExampleFiles, kDocFiles, kConverterFiles})},
    {"all no", "nnnn", {"n", "n", "n", "n"}, {false, false, false, false}, {}},
    {"capital S is yes; y, Y and 1 are no",
     "Sy1Y",
     {"S", "y", "1", "Y"},
     {true, false, false, false},
     kMainFiles},
    {"Enter is no, CR LF is one Enter",
     "\nS\r\ns",
     {"", "S", "", "s"},
     {false, true, false, true},
     unite({kExampleFiles, kConverterFiles})},
    // Delete gives 0 (no, shown as a blank) and then its scan code 83, "S".
    {"the Del key answers two questions",
     "\x1b[3~sn",
     {" ", "S", "s", "n"},
     {false, true, true, false},
     unite({kExampleFiles, kDocFiles})},
    {"a key beyond ASCII is no",
     "\xC3\xB1sss",
     {"\xC3\xB1", "s", "s", "s"},
     {false, true, true, true},
     unite({kExampleFiles, kDocFiles, kConverterFiles})},
};

TEST(VornsetupTest, Answers) {
  for (const AnswerCase& c : kAnswerCases) {
    SCOPED_TRACE(c.name);
    Disk d;
    makeDisk(d, "");
    ProgramRun run = install(d, c.keys);
    EXPECT_EQ(run.out, screen(c.echo, c.chosen, false));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(fs::is_directory(d.home + "/vorn20"));
    EXPECT_EQ(folderListing(d.home + "/vorn20"), c.installed);
    for (const std::string& name : c.installed)
      EXPECT_EQ(testing_support::readFile(d.home + "/vorn20/" + name), kDisk.at(name)) << name;
    // Nothing is installed anywhere else.
    EXPECT_EQ(folderListing(d.home), std::set<std::string>{"vorn20"});
  }
}

TEST(VornsetupTest, ProgramsKeepTheirRunBit) {
  Disk d;
  makeDisk(d, "");
  install(d, "ssss");
  for (const char* name : {"vorn20", "vorn22", "vistal", "vorncnv"}) {
    struct stat st;
    ASSERT_EQ(stat((d.home + "/vorn20/" + name).c_str(), &st), 0) << name;
    EXPECT_NE(st.st_mode & S_IXUSR, 0u) << name;
  }
}

TEST(VornsetupTest, SecondRunComplainsAboutTheFolderAndCopiesAgain) {
  Disk d;
  makeDisk(d, "");
  ProgramRun first = install(d, "ssss");
  ASSERT_EQ(first.status, 0);
  testing_support::writeFile(d.disk + "/editor.doc", "manual, second edition\r\n");
  testing_support::writeFile(d.home + "/vorn20/vorn22", "changed by hand");

  ProgramRun second = install(d, "snsn");
  EXPECT_EQ(second.out, screen({"s", "n", "s", "n"}, {true, false, true, false}, true));
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(testing_support::readFile(d.home + "/vorn20/editor.doc"), "manual, second edition\r\n");
  EXPECT_EQ(testing_support::readFile(d.home + "/vorn20/vorn22"), "player\n");
  EXPECT_EQ(folderListing(d.home + "/vorn20"),
            unite({kMainFiles, kExampleFiles, kDocFiles, kConverterFiles}));
}

TEST(VornsetupTest, WorkingFolderBelowHomeStillInstallsAtDriveCRoot) {
  Disk d;
  makeDisk(d, "descargas/disco");
  ProgramRun run = install(d, "ssnn");
  EXPECT_EQ(run.out, screen({"s", "s", "n", "n"}, {true, true, false, false}, false));
  EXPECT_EQ(folderListing(d.home + "/vorn20"), unite({kMainFiles, kExampleFiles}));
  EXPECT_FALSE(fs::is_directory(d.disk + "/vorn20"));
  EXPECT_EQ(folderListing(d.home), (std::set<std::string>{"descargas", "vorn20"}));
}

// Started from another folder (holding files of the same names), the
// installer still copies from its own disk.
TEST(VornsetupTest, CopiesFromItsOwnDiskWhateverTheWorkingFolder) {
  Disk d;
  makeDisk(d, "");
  std::string elsewhere = d.home + "/otra";
  fs::create_directories(elsewhere);
  testing_support::writeFile(elsewhere + "/bosque.tlt", "no es del disco");
  testing_support::writeFile(elsewhere + "/vorn20", "no es del disco");
  ProgramRun run = install(d, "ssss", elsewhere);
  EXPECT_EQ(run.out, screen({"s", "s", "s", "s"}, {true, true, true, true}, false));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folderListing(d.home + "/vorn20"),
            unite({kMainFiles, kExampleFiles, kDocFiles, kConverterFiles}));
  for (const std::string& name : unite({kMainFiles, kExampleFiles, kDocFiles, kConverterFiles}))
    EXPECT_EQ(testing_support::readFile(d.home + "/vorn20/" + name), kDisk.at(name)) << name;
}

// A file, or a link to nothing, where c:vorn20 should be: one line, nothing
// copied, status 1, and the file as it was.
TEST(VornsetupTest, AFileWhereTheFolderShouldBeStopsTheInstallation) {
  const struct {
    const char* name;
    bool dangling;
  } cases[] = {{"a regular file", false}, {"a dangling link", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Disk d;
    makeDisk(d, "");
    std::string target = d.home + "/vorn20";
    if (c.dangling)
      ASSERT_EQ(symlink((d.home + "/no_existe").c_str(), target.c_str()), 0);
    else
      testing_support::writeFile(target, "mis notas\n");
    ProgramRun run = install(d, "ssss");
    std::string expected = kHead;
    for (int i = 0; i < 4; ++i) expected += kQuestions[i] + "s\n";
    expected += kFolder + kComplaint +
                "Ok\nc:vorn20 existe y no es un directorio: no se ha copiado nada.\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 1);
    if (c.dangling) {
      EXPECT_TRUE(fs::is_symlink(target));
      EXPECT_FALSE(fs::exists(d.home + "/no_existe"));
    } else {
      EXPECT_EQ(testing_support::readFile(target), "mis notas\n");
    }
    EXPECT_EQ(folderListing(d.home), std::set<std::string>{"vorn20"});
  }
}

// A group whose copies did not all succeed ends its line with the first
// reason instead of "Ok", the other groups are installed, the last line says
// the installation is incomplete and the status is 1: a program missing
// from the disk, a file-size limit that a copy passes (no temporary file is
// left behind).
TEST(VornsetupTest, FailedCopiesMakeTheInstallationIncomplete) {
  const std::string kIncomplete = "\nInstalaci\xC3\xB3n de VORN 2.0 incompleta.\n";
  std::string head = kHead;
  for (int i = 0; i < 4; ++i) head += kQuestions[i] + "s\n";
  head += kFolder + "Ok\n";
  {
    SCOPED_TRACE("a program missing from the disk");
    Disk d;
    makeDisk(d, "");
    fs::remove(d.disk + "/vorn22");
    ProgramRun run = install(d, "ssss");
    EXPECT_EQ(run.out, head +
                           "Instalando programa principal...No se encontr\xC3\xB3 el archivo - "
                           "vorn22.exe\n" +
                           kGroups[1] + kGroups[2] + kGroups[3] + kIncomplete);
    EXPECT_EQ(run.status, 1);
    std::set<std::string> installed =
        unite({kMainFiles, kExampleFiles, kDocFiles, kConverterFiles});
    installed.erase("vorn22");
    EXPECT_EQ(folderListing(d.home + "/vorn20"), installed);
  }
  {
    SCOPED_TRACE("a copy past a file-size limit");
    Disk d;
    makeDisk(d, "");
    testing_support::writeFile(d.disk + "/editor.doc", std::string(20000, 'm'));
    ProgramSetup setup;
    setup.program = "/usr/bin/prlimit";
    setup.args = {"--fsize=8000", installerOn(d)};
    setup.input = "ssss";
    setup.workDir = d.disk;
    setup.env = {"HOME=" + d.home};
    ProgramRun run = testing_support::runProgram(setup);
    EXPECT_EQ(run.out, head + kGroups[0] + kGroups[1] +
                           "Instalando la documentaci\xC3\xB3n...Error de escritura en el archivo "
                           "de destino - c:vorn20 (fichero demasiado grande)\n" +
                           kGroups[3] + kIncomplete);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(folderListing(d.home + "/vorn20"),
              unite({kMainFiles, kExampleFiles, kConverterFiles}));
  }
}

TEST(VornsetupTest, InputEndingBeforeTheLastAnswerInstallsNothing) {
  Disk d;
  makeDisk(d, "");
  ProgramRun run = install(d, "ss");
  EXPECT_EQ(run.out, kHead + kQuestions[0] + "s\n" + kQuestions[1] + "s\n" + kQuestions[2]);
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(fs::exists(d.home + "/vorn20"));
}

}  // namespace
