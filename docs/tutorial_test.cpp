// The tutorial primera.txt done as an author would do it: its files
// written, its shell commands run one after another in a new folder with
// the built programs first in PATH, and what each writes compared with
// what the tutorial shows under it.
//
// The tutorial's shape: a file is the indented lines between
// "    ----- NAME -----" and "    ----- fin de NAME -----"; a command is
// an indented line "    $ COMMAND", and the indented lines right below
// it (with the empty lines among them), up to an unindented line, another
// command or a file, are all it writes (standard output and error
// together). In those lines a word N or M stands for any
// whole number (a size that changes from one build to another). "cd DIR"
// moves the commands after it into DIR, as it does in one shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/run_program.h"

namespace {

using testing_support::readFile;

struct Step {
  enum Kind { kFile, kCommand } kind;
  std::string section;               // the heading the step stands under
  std::string name;                  // the file's name, or the command
  std::vector<std::string> content;  // the file's lines, or what it writes
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Step> tutorialSteps() {
  const std::regex heading(R"(^[0-9]+\. [A-ZÁÉÍÓÚÑ ]+$)");
  const std::regex fileStart(R"(^    ----- (\S+) -----$)");
  std::vector<std::string> lines =
      linesOf(readFile(std::string(VORN_SOURCE_DIR) + "/docs/primera.txt"));
  std::vector<Step> steps;
  std::string section;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    std::smatch m;
    if (std::regex_match(line, heading)) {
      section = line;
    } else if (std::regex_match(line, m, fileStart)) {
      Step file{Step::kFile, section, m[1], {}};
      const std::string end = "    ----- fin de " + file.name + " -----";
      for (++at; at < lines.size() && lines[at] != end; ++at) {
        EXPECT_TRUE(lines[at].empty() || lines[at].rfind("    ", 0) == 0)
            << file.name << ": not indented: " << lines[at];
        file.content.push_back(lines[at].empty() ? "" : lines[at].substr(4));
      }
      EXPECT_LT(at, lines.size()) << file.name << ": no end line";
      steps.push_back(file);
    } else if (line.rfind("    $ ", 0) == 0) {
      Step command{Step::kCommand, section, line.substr(6), {}};
      auto writtenLine = [&](std::size_t i) {
        return i < lines.size() && lines[i].rfind("    ", 0) == 0 &&
               lines[i].rfind("    $ ", 0) != 0 && !std::regex_match(lines[i], fileStart);
      };
      for (;;) {
        // Empty lines belong to what the command writes when more of it
        // follows them.
        std::size_t next = at + 1;
        while (next < lines.size() && lines[next].empty()) ++next;
        if (!writtenLine(next)) break;
        for (++at; at < next; ++at) command.content.push_back("");
        command.content.push_back(lines[at].substr(4));
      }
      steps.push_back(command);
    }
  }
  return steps;
}

// A line the tutorial shows against the line written: N and M as words
// stand for whole numbers, and blanks at the end of the line written do
// not count (they are not seen, and the manual has none).
bool sameLine(const std::string& shown, std::string written) {
  while (!written.empty() && written.back() == ' ') written.pop_back();
  std::string pattern;
  const std::string special = R"(\^$.|?*+()[]{})";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    char c = shown[i];
    bool word = (c == 'N' || c == 'M') &&
                (i == 0 || !std::isalnum(static_cast<unsigned char>(shown[i - 1]))) &&
                (i + 1 == shown.size() || !std::isalnum(static_cast<unsigned char>(shown[i + 1])));
    if (word) {
      pattern += "[0-9]+";
    } else {
      if (special.find(c) != std::string::npos) pattern += '\\';
      pattern += c;
    }
  }
  return std::regex_match(written, std::regex(pattern));
}

TEST(TutorialTest, EveryStepDoesWhatTheTutorialShows) {
  std::vector<Step> steps = tutorialSteps();
  // Each part of the tutorial is there: a change that broke the shape
  // would otherwise leave nothing to run.
  std::set<std::string> seen;
  for (const Step& step : steps)
    if (step.kind == Step::kCommand)
      for (const char* program : {"vorn import", "vorn check", "vorn map", "vorn22",
                                  "vorn test --grabar", "vorn test", "vorn solve", "vorn web"})
        if (step.name.find(program) != std::string::npos) seen.insert(program);
  EXPECT_EQ(seen.size(), 8u) << "a part of the tutorial has no command";

  // A new working folder, removed however the test ends.
  testing_support::TempHomeAndWork folders;
  std::string here = folders.work;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.section + ": " + step.name);
    if (step.kind == Step::kFile) {
      std::string text;
      for (const std::string& line : step.content) text += line + "\n";
      testing_support::writeFile(here + "/" + step.name, text);
      continue;
    }
    if (step.name.rfind("cd ", 0) == 0) {
      here += "/" + step.name.substr(3);
      ASSERT_TRUE(std::filesystem::is_directory(here));
      EXPECT_TRUE(step.content.empty());
      continue;
    }
    testing_support::ProgramSetup setup;
    setup.program = "/bin/sh";
    setup.args = {"-c", "exec 2>&1\n" + step.name};
    setup.workDir = here;
    setup.env = {"PATH=" + std::string(VORN_BIN_DIR) + ":/usr/bin:/bin", "LC_ALL=C.UTF-8"};
    testing_support::ProgramRun run = testing_support::runProgram(setup);
    EXPECT_EQ(run.status, 0) << run.out;
    std::vector<std::string> written = linesOf(run.out);
    ASSERT_EQ(written.size(), step.content.size()) << run.out;
    for (std::size_t i = 0; i < written.size(); ++i)
      EXPECT_TRUE(sameLine(step.content[i], written[i]))
          << "the tutorial shows: " << step.content[i] << "\nwritten: " << written[i];
  }
}

}  // namespace
