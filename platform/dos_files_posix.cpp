// DOS names resolved on the host, and whole-file reads and atomic saves
// with host errors turned into Spanish reasons and DOS critical-error codes.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/host_file.h"
#include "platform/platform_messages.h"

namespace platform {

namespace {

enum Direction { kReading, kWriting };

FileStatus failure(const char* reason, int dosError = -1) {
  FileStatus s;
  s.ok = false;
  s.reason = reason;
  s.dosError = dosError;
  return s;
}

// A host error as a reason and, where DOS had one, a critical-error code.
// Errors that DOS reported as ordinary results (not found, access denied,
// disk full) have none.
FileStatus hostFailure(int err, Direction direction) {
  switch (err) {
    case ENOENT: return failure(messages::kNotFound);
    case ENOTDIR: return failure(messages::kNoFolder);
    case EACCES: case EPERM: return failure(messages::kPermission);
    case ENOSPC: case EDQUOT: return failure(messages::kDiskFull);
    case EFBIG: return failure(messages::kTooLarge);
    case EISDIR: return failure(messages::kIsFolder);
    case ENAMETOOLONG: case ELOOP: return failure(messages::kNameTooLong);
    case EMFILE: case ENFILE: return failure(messages::kTooManyFiles);
    case EROFS: return failure(messages::kWriteProtect, kDosWriteProtect);
    case ENXIO: case ENODEV: case ENOMEDIUM: return failure(messages::kNotReady, kDosNotReady);
    case EIO:
      return direction == kReading ? failure(messages::kReadFault, kDosReadFault)
                                   : failure(messages::kWriteFault, kDosWriteFault);
    default: return failure(messages::kGeneral, kDosGeneralFailure);
  }
}

std::string joinPath(const std::string& base, const std::string& part) {
  if (base.empty()) return part;
  if (base.back() == '/') return base + part;
  return base + "/" + part;
}

bool exists(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case
// (the first in byte order when several do); empty when none.
std::string findIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (dirent* entry = readdir(dir)) {
    std::string candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (sameNameIgnoringCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  closedir(dir);
  return best;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

FileStatus unresolved(const HostPath& hp) {
  if (hp.dosError == kDosNotReady) return failure(messages::kNotReady, kDosNotReady);
  return failure(messages::kNoName);
}

// ENOENT on a path whose folder is missing says so.
FileStatus notFoundOrNoFolder(const std::string& path, Direction direction) {
  struct stat st{};
  std::string folder = folderOf(path);
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return failure(messages::kNoFolder);
  return hostFailure(ENOENT, direction);
}

}  // namespace

std::string driveCFolder() {
  std::string home;
  const char* env = std::getenv("HOME");
  if (env != nullptr && *env != '\0') {
    home = env;
  } else if (passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    home = pw->pw_dir;
  }
  if (home.empty()) return "/";
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

HostPath resolveDosName(std::string_view dosName) {
  HostPath hp;
  // A NUL would cut the host name short and name another file.
  if (dosName.find('\0') != std::string_view::npos) return hp;
  DosName name = parseDosName(dosName);
  if (name.empty) return hp;
  if (name.drive != 0 && name.drive != 'C') {
    hp.dosError = kDosNotReady;
    return hp;
  }
  // Drive C's current directory is its root, so "c:x" and "c:\x" are the
  // same file; without a drive, a rooted name is a host path from "/".
  std::string path = name.drive == 'C' ? driveCFolder() : (name.rooted ? "/" : "");
  bool found = true;  // every part so far exists on the host
  for (const std::string& part : name.parts) {
    std::string asHost = hostNamePart(part);
    if (part == "." || part == "..") {
      path = joinPath(path, part);
      continue;
    }
    if (found) {
      if (exists(joinPath(path, asHost))) {
        path = joinPath(path, asHost);
        continue;
      }
      // A name given in the host's own form (a UTF-8 path from the host).
      if (asHost != part && exists(joinPath(path, part))) {
        path = joinPath(path, part);
        continue;
      }
      std::string match = findIgnoringCase(path, asHost);
      if (!match.empty()) {
        path = joinPath(path, match);
        continue;
      }
      found = false;
    }
    path = joinPath(path, asHost);
  }
  if (path.empty()) path = ".";
  hp.ok = true;
  hp.path = path;
  return hp;
}

FileStatus readWholeFile(std::string_view dosName, std::string& bytes) {
  HostPath hp = resolveDosName(dosName);
  if (!hp.ok) return unresolved(hp);
  int err = 0;
  switch (readHostFile(hp.path, bytes, &err)) {
    case HostRead::kOk: return FileStatus{};
    case HostRead::kFolder: return failure(messages::kIsFolder);
    // Devices and pipes have no whole contents to read.
    case HostRead::kNotAFile: return failure(messages::kNotAFile);
    case HostRead::kFailed: break;
  }
  if (err == ENOENT) return notFoundOrNoFolder(hp.path, kReading);
  return hostFailure(err, kReading);
}

FileStatus saveFileAtomically(std::string_view dosName, std::string_view bytes) {
  HostPath hp = resolveDosName(dosName);
  if (!hp.ok) return unresolved(hp);
  std::string target = hp.path;

  // Saving through a link replaces the file it points at, not the link.
  struct stat st{};
  bool existed = false;
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(target.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  if (stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return failure(messages::kIsFolder);
    // Never rename over a device or a pipe.
    if (!S_ISREG(st.st_mode)) return failure(messages::kNotAFile);
    existed = true;
  }
  std::string folder = folderOf(target);
  struct stat fst{};
  if (stat(folder.c_str(), &fst) != 0)
    return failure(errno == EACCES ? messages::kPermission : messages::kNoFolder);
  if (!S_ISDIR(fst.st_mode)) return failure(messages::kNoFolder);

  std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  std::string pattern = joinPath(folder == "." && target.find('/') == std::string::npos ? "" : folder,
                                 "." + base + ".XXXXXX");
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return hostFailure(errno, kWriting);

  // A file-size limit must give an error here, not end the program.
  struct sigaction ignore{}, previous{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &previous);

  auto fail = [&](int err) {
    close(fd);
    unlink(temp.data());
    sigaction(SIGXFSZ, &previous, nullptr);
    return hostFailure(err, kWriting);
  };

  if (existed) {
    fchmod(fd, st.st_mode & 07777);
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only the owner's own files keep their owner; that is enough.
    }
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  int writeError = 0;
  if (!writeHostBytes(fd, bytes, &writeError)) return fail(writeError);
  if (fsync(fd) != 0 && errno != EINVAL) return fail(errno);
  int closed = close(fd);
  fd = -1;
  if (closed != 0) {
    int err = errno;
    unlink(temp.data());
    sigaction(SIGXFSZ, &previous, nullptr);
    return hostFailure(err, kWriting);
  }
  if (rename(temp.data(), target.c_str()) != 0) {
    int err = errno;
    unlink(temp.data());
    sigaction(SIGXFSZ, &previous, nullptr);
    return hostFailure(err, kWriting);
  }
  sigaction(SIGXFSZ, &previous, nullptr);
  // Make the rename itself durable; a folder that cannot be synced (some
  // file systems) does not undo a save that has happened.
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return FileStatus{};
}

FileKind lookUpFile(std::string_view dosName) {
  FileKind kind;
  HostPath hp = resolveDosName(dosName);
  if (!hp.ok) return kind;
  struct stat st{};
  if (stat(hp.path.c_str(), &st) != 0) return kind;
  kind.exists = true;
  kind.isDirectory = S_ISDIR(st.st_mode);
  kind.isRegular = S_ISREG(st.st_mode);
  return kind;
}

}  // namespace platform
