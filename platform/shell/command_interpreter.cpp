/*
 * Runs one command line, or one program with a given tail. A command line is parsed, refused if
 * its redirection is bad, then matched against the built-in table; other words go to the start
 * hook and, if that declines, to a child process. Complaints gather in shared shell state, from
 * which the outcome is read at the end.
 */
#include "platform/shell/command_interpreter.h"

#include "platform/shell/command_line.h"
#include "platform/shell/copy_command.h"
#include "platform/shell/mkdir_command.h"
#include "platform/shell/program_start.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/shell_output.h"
#include "platform/shell/type_command.h"

namespace platform {

namespace {

using shell::ParsedLine;

struct BuiltIn {
  std::string_view name;  // lower case; the line's word matches in any case
  void (*run)(const ParsedLine&);
};

constexpr BuiltIn kBuiltIns[] = {
    {"type", shell::runType},
    {"copy", shell::runCopy},
    {"mkdir", shell::runMkdir},
    {"md", shell::runMkdir},
};

ProgramStartHook programStartHook = nullptr;

void runProgramLine(const ParsedLine& line) {
  if (programStartHook != nullptr && programStartHook(line.word, line.tail)) return;
  std::string path = shell::findProgram(line.word);
  if (path.empty()) {
    shell::shellComplaint(shell::messages::kBadCommand);
    return;
  }
  if (!shell::startAndWait(path, line.tail, line.discardOutput))
    shell::shellComplaint(shell::messages::kCannotStart, line.word);
}

}  // namespace

std::string programTail(std::string_view tail) {
  // The length 3 is needed because the set begins with a NUL, which would otherwise end it at once
  // and leave nothing to search for.
  std::size_t end = tail.find_first_of(std::string_view("\0\r\n", 3));
  if (end != std::string_view::npos) tail = tail.substr(0, end);
  while (!tail.empty() && shell::isCommandBlank(tail.front())) tail.remove_prefix(1);
  while (!tail.empty() && shell::isCommandBlank(tail.back())) tail.remove_suffix(1);
  return std::string(tail);
}

// Skips parseCommandLine, so a ">" stays in the tail, discardOutput stays false and args stays
// empty.
void runProgramWithTail(std::string_view program, std::string_view tail) {
  ParsedLine line;
  line.word = std::string(program);
  line.tail = programTail(tail);
  runProgramLine(line);
}

bool enterOwnProgramFolder() {
  std::string folder = shell::ownProgramFolder();
  return !folder.empty() && shell::enterHostFolder(folder);
}

void setProgramStartHook(ProgramStartHook hook) { programStartHook = hook; }

namespace {

void runParsedLine(const ParsedLine& line) {
  // Output can go to nul or to the screen, never into a file: a line that
  // asks for anything else is refused before any part of it runs.
  if (line.badRedirection) {
    // A line such as "type a >nul >b" sets both flags; discarding is turned off here so the
    // refusal is still shown.
    shell::setShellOutputDiscarded(false);
    shell::shellComplaint(shell::messages::kOnlyNulRedirection);
    return;
  }
  if (line.word.empty()) return;
  shell::setShellOutputDiscarded(line.discardOutput);
  bool builtIn = false;
  for (const BuiltIn& command : kBuiltIns) {
    if (shell::equalsIgnoringCase(line.word, command.name)) {
      command.run(line);
      builtIn = true;
      break;
    }
  }
  if (!builtIn) runProgramLine(line);
  shell::setShellOutputDiscarded(false);
}

}  // namespace

CommandOutcome runCommandLine(std::string_view text) {
  // An earlier complaint, such as one from runProgramWithTail, would otherwise be returned as this
  // line's.
  shell::forgetShellComplaint();
  runParsedLine(shell::parseCommandLine(text));
  CommandOutcome outcome;
  outcome.complaint = shell::firstShellComplaint();
  outcome.ok = outcome.complaint.empty();
  shell::forgetShellComplaint();
  return outcome;
}

}  // namespace platform
