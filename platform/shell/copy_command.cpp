#include "platform/shell/copy_command.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/platform_messages.h"
#include "platform/shell/dos_wildcard.h"
#include "platform/shell/host_folder.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/shell_output.h"
#include "platform/text_fill.h"

namespace platform::shell {

namespace {

// One file the source names.
struct SourceFile {
  std::string dosName;   // the name it is read by
  std::string hostName;  // its name in its folder, as the host spells it
  FileKind kind;
};

// A DOS name cut into its folder part (with its separator or drive colon)
// and its last part: "c:vorn20\*.pcx" is "c:vorn20\" and "*.pcx".
struct DosNameParts {
  std::string folder;
  std::string last;
};

DosNameParts splitDosName(const std::string& name) {
  std::size_t cut = name.find_last_of("\\/");
  if (cut == std::string::npos && name.size() >= 2 && name[1] == ':') cut = 1;
  if (cut == std::string::npos) return {"", name};
  return {name.substr(0, cut + 1), name.substr(cut + 1)};
}

// The name a DOS folder part is looked up by: "" is the working folder
// ("."), "c:" the current directory of drive C.
std::string folderName(const std::string& dosFolder) {
  if (dosFolder.empty()) return ".";
  char lastChar = dosFolder.back();
  if (lastChar == ':') return dosFolder + ".";
  if ((lastChar == '\\' || lastChar == '/') && dosFolder.size() > 1 &&
      dosFolder[dosFolder.size() - 2] != ':')
    return dosFolder.substr(0, dosFolder.size() - 1);
  return dosFolder;
}

// A folder's name with what a file name inside it is put after: "" for the
// working folder, "c:" kept, otherwise a separator.
std::string folderPrefix(const std::string& dosFolder) {
  if (dosFolder.empty() || dosFolder == ".") return "";
  char lastChar = dosFolder.back();
  if (lastChar == ':' || lastChar == '\\' || lastChar == '/') return dosFolder;
  return dosFolder + "\\";
}

// A drive that is not ready, as the file system reports it.
bool notReady(const FileStatus& status) { return status.dosError == kDosNotReady; }

bool endsWithProgramSuffix(const std::string& name) {
  if (name.size() < 5) return false;
  std::string suffix = name.substr(name.size() - 4);
  for (char& c : suffix) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return suffix == ".exe" || suffix == ".com";
}

enum class Gathered { kFiles, kBadDrive };

// The regular files of a folder that `pattern` matches; hidden names (a
// leading dot) are left out, as DOS left out hidden files.
Gathered addFolderFiles(const std::string& dosFolder, const std::string& pattern,
                        std::vector<SourceFile>& sources) {
  std::vector<FolderEntry> entries;
  FileStatus listed = listDosFolder(folderName(dosFolder), entries);
  if (notReady(listed)) return Gathered::kBadDrive;
  for (const FolderEntry& entry : entries) {
    if (!entry.kind.isRegular || entry.hostName.front() == '.') continue;
    if (matchesDosPattern(pattern, hostNameToCp850(entry.hostName, '\0')))
      sources.push_back({folderPrefix(dosFolder) + entry.hostName, entry.hostName, entry.kind});
  }
  return Gathered::kFiles;
}

// Collects the files SOURCE names; `listed` tells whether it named several
// by a pattern or a folder, so each is shown as it is copied.
Gathered gatherSources(const std::string& source, std::vector<SourceFile>& sources, bool& listed) {
  DosNameParts parts = splitDosName(source);
  listed = false;
  if (hasDosWildcard(parts.last)) {
    listed = true;
    if (hasDosWildcard(parts.folder)) return Gathered::kFiles;  // folders take no wildcards
    return addFolderFiles(parts.folder, parts.last, sources);
  }
  std::string named =
      source.back() == ':' || parts.last.empty() ? folderName(parts.folder) : source;
  FileKind kind;
  FileStatus found = fileSystem().findFirst(named, kind);
  if (notReady(found)) return Gathered::kBadDrive;
  if (kind.isDirectory) {
    listed = true;
    return addFolderFiles(named, "*.*", sources);
  }
  if (kind.isRegular) {
    sources.push_back({named, lastPathPart(resolveDosName(named).path), kind});
    return Gathered::kFiles;
  }
  // "vorn20.exe" is the host program "vorn20" when no such .exe exists.
  if (endsWithProgramSuffix(source)) {
    std::string program = source.substr(0, source.size() - 4);
    FileKind programKind;
    if (fileSystem().findFirst(program, programKind).ok && programKind.isRegular)
      sources.push_back({program, lastPathPart(resolveDosName(program).path), programKind});
  }
  return Gathered::kFiles;
}

void reportCount(int copied) {
  char count[16];
  std::snprintf(count, sizeof count, "%*d", messages::kFilesCopiedCountWidth, copied);
  shellLine(platform::fillText(messages::kFilesCopied, {count}));
}

// Where the files go.
struct TargetPlan {
  enum Kind { kFolder, kPattern, kFile } kind = kFolder;
  std::string folder;   // the folder's DOS name (kFolder, kPattern)
  std::string pattern;  // the target's last part (kPattern)
  std::string file;     // the file's DOS name (kFile)
};

enum class Planned { kOk, kBadDrive, kNoFolder };

// Looks a folder up: ok, not ready or not a folder.
Planned lookUpFolder(const std::string& dosFolder) {
  FileKind kind;
  FileStatus found = fileSystem().findFirst(folderName(dosFolder), kind);
  if (notReady(found)) return Planned::kBadDrive;
  return kind.isDirectory ? Planned::kOk : Planned::kNoFolder;
}

Planned planTarget(const std::string& target, TargetPlan& plan) {
  DosNameParts parts = splitDosName(target);
  if (target.empty() || parts.last.empty()) {
    Planned folder = lookUpFolder(parts.folder);
    if (folder != Planned::kOk) return folder;
    plan.kind = TargetPlan::kFolder;
    plan.folder = parts.folder;
    return Planned::kOk;
  }
  if (hasDosWildcard(parts.last)) {
    if (hasDosWildcard(parts.folder)) return Planned::kNoFolder;
    Planned folder = lookUpFolder(parts.folder);
    if (folder != Planned::kOk) return folder;
    plan.kind = TargetPlan::kPattern;
    plan.folder = parts.folder;
    plan.pattern = parts.last;
    return Planned::kOk;
  }
  FileKind kind;
  FileStatus found = fileSystem().findFirst(target, kind);
  if (notReady(found)) return Planned::kBadDrive;
  if (kind.isDirectory) {
    plan.kind = TargetPlan::kFolder;
    plan.folder = target;
    return Planned::kOk;
  }
  plan.kind = TargetPlan::kFile;
  plan.file = target;
  return Planned::kOk;
}

// The entry of a folder named `name` as written, or else without regard to
// letter case (the first in byte order); "" when there is none.
std::string existingEntry(const std::string& dosFolder, const std::string& name) {
  std::vector<FolderEntry> entries;
  listDosFolder(folderName(dosFolder), entries);
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) names.push_back(entry.hostName);
  return platform::pickEntryIgnoringCase(name, names);
}

// The DOS name one source file is copied to.
std::string targetFor(const TargetPlan& plan, const SourceFile& source) {
  switch (plan.kind) {
    case TargetPlan::kFile:
      return plan.file;
    case TargetPlan::kFolder: {
      // A file of the same name in another letter case is the same DOS file.
      std::string existing = existingEntry(plan.folder, source.hostName);
      return folderPrefix(plan.folder) + (existing.empty() ? source.hostName : existing);
    }
    case TargetPlan::kPattern: {
      std::string name = cp850NameToHost(
          applyDosTargetPattern(plan.pattern, hostNameToCp850(source.hostName, '_')));
      std::string existing = existingEntry(plan.folder, name);
      return folderPrefix(plan.folder) + (existing.empty() ? name : existing);
    }
  }
  return plan.file;
}

// Write failures that are the disk's (full, a size limit, a failing drive)
// name their reason; anything else means the target could not be made.
bool isWriteFault(int hostError) {
  return hostError == ENOSPC || hostError == EDQUOT || hostError == EFBIG || hostError == EIO;
}

}  // namespace

void runCopy(const ParsedLine& line) {
  if (line.args.empty()) {
    shellComplaint(messages::kParameterMissing);
    return;
  }
  if (line.args.size() > 2) {
    shellComplaint(messages::kTooManyParameters, line.args[2]);
    return;
  }
  const std::string& source = line.args[0];
  const std::string target = line.args.size() == 2 ? line.args[1] : std::string();

  std::vector<SourceFile> sources;
  bool listed = false;
  if (gatherSources(source, sources, listed) == Gathered::kBadDrive) {
    shellComplaint(messages::kInvalidDrive);
    reportCount(0);
    return;
  }
  if (sources.empty()) {
    shellComplaint(messages::kFileNotFound, source);
    reportCount(0);
    return;
  }

  TargetPlan plan;
  Planned planned = planTarget(target, plan);
  if (planned != Planned::kOk) {
    if (planned == Planned::kBadDrive)
      shellComplaint(messages::kInvalidDrive);
    else
      shellComplaint(messages::kCannotCreateTarget, target);
    reportCount(0);
    return;
  }
  // DOS would join several files into one here; the kit never asks for that,
  // and writing each over the last would lose all but one, so it is refused.
  if (plan.kind == TargetPlan::kFile && sources.size() > 1) {
    shellComplaint(messages::kManyIntoOne);
    reportCount(0);
    return;
  }

  int copied = 0;
  for (const SourceFile& file : sources) {
    std::string shownName = hostNameToCp850(file.hostName, '?');
    if (listed) shellLine(shownName);
    std::string targetName = targetFor(plan, file);
    std::string shownTarget =
        target.empty() ? hostNameToCp850(lastPathPart(resolveDosName(targetName).path), '?')
                       : target;
    FileKind targetKind = lookUpFile(targetName);
    if (targetKind.exists && targetKind.device == file.kind.device &&
        targetKind.inode == file.kind.inode) {
      shellComplaint(messages::kCopyOntoItself);
      continue;
    }
    FileStatus status = copyDosFile(file.dosName, targetName);
    if (status.ok) {
      ++copied;
    } else if (status.atSource) {
      shellComplaint(messages::kReadError, shownName);
    } else if (status.reason == platform::messages::kAccessDenied) {
      // A read-only target, left as it was.
      shellComplaint(messages::kAccessDenied, shownTarget);
    } else if (isWriteFault(status.hostError)) {
      shellComplaint(messages::kWriteError,
                     platform::fillText(messages::kNameAndReason, {shownTarget, status.reason}));
    } else {
      shellComplaint(messages::kCannotCreateTarget, shownTarget);
    }
  }
  reportCount(copied);
}

}  // namespace platform::shell
