#include "vorn/web_command.h"

#include <string>

#include "platform/host_file.h"
#include "platform/dos_files.h"
#include "platform/shell/program_start.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/vorn.h"
#include "web/page_builder.h"

namespace vorn {

namespace {

// The template lies beside vorn, as the programs find vistal.
bool readTemplate(std::string* text, std::string* path) {
  std::string folder = platform::shell::ownProgramFolder();
  *path = (folder.empty() ? std::string(".") : folder) + "/" + web::kTemplateName;
  int error = 0;
  return platform::readHostFile(*path, *text, web::kLargestTemplate, &error) ==
         platform::HostRead::kOk;
}

std::string kilobytes(std::size_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

}  // namespace

int runWeb(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"-o", true}}, 1);
  if (!parsed.ok) return usageError("web", parsed.error);
  const std::string& name = parsed.positional[0];

  std::string templateText, templatePath;
  if (!readTemplate(&templateText, &templatePath)) {
    printError(platform::fillText(msg::kWebNoTemplate, {templatePath}));
    return 1;
  }
  web::GameFiles game = web::collectGameFiles(name);
  if (!game.ok) {
    printError(game.error);
    return 1;
  }
  for (const web::MissingPicture& m : game.missing) {
    printError(platform::fillText(msg::kWebMissingPicture, {m.name, m.location, m.reason}));
  }
  std::string page = web::fillTemplate(templateText, game);
  if (page.empty()) {
    printError(platform::fillText(msg::kWebBadTemplate, {templatePath}));
    return 1;
  }
  const std::string* target = parsed.option("-o");
  std::string output = target ? *target : name + ".html";
  platform::FileStatus saved = platform::saveFileAtomically(output, page);
  if (!saved.ok) {
    printError(output + ": " + saved.reason);
    return 1;
  }
  std::string summary =
      platform::fillText(msg::kWebWritten, {output, kilobytes(page.size()), game.pictureCount});
  if (!game.hasTitle) summary += msg::kWebNoTitle;
  printLine(summary);
  finishOutput();
  return 0;
}

}  // namespace vorn
