// Starting kit programs: which file a command word finds, the argument list
// the child gets, where its output goes, and that nothing else is run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shell/command_interpreter.h"
#include "platform/shell/program_start.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/shell_fixture.h"
#include "platform/testing/pty_driver.h"
#include "platform/testing/run_program.h"

namespace platform::shell::testing {
namespace {

// Built by this folder's CMakeLists: the stand-in child in child/, and a
// copy of it named shellnear both there and beside this test program.
const std::string kChildFolder = VORN_SHELL_CHILD_DIR;
const std::string kOwnFolder = VORN_SHELL_TEST_DIR;

struct ProgramCase {
  const char* name;
  std::vector<Entry> extra;  // "@child": a runnable copy of the stand-in
  std::string path;          // PATH; "CHILD" and "W/" stand for their folders
  std::string line;
  std::string output;  // the console, UTF-8
  // What the child logged, one entry a line; "CHILD", "OWN" and "W" stand
  // for their folders; "stdout=tty" is anything but /dev/null. Empty: the
  // child must not have run.
  std::vector<std::string> log;
};

const std::string kBadCommand = "Comando o nombre de archivo incorrecto\n";

const ProgramCase kProgramCases[] = {
    {"found_along_path_with_tail_as_one_argument",
     {},
     "CHILD",
     "shellchild uno dos",
     "",
     {"exe=CHILD/shellchild", "stdout=tty", "argc=2", "arg0=[shellchild]", "arg1=[uno dos]"}},
    {"exe_name_means_host_program",
     {},
     "CHILD",
     "SHELLCHILD.EXE bosque1.pcx",
     "",
     {"exe=CHILD/shellchild", "stdout=tty", "argc=2", "arg0=[shellchild]", "arg1=[bosque1.pcx]"}},
    {"com_name_and_empty_tail_give_no_argument",
     {},
     "CHILD",
     "ShellChild.com   ",
     "",
     {"exe=CHILD/shellchild", "stdout=tty", "argc=1", "arg0=[shellchild]"}},
    {"tail_keeps_inner_blanks_output_to_nul",
     {},
     "CHILD",
     "shellchild   a \t b  >nul",
     "",
     {"exe=CHILD/shellchild", "stdout=/dev/null", "argc=2", "arg0=[shellchild]", "arg1=[a \t b]"}},
    {"redirection_before_the_tail",
     {},
     "CHILD",
     "shellchild >NUL a",
     "",
     {"exe=CHILD/shellchild", "stdout=/dev/null", "argc=2", "arg0=[shellchild]", "arg1=[a]"}},
    {"metacharacters_reach_the_child_as_text",
     {},
     "CHILD",
     "shellchild $(reboot) `id` ; | && x",
     "",
     {"exe=CHILD/shellchild", "stdout=tty", "argc=2", "arg0=[shellchild]",
      "arg1=[$(reboot) `id` ; | && x]"}},
    {"cp850_tail_passed_as_bytes",
     {},
     "CHILD",
     "shellchild a\xA4o.pcx",
     "",
     {"exe=CHILD/shellchild", "stdout=tty", "argc=2", "arg0=[shellchild]", "arg1=[a\xA4o.pcx]"}},
    {"own_folder_before_path",
     {},
     "CHILD",
     "shellnear",
     "",
     {"exe=OWN/shellnear", "stdout=tty", "argc=1", "arg0=[shellnear]"}},
    {"redirection_to_file_runs_nothing",
     {},
     "CHILD",
     "shellchild x > salida",
     "Sólo se admite la redirección > nul\n",
     {}},
    {"missing_program", {}, "CHILD", "noexiste", kBadCommand, {}},
    {"missing_program_quiet_under_nul", {}, "CHILD", "noexiste a >nul", "", {}},
    {"semicolon_is_part_of_the_word", {}, "CHILD", "shellchild;mkdir x", kBadCommand, {}},
    {"dos_path_relative",
     {{"W/bin/prog", "@child"}},
     "CHILD",
     "bin\\prog.exe a",
     "",
     {"exe=W/bin/prog", "stdout=tty", "argc=2", "arg0=[prog]", "arg1=[a]"}},
    {"dos_path_on_drive_c_any_case",
     {{"W/bin/prog", "@child"}},
     "CHILD",
     "c:TRABAJO\\BIN\\PROG",
     "",
     {"exe=W/bin/prog", "stdout=tty", "argc=1", "arg0=[prog]"}},
    {"dos_path_other_drive", {}, "CHILD", "d:\\shellchild", kBadCommand, {}},
    {"path_folder_searched_without_case",
     {{"W/bin/Prog", "@child"}},
     "CHILD:W/bin",
     "PROG",
     "",
     {"exe=W/bin/Prog", "stdout=tty", "argc=1", "arg0=[Prog]"}},
    {"file_without_run_bit_is_no_program",
     {{"W/bin/noejec", "no"}},
     "W/bin",
     "noejec",
     kBadCommand,
     {}},
    {"folder_is_no_program", {{"W/bin/carpeta", "<dir>"}}, "W/bin", "carpeta", kBadCommand, {}},
    {"empty_path_entry_is_not_the_working_folder",
     {{"W/local", "@child"}},
     ":CHILD:",
     "local",
     kBadCommand,
     {}},
    // A runnable text without "#!" is not handed to a shell, so its words
    // never run.
    {"script_without_interpreter_line_not_run",
     {{"W/bin/guion", "[x]touch hecho\nshellchild\n"}},
     "W/bin:CHILD",
     "guion",
     "No se puede ejecutar el programa - guion\n",
     {}},
};

std::string substitute(std::string text, const std::string& work) {
  auto replace = [&text](const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  replace("CHILD", kChildFolder);
  replace("OWN", kOwnFolder);
  replace("W/", work + "/");
  return text;
}

class ProgramStart : public ShellFixture {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) oldPath_ = path;
    logFolder_ = logTemp_.path;
    logPath_ = logFolder_ + "/registro";
    ::setenv("VORN_SHELL_CHILD_LOG", logPath_.c_str(), 1);
  }
  void TearDown() override {
    ShellFixture::TearDown();
    ::setenv("PATH", oldPath_.c_str(), 1);
  }
  void useExtra(const std::vector<Entry>& extra) {
    std::vector<Entry> made;
    for (const Entry& entry : extra)
      made.push_back(
          entry.contents == "@child"
              ? Entry{entry.path, "[x]" + testing_support::readFile(kChildFolder + "/shellchild")}
              : entry);
    prepare(Where::kBelowHome, made);
  }
  std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    std::istringstream in(testing_support::readFile(logPath_));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(logPath_);
    return lines;
  }
  testing_support::TempFolder logTemp_;
  std::string oldPath_, logFolder_, logPath_;
};

TEST_F(ProgramStart, Lines) {
  for (const ProgramCase& c : kProgramCases) {
    SCOPED_TRACE(c.name);
    useExtra(c.extra);
    // Host paths: the tree's folders as the host spells them.
    std::string work = std::filesystem::canonical(work_).string();
    std::string path = substitute(c.path, work);
    ::setenv("PATH", path.c_str(), 1);
    std::map<std::string, std::string> before = snapshot();

    platform::runCommandLine(c.line);

    EXPECT_EQ(console_, c.output);
    std::vector<std::string> expected;
    for (const std::string& line : c.log) expected.push_back(substitute(line, work));
    std::vector<std::string> got = logLines();
    for (std::string& line : got)
      if (line.rfind("stdout=", 0) == 0 && line != "stdout=/dev/null") line = "stdout=tty";
    EXPECT_EQ(got, expected);
    EXPECT_EQ(snapshot(), before);
    ShellFixture::TearDown();
  }
}

// A host's program-start hook sees each program line first: a line it
// takes is not started (nor complained about), one it leaves goes on as
// before, and built-in commands never reach it.
std::vector<std::string> hooked;
bool takeVistal(std::string_view word, std::string_view tail) {
  hooked.push_back(std::string(word) + "|" + std::string(tail));
  return word == "vistal";
}

TEST_F(ProgramStart, AHookTakesProgramLinesBeforeTheyStart) {
  hooked.clear();
  useExtra({});
  platform::setProgramStartHook(takeVistal);
  platform::runCommandLine("vistal  claro.pcx");
  EXPECT_EQ(console_, "");
  platform::runCommandLine("nohay x");
  EXPECT_NE(console_.find(std::string(platform::shell::messages::kBadCommand)), std::string::npos);
  console_.clear();
  platform::runCommandLine("type nohay.txt > nul");
  platform::setProgramStartHook(nullptr);
  EXPECT_EQ(hooked, (std::vector<std::string>{"vistal|claro.pcx", "nohay|x"}));
}

// The same programs through a whole program: the interpreter's output and
// the child's land in order on standard output, a break key sent while the
// child runs ends the child only, and the caller goes on afterwards.
TEST(ProgramStartInProgram, OutputOrderAndBreakKey) {
  testing_support::TempFolder temp;
  const std::string& work = temp.path;
  testing_support::writeFile(work + "/bosque.tlt", "TITULO\r\n");
  testing_support::ProgramSetup setup;
  setup.program = VORN_SHELL_DRIVER;
  setup.args = {"type bosque.tlt",  "shellchild uno",        "shellchild uno >nul",
                "noexiste",         "shellchild interrumpe", "type bosque.tlt > otro",
                "shellchild corta", "type bosque.tlt"};
  setup.workDir = work;
  setup.env = {"PATH=" + kChildFolder, "VORN_SHELL_CHILD_LOG=" + work + "/registro"};
  testing_support::ProgramRun run = testing_support::runProgram(setup);
  // A child ended by the break key ends the interpreter's program as the
  // break key would: status 130, nothing after it runs.
  EXPECT_EQ(run.status, 130);
  EXPECT_EQ(run.out,
            "[TITULO\n]\n"
            "[hijo\n]\n"
            "[]\n"
            "[Comando o nombre de archivo incorrecto\n]\n"
            "[hijo\n]\n"
            "[Sólo se admite la redirección > nul\n]\n"
            "[hijo\n");
  EXPECT_FALSE(std::filesystem::exists(work + "/otro"));
}

// Ctrl-Z stops the whole job, the child and the program that started it.
// The child may take its time to give the terminal back (this one waits
// for a typed line, as a picture viewer under load leaves its screen
// late); the program stops only once its child has, so that the shell's
// report of the stopped job comes after the child's last output.
TEST(ProgramStartInProgram, AStopTakesTheProgramOnlyAfterItsChild) {
  using testing_support::PtyStep;
  testing_support::PtySetup setup;
  setup.program = VORN_SHELL_DRIVER;
  setup.args = {"shellchild detente"};
  setup.env = {"PATH=" + kChildFolder};
  setup.asJob = true;
  setup.steps = {
      {PtyStep::kWaitFor, "hijo"},
      {PtyStep::kSignalGroup, "", SIGTSTP},  // what the key reader does at Ctrl-Z
      {PtyStep::kWaitFor, "parando"},        // the child takes its time
      {PtyStep::kHandled, "", SIGTSTP},
      {PtyStep::kType, "sigue\r"},  // the child gives the terminal back and stops
      {PtyStep::kStopped, "", 0},
      {PtyStep::kSignalGroup, "", SIGCONT},  // fg
      {PtyStep::kType, "fin\r"},
      {PtyStep::kWaitFor, "]"},
  };
  testing_support::PtyRun run = testing_support::runInPty(setup);
  EXPECT_FALSE(run.waitFailed) << run.out;
  EXPECT_EQ(run.status, 0) << run.out;
  ASSERT_EQ(run.states.size(), 1u);
  EXPECT_NE(run.states[0], 'T') << "the program stopped while its child still ran";
  EXPECT_NE(run.out.find("devuelto"), std::string::npos) << run.out;
}

TEST(FindProgram, OwnFolderIsTheTestProgramsFolder) {
  EXPECT_EQ(std::filesystem::canonical(ownProgramFolder()), std::filesystem::canonical(kOwnFolder));
}

}  // namespace
}  // namespace platform::shell::testing
