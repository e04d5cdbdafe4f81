#include "platform/shell/copy_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host_file.h"
#include "platform/shell/dos_wildcard.h"
#include "platform/shell/host_folder.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/shell_output.h"

namespace platform::shell {

namespace {

// One file the source names.
struct SourceFile {
  std::string path;      // host path
  std::string hostName;  // its name in its folder, as the host spells it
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

// The host folder a DOS folder part names: "" is the working folder, "c:"
// the current directory of drive C. ok is false when the drive is not ready.
platform::HostPath resolveFolder(const std::string& dosFolder) {
  if (dosFolder.empty()) return {true, ".", -1};
  char lastChar = dosFolder.back();
  if (lastChar == ':') return platform::resolveDosName(dosFolder + ".");
  if ((lastChar == '\\' || lastChar == '/') && dosFolder.size() > 1 &&
      dosFolder[dosFolder.size() - 2] != ':')
    return platform::resolveDosName(dosFolder.substr(0, dosFolder.size() - 1));
  return platform::resolveDosName(dosFolder);
}

bool endsWithProgramSuffix(const std::string& name) {
  if (name.size() < 5) return false;
  std::string suffix = name.substr(name.size() - 4);
  for (char& c : suffix) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return suffix == ".exe" || suffix == ".com";
}

void addFolderFiles(const std::string& folder, const std::string& pattern,
                    std::vector<SourceFile>& sources) {
  for (const std::string& entry : listRegularFiles(folder))
    if (matchesDosPattern(pattern, hostNameToCp850(entry, '\0')))
      sources.push_back({folder + "/" + entry, entry});
}

enum class Gathered { kFiles, kBadDrive };

// Collects the files SOURCE names; `listed` tells whether it named several
// by a pattern or a folder, so each is shown as it is copied.
Gathered gatherSources(const std::string& source, std::vector<SourceFile>& sources, bool& listed) {
  DosNameParts parts = splitDosName(source);
  listed = false;
  if (hasDosWildcard(parts.last)) {
    listed = true;
    if (hasDosWildcard(parts.folder)) return Gathered::kFiles;  // folders take no wildcards
    platform::HostPath folder = resolveFolder(parts.folder);
    if (!folder.ok) return Gathered::kBadDrive;
    addFolderFiles(folder.path, parts.last, sources);
    return Gathered::kFiles;
  }
  platform::HostPath named = source.back() == ':' || parts.last.empty()
                                 ? resolveFolder(parts.folder)
                                 : platform::resolveDosName(source);
  if (!named.ok) return Gathered::kBadDrive;
  if (isHostDirectory(named.path)) {
    listed = true;
    addFolderFiles(named.path, "*.*", sources);
    return Gathered::kFiles;
  }
  if (isHostRegularFile(named.path)) {
    sources.push_back({named.path, lastPathPart(named.path)});
    return Gathered::kFiles;
  }
  // "vorn20.exe" is the host program "vorn20" when no such .exe exists.
  if (endsWithProgramSuffix(source)) {
    platform::HostPath program = platform::resolveDosName(source.substr(0, source.size() - 4));
    if (program.ok && isHostRegularFile(program.path))
      sources.push_back({program.path, lastPathPart(program.path)});
  }
  return Gathered::kFiles;
}

enum class CopyResult { kCopied, kOntoItself, kCannotRead, kCannotWrite, kReadOnly, kWriteFailed };

mode_t currentUmask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Copies one file: the bytes go to a temporary file in the target's folder,
// are flushed to disk and renamed over the target, so a failed copy leaves
// the old target as it was and no temporary file behind (also when a
// signal or a file-size limit strikes meanwhile). A target the user could
// not open for writing is left alone; a replaced one keeps its permission
// bits. A failed write leaves its errno in *writeError.
CopyResult copyOneFile(const std::string& sourcePath, const std::string& targetPath, int* writeError) {
  int in = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return CopyResult::kCannotRead;
  struct stat sourceInfo;
  if (::fstat(in, &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) {
    ::close(in);
    return CopyResult::kCannotRead;
  }
  struct stat targetInfo;
  if (::stat(targetPath.c_str(), &targetInfo) == 0) {
    if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) {
      ::close(in);
      return CopyResult::kOntoItself;
    }
    if (S_ISDIR(targetInfo.st_mode)) {
      ::close(in);
      return CopyResult::kCannotWrite;
    }
    if (::faccessat(AT_FDCWD, targetPath.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM)) {
      ::close(in);
      return CopyResult::kReadOnly;
    }
  }
  bool targetExisted = ::stat(targetPath.c_str(), &targetInfo) == 0 && S_ISREG(targetInfo.st_mode);
  platform::EndingSignalsHeld held;

  std::string tempPath = folderOfPath(targetPath) + "/.vorn-copia-XXXXXX";
  std::vector<char> tempName(tempPath.begin(), tempPath.end());
  tempName.push_back('\0');
  int out = ::mkostemp(tempName.data(), O_CLOEXEC);
  if (out < 0) {
    ::close(in);
    return CopyResult::kCannotWrite;
  }
  CopyResult result = CopyResult::kCopied;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result = CopyResult::kCannotRead;
      break;
    }
    if (got == 0) break;
    if (!platform::writeHostBytes(out, std::string_view(buffer.data(), static_cast<std::size_t>(got)), writeError)) {
      result = CopyResult::kWriteFailed;
      break;
    }
  }
  ::close(in);
  // Permission bits as the source has them, within the umask as for any new
  // file, or as the replaced file had them; set-user and set-group bits are
  // never carried over.
  mode_t mode = targetExisted ? (targetInfo.st_mode & 0777) : (sourceInfo.st_mode & 0777 & ~currentUmask());
  if (result == CopyResult::kCopied &&
      (::fchmod(out, mode) != 0 || ::fsync(out) != 0))
    result = CopyResult::kCannotWrite;
  if (::close(out) != 0 && result == CopyResult::kCopied) result = CopyResult::kCannotWrite;
  if (result == CopyResult::kCopied && ::rename(tempName.data(), targetPath.c_str()) != 0)
    result = CopyResult::kCannotWrite;
  if (result != CopyResult::kCopied) {
    ::unlink(tempName.data());
    return result;
  }
  // The new name itself reaches the disk with the folder.
  int folder = ::open(folderOfPath(targetPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return result;
}

void reportCount(int copied) {
  char count[16];
  std::snprintf(count, sizeof count, "%*d", messages::kFilesCopiedCountWidth, copied);
  shellLine(std::string(count) + std::string(messages::kFilesCopied));
}

// Where the files go.
struct TargetPlan {
  enum Kind { kFolder, kPattern, kFile } kind = kFolder;
  std::string folder;      // host folder (kFolder, kPattern)
  std::string dosFolder;   // the target's DOS folder part (kPattern)
  std::string pattern;     // the target's last part (kPattern)
  std::string filePath;    // host path (kFile)
};

enum class Planned { kOk, kBadDrive, kNoFolder };

Planned planTarget(const std::string& target, TargetPlan& plan) {
  DosNameParts parts = splitDosName(target);
  if (target.empty() || parts.last.empty()) {
    platform::HostPath folder = resolveFolder(parts.folder);
    if (!folder.ok) return Planned::kBadDrive;
    if (!isHostDirectory(folder.path)) return Planned::kNoFolder;
    plan.kind = TargetPlan::kFolder;
    plan.folder = folder.path;
    return Planned::kOk;
  }
  if (hasDosWildcard(parts.last)) {
    platform::HostPath folder = resolveFolder(parts.folder);
    if (!folder.ok) return Planned::kBadDrive;
    if (hasDosWildcard(parts.folder) || !isHostDirectory(folder.path)) return Planned::kNoFolder;
    plan.kind = TargetPlan::kPattern;
    plan.folder = folder.path;
    plan.dosFolder = parts.folder;
    plan.pattern = parts.last;
    return Planned::kOk;
  }
  platform::HostPath named = platform::resolveDosName(target);
  if (!named.ok) return Planned::kBadDrive;
  if (isHostDirectory(named.path)) {
    plan.kind = TargetPlan::kFolder;
    plan.folder = named.path;
    return Planned::kOk;
  }
  plan.kind = TargetPlan::kFile;
  plan.filePath = named.path;
  return Planned::kOk;
}

// The host path one source file is copied to.
std::string targetPathFor(const TargetPlan& plan, const SourceFile& source) {
  switch (plan.kind) {
    case TargetPlan::kFile:
      return plan.filePath;
    case TargetPlan::kFolder: {
      // A file of the same name in another letter case is the same DOS file.
      std::string existing = findEntryIgnoringCase(plan.folder, source.hostName);
      return plan.folder + "/" + (existing.empty() ? source.hostName : existing);
    }
    case TargetPlan::kPattern: {
      std::string name =
          applyDosTargetPattern(plan.pattern, hostNameToCp850(source.hostName, '_'));
      std::string existing = findEntryIgnoringCase(plan.folder, cp850NameToHost(name));
      return plan.folder + "/" + (existing.empty() ? cp850NameToHost(name) : existing);
    }
  }
  return plan.filePath;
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
    std::string targetPath = targetPathFor(plan, file);
    int writeError = 0;
    std::string shownTarget = target.empty() ? hostNameToCp850(lastPathPart(targetPath), '?') : target;
    switch (copyOneFile(file.path, targetPath, &writeError)) {
      case CopyResult::kCopied:
        ++copied;
        break;
      case CopyResult::kOntoItself:
        shellComplaint(messages::kCopyOntoItself);
        break;
      case CopyResult::kCannotRead:
        shellComplaint(messages::kReadError, shownName);
        break;
      case CopyResult::kCannotWrite:
        shellComplaint(messages::kCannotCreateTarget, shownTarget);
        break;
      case CopyResult::kReadOnly:
        shellComplaint(messages::kAccessDenied, shownTarget);
        break;
      case CopyResult::kWriteFailed:
        shellComplaint(messages::kWriteError, shownTarget + " (" + platform::fileError(writeError, true).reason + ")");
        break;
    }
  }
  reportCount(copied);
}

}  // namespace platform::shell
