/*
 * Turns a command line into one call: the first argument is looked up in a table of commands, and
 * the handler found there gets the remaining arguments in CP850 and returns the exit status. Help
 * and usage errors read the same table, so a new row is enough to have a command listed, explained
 * and run. A command that is not in the table ends with status 2.
 */
#include "vorn/vorn.h"

#include <string>

#include "platform/console.h"
#include "platform/text_fill.h"
#include "vorn/check.h"
#include "vorn/list_command.h"
#include "vorn/map.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/source_export.h"
#include "vorn/solve.h"
#include "vorn/source_import.h"
#include "vorn/walkthrough.h"
#include "vorn/web_command.h"

namespace vorn {

namespace {

// Declared ahead because the table holds its address while its body searches the table.
int runHelp(const Args& args);

}  // namespace

const Command kCommands[] = {
    {"help", "[ORDEN]", msg::kHelpSummary, runHelp},
    {"check", msg::kCheckUsage, msg::kCheckSummary, runCheck},
    {"map", msg::kMapUsage, msg::kMapSummary, runMap},
    {"test", msg::kTestUsage, msg::kTestSummary, runTest},
    {"solve", msg::kSolveUsage, msg::kSolveSummary, runSolve},
    {"export", msg::kExportUsage, msg::kExportSummary, runExport},
    {"import", msg::kImportUsage, msg::kImportSummary, runImport},
    {"web", msg::kWebUsage, msg::kWebSummary, runWeb},
    {"list", "", msg::kListSummary, runList},
};
// Other files see the array without its size, so they need this count to walk it.
const int kCommandCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

namespace {

const Command* findCommand(std::string_view name) {
  for (const Command& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

void printCommandList() {
  printLine(msg::kTitle);
  printLine("");
  printLine(msg::kUsage);
  printLine("");
  printLine(msg::kCommandsHeading);
  for (const Command& c : kCommands) {
    std::string line = "  " + std::string(c.name);
    // Pads the name to a column of 12: "  help" gets six blanks. A name longer than ten letters
    // would be cut.
    line.resize(12, ' ');
    printLine(line + std::string(c.summary));
  }
  printLine("");
  printLine(msg::kHelpHint);
}

int runHelp(const Args& args) {
  if (args.words.empty()) {
    printCommandList();
    return 0;
  }
  const Command* c = findCommand(args.words[0]);
  if (c == nullptr) {
    printError(platform::fillText(msg::kUnknownCommand, {args.words[0]}));
    return 2;
  }
  std::string usage(c->name);
  if (!c->usage.empty()) usage += " " + std::string(c->usage);
  printLine(platform::fillText(msg::kCommandUsage, {usage}));
  printLine("  " + std::string(c->summary));
  return 0;
}

}  // namespace

// An empty reason prints the usage line alone, and a name not in the table is shown without
// arguments.
int usageError(std::string_view name, std::string_view reason) {
  if (!reason.empty()) printError(reason);
  const Command* c = findCommand(name);
  std::string usage(name);
  if (c != nullptr && !c->usage.empty()) usage += " " + std::string(c->usage);
  printErrorLine(platform::fillText(msg::kCommandUsage, {usage}));
  return 2;
}

int runVorn(int argc, const char* const* argv) {
  Args args;
  for (int i = 2; i < argc; ++i) args.words.push_back(argumentToCp850(argv[i]));
  // With no arguments the name stays empty, which leads to the command list below.
  std::string name = argc >= 2 ? argumentToCp850(argv[1]) : std::string();
  if (name.empty() || name == "--help" || name == "-h") {
    printCommandList();
    return 0;
  }
  if (name == "--version") {
    printLine(msg::kVersion);
    return 0;
  }
  const Command* c = findCommand(name);
  if (c == nullptr) {
    printError(platform::fillText(msg::kUnknownCommand, {name}));
    printErrorLine(msg::kHelpHint);
    return 2;
  }
  return c->run(args);
}

}  // namespace vorn
