#include "vorn/web_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host_file.h"
#include "platform/dos_files.h"
#include "platform/shell/program_start.h"
#include "platform/text_fill.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/own_files.h"
#include "vorn/vorn.h"
#include "web/page_builder.h"

namespace vorn {

namespace {

// The kit's data folder relative to the folder of the installed programs
// (set by the build from the install layout, e.g. "../share/vorn").
constexpr const char* kInstalledDataFolder = VORN_INSTALLED_DATA;

// The template lies beside vorn (the build, the distribution disk) or, in
// an installed kit, in the kit's data folder beside vorn's folder
// (PREFIX/bin/vorn and PREFIX/share/vorn/vornweb.htm), found relative to
// where vorn is, so an installed kit can be moved whole.
std::string templateLocation() {
  std::string own = platform::shell::ownProgramFolder();
  std::string folder = (own.empty() ? std::string(".") : own) + "/";
  std::string beside = folder;
  beside += web::kTemplateName;
  std::string installed = folder;
  installed.append(kInstalledDataFolder).append("/").append(web::kTemplateName);
  std::string real;
  if (!platform::realHostPath(beside, &real) && platform::realHostPath(installed, &real))
    return installed;
  return beside;
}

bool readTemplate(std::string* text, std::string* path) {
  *path = templateLocation();
  int error = 0;
  return platform::readHostFile(*path, *text, web::kLargestTemplate, &error) ==
         platform::HostRead::kOk;
}

// Rounds up: 1024 bytes give 1 KB, 1025 give 2 KB.
std::string kilobytes(std::size_t bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

// How many of the largest files a refused page names.
constexpr std::size_t kLargestNamed = 3;

// The page's largest files, by what each takes in it, for the refusal.
std::string largestFiles(const web::GameFiles& game) {
  std::vector<const web::PageFile*> files;
  for (const web::PageFile& f : game.files) files.push_back(&f);
  std::stable_sort(files.begin(), files.end(), [](const web::PageFile* a, const web::PageFile* b) {
    return a->packed.size() > b->packed.size();
  });
  std::string named;
  for (std::size_t i = 0; i < files.size() && i < kLargestNamed; ++i) {
    if (i > 0) named += ", ";
    named += platform::fillText(msg::kWebLargeFile,
                                {files[i]->shownName, kilobytes(files[i]->packed.size())});
  }
  return named;
}

}  // namespace

int runWeb(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"-o", true}}, 1);
  if (!parsed.ok) return usageError("web", parsed.error);
  const std::string& name = parsed.positional[0];

  const std::string* target = parsed.option("-o");
  std::string output = target ? *target : name + ".html";
  std::vector<std::string> reads = gameReads(name, web::gameFolderOf(name));
  reads.push_back(templateLocation());
  if (refuseOutputOverInput(output, reads)) return 2;

  std::string templateText, templatePath;
  if (!readTemplate(&templateText, &templatePath)) {
    printError(platform::fillText(msg::kWebNoTemplate, {templatePath}));
    return 1;
  }
  web::GameFiles game = web::collectGameFiles(name);
  if (!game.ok) {
    printError(game.error);
    return kUnusableInput;
  }
  for (const web::MissingPicture& m : game.missing) {
    printError(platform::fillText(msg::kWebMissingPicture, {m.name, m.location, m.reason}));
  }
  for (const web::MissingPicture& m : game.leftOut) {
    if (m.location == 0) {
      printError(platform::fillText(msg::kWebLeftOutTitle, {m.name, m.reason}));
      continue;
    }
    printError(platform::fillText(msg::kWebLeftOut, {m.name, m.location, m.reason}));
  }
  std::string page = web::fillTemplate(templateText, game);
  if (page.empty()) {
    printError(platform::fillText(msg::kWebBadTemplate, {templatePath}));
    return 1;
  }
  if (page.size() > web::kLargestPage) {
    printError(platform::fillText(
        msg::kWebTooLarge,
        {output, kilobytes(page.size()), kilobytes(web::kLargestPage), largestFiles(game)}));
    return 1;
  }
  platform::FileStatus saved = platform::saveFileAtomically(output, page);
  if (!saved.ok) {
    printError(platform::fillText(msg::kFileReason, {output, saved.reason}));
    return 1;
  }
  printLine(platform::fillText(game.hasTitle ? msg::kWebWritten : msg::kWebWrittenNoTitle,
                               {output, kilobytes(page.size()), game.pictureCount,
                                game.pictureCount == 1 ? msg::kPictureWord : msg::kPicturesWord}));
  for (const web::PageFile& f : game.files)
    printLine(platform::fillText(msg::kWebCarries, {f.shownName}));
  finishOutput();
  return 0;
}

}  // namespace vorn
