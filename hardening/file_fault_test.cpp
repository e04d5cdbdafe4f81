// Hostile files and hostile surroundings for the whole programs: files too
// large for memory or without end, picture names that look like
// redirections, a title name with a trailing blank, output that cannot be
// written, memory that runs out, and read-only files saved over by an
// ordinary user. Each program must refuse with a line and keep everything
// it was not asked to change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#include "platform/testing/run_program.h"

namespace hardening {
namespace {

namespace fs = std::filesystem;
using testing_support::kitProgram;
using testing_support::ProgramRun;
using testing_support::ProgramSetup;
using testing_support::readFile;
using testing_support::writeFile;

class FileFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = temp_.path; }
  void TearDown() override { testing_support::removeTree(dir_); }

  ProgramRun run(const std::string& program, const std::string& input,
                 std::vector<std::string> wrapper = {}, const std::string& outputPath = "") {
    ProgramSetup setup;
    if (wrapper.empty()) {
      setup.program = program;
    } else {
      setup.program = wrapper[0];
      setup.args.assign(wrapper.begin() + 1, wrapper.end());
      setup.args.push_back(program);
    }
    setup.input = input;
    setup.workDir = dir_;
    setup.outputPath = outputPath;
    return testing_support::runProgram(setup);
  }

  // A sparse file of a terabyte: no disk space, but far too large to hold.
  void makeHugeFile(const std::string& name) {
    int fd = open((dir_ + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(1) << 40), 0);
    close(fd);
  }

  testing_support::TempFolder temp_;

  std::string dir_;
};

// Every program refuses a game file, a 1.x file or a picture that no file
// of its kind can be, with its reason, before reading it; so does a file
// that reports no size and never ends.
TEST_F(FileFaultTest, FilesTooLargeAreRefusedWithAReason) {
  makeHugeFile("enorme");
  ASSERT_EQ(symlink("/proc/self/pagemap", (dir_ + "/sin_fin").c_str()), 0);
  const struct {
    const char* name;
    std::string program;
    std::string input;
    int status;
    bool reasonOnStdout;  // the editor reports and goes on
  } cases[] = {
      {"player, huge game", kitProgram("vorn22"), "\nenorme\n", 1, false},
      {"player, endless game", kitProgram("vorn22"), "\nsin_fin\n", 1, false},
      {"editor load, huge game", kitProgram("vorn20"), "c\nenorme\nend\n", 0, true},
      {"editor load, endless game", kitProgram("vorn20"), "c\nsin_fin\nend\n", 0, true},
      {"converter, huge 1.x file", kitProgram("vorncnv"), "enorme\nnuevo\n", 1, false},
      {"converter, endless 1.x file", kitProgram("vorncnv"), "sin_fin\nnuevo\n", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun r = run(c.program, c.input);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE((c.reasonOnStdout ? r.out : r.err).find("fichero demasiado grande"),
              std::string::npos)
        << r.out << r.err;
    EXPECT_EQ(r.err.find("terminate"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(dir_ + "/nuevo"));

  ProgramSetup tool;
  tool.program = kitProgram("pcx2ppm");
  tool.args = {dir_ + "/enorme"};
  ProgramRun picture = testing_support::runProgram(tool);
  EXPECT_EQ(picture.status, 1);
  EXPECT_NE(picture.err.find("demasiado grande"), std::string::npos) << picture.err;
}

// A title file that never ends (a link to a file that reports no size) is
// refused by the interpreter's type, and the game goes on.
TEST_F(FileFaultTest, AnEndlessTitleIsRefusedAndPlayGoesOn) {
  GameSpec spec;
  spec.firstDescription = "La sala primera.";
  writeFile(dir_ + "/juego", gameFile(spec));
  ASSERT_EQ(symlink("/proc/self/pagemap", (dir_ + "/juego.tlt").c_str()), 0);
  ProgramRun r = run(kitProgram("vorn22"), "\njuego\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Error de lectura en el archivo - juego.tlt"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("La sala primera."), std::string::npos) << r.out;
}

// Memory that runs out while a large (but allowed) world is loaded ends the
// program through the error stop, not by an abort.
TEST_F(FileFaultTest, RunningOutOfMemoryEndsThroughTheErrorStop) {
  if (kSanitized) GTEST_SKIP() << "a sanitized program cannot start in a small address space";
  GameSpec spec;
  spec.locations = 32000;
  spec.firstDescription = std::string(250, 'd');
  std::string game = gameFile(spec);
  // Long descriptions for every location: about 10 MB of game.
  std::string big;
  big.reserve(game.size() * 4);
  for (std::size_t at = 0; at < game.size();) {
    std::size_t end = game.find("\r\n", at);
    std::string line = game.substr(at, end - at);
    if (line.rfind("Sala ", 0) == 0) line += std::string(240, 's');
    big += line + "\r\n";
    at = end + 2;
  }
  writeFile(dir_ + "/grande", big);
  ProgramRun r = run(kitProgram("vorn22"), "\ngrande\n", {"/usr/bin/prlimit", "--as=16000000"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("vorn22: memoria insuficiente"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
}

// A picture field that reads like a redirection reaches the viewer as one
// name, so the viewer's screen is never sent away.
TEST_F(FileFaultTest, PictureNamesReachTheViewerWhole) {
  fs::copy_file(kitProgram("vorn22"), dir_ + "/vorn22");
  writeFile(dir_ + "/vistal", "#!/bin/sh\nprintf '[vistal %s]\\n' \"$*\"\n");
  ASSERT_EQ(chmod((dir_ + "/vistal").c_str(), 0755), 0);
  for (const std::string& picture : {std::string("claro.pcx >nul"), std::string("claro.pcx > nul"),
                                     std::string("a.pcx & type secreto")}) {
    GameSpec spec;
    spec.firstPicture = picture;
    writeFile(dir_ + "/juego", gameFile(spec));
    ProgramRun r = run(dir_ + "/vorn22", "\njuego\n");
    EXPECT_NE(r.out.find("[vistal " + picture + "]"), std::string::npos) << picture << "\n"
                                                                         << r.out;
  }
}

// The title's name is the game's name, trailing blanks dropped, and ".tlt".
TEST_F(FileFaultTest, ATrailingBlankDoesNotBreakTheTitleName) {
  writeFile(dir_ + "/bosque", gameFile(GameSpec{}));
  writeFile(dir_ + "/bosque.tlt", "EL BOSQUE ENCANTADO\r\n");
  ProgramRun r = run(kitProgram("vorn22"), "\nbosque \n");
  EXPECT_NE(r.out.find("EL BOSQUE ENCANTADO"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("No se encontr"), std::string::npos) << r.out;
}

// Output that cannot be written ends every program through the error stop:
// status 1 and one line on standard error.
TEST_F(FileFaultTest, OutputThatCannotBeWrittenEndsWithStatusOne) {
  writeFile(dir_ + "/juego", gameFile(GameSpec{}));
  const struct {
    const char* program;
    std::string input;
  } cases[] = {
      {"vorn20", "end\n"},
      {"vorn22", "\njuego\n"},
      {"vorncnv", "viejo\nnuevo\n"},
      {"vornsetup", "nnnn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    ProgramRun r = run(kitProgram(c.program), c.input, {}, "/dev/full");
    EXPECT_EQ(r.status, 1);
    std::string expected =
        std::string(c.program) + ": no se puede escribir la salida: disco lleno\n";
    EXPECT_EQ(r.err.substr(0, expected.size()), expected) << r.err;
    // Once: whatever else the program had to say is not reported again.
    EXPECT_EQ(r.err.find(expected, 1), std::string::npos) << r.err;
  }
}

// An ordinary user's save onto a read-only file is refused and the file is
// left as it was; root, who may write any file, is not stopped.
TEST_F(FileFaultTest, ReadOnlyFilesAreNotReplaced) {
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  std::vector<std::string> asUser;
  if (geteuid() == 0)
    asUser = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  writeFile(dir_ + "/juego", "el juego de antes\r\n");
  writeFile(dir_ + "/viejo", oldGameFile(GameSpec{}));
  writeFile(dir_ + "/viejo.tlt", "titulo nuevo\r\n");
  writeFile(dir_ + "/nuevo.tlt", "titulo de antes\r\n");
  for (const char* name : {"juego", "viejo", "viejo.tlt", "nuevo.tlt"})
    chmod((dir_ + "/" + name).c_str(), 0444);

  ProgramRun editor = run(kitProgram("vorn20"), "gr\njuego\nend\n", asUser);
  EXPECT_NE(editor.out.find("acceso denegado"), std::string::npos) << editor.out << editor.err;
  EXPECT_EQ(readFile(dir_ + "/juego"), "el juego de antes\r\n");

  ProgramRun converter = run(kitProgram("vorncnv"), "viejo\njuego\n", asUser);
  EXPECT_EQ(converter.status, 1);
  EXPECT_NE(converter.err.find("acceso denegado"), std::string::npos) << converter.err;
  EXPECT_EQ(readFile(dir_ + "/juego"), "el juego de antes\r\n");

  // The title copy leaves a read-only title as it was, bits and bytes, and
  // says it was not copied.
  ProgramRun title = run(kitProgram("vorncnv"), "viejo\nnuevo\n", asUser);
  EXPECT_EQ(title.status, 1) << title.err;
  EXPECT_NE(
      title.err.find("\"viejo.tlt\": no se ha podido copiar a \"nuevo.tlt\": acceso denegado"),
      std::string::npos)
      << title.err;
  EXPECT_EQ(readFile(dir_ + "/nuevo.tlt"), "titulo de antes\r\n");
  struct stat st {};
  ASSERT_EQ(stat((dir_ + "/nuevo.tlt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

}  // namespace
}  // namespace hardening
