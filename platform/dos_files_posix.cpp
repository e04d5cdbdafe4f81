// The host's file system (file_system.h): DOS names resolved on the host,
// whole-file reads, atomic saves and find-first, with host errors turned
// into Spanish reasons and DOS critical-error codes.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/host_file.h"
#include "platform/host_file_reader.h"
#include "platform/platform_messages.h"

namespace platform {

namespace {

enum Direction { kReading, kWriting };

FileStatus failure(const char* reason, int dosError = -1, int hostError = 0) {
  FileStatus s;
  s.ok = false;
  s.reason = reason;
  s.dosError = dosError;
  s.hostError = hostError;
  return s;
}

// A host error as a reason and, where DOS had one, a critical-error code.
// Errors that DOS reported as ordinary results (not found, access denied,
// disk full) have none.
FileStatus hostFailure(int err, Direction direction) {
  return fileError(err, direction == kWriting);
}

std::string joinPath(const std::string& base, const std::string& part) {
  if (base.empty()) return part;
  if (base.back() == '/') return base + part;
  return base + "/" + part;
}

bool exists(const std::string& path) {
  struct stat st {};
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
    if (sameNameIgnoringCase(candidate, name) && (best.empty() || candidate < best))
      best = candidate;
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
  if (hp.dosError == kDosNotReady) return failure(messages::kNotReady, kDosNotReady, ENOMEDIUM);
  return failure(messages::kNoName, -1, ENOTDIR);
}

// ENOENT on a path whose folder is missing says so (as DOS told "path not
// found" from "file not found"); a folder that was removed while it was in
// use (the working folder) says that it no longer exists.
FileStatus notFoundOrNoFolder(const std::string& path, Direction direction) {
  struct stat st {};
  std::string folder = folderOf(path);
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return failure(messages::kNoFolder, -1, ENOTDIR);
  if (st.st_nlink == 0) return failure(messages::kFolderGone, -1, ENOTDIR);
  return hostFailure(ENOENT, direction);
}

// True when the user could not open the existing file `path` for writing
// (as root can, except on a read-only file system, which the write itself
// reports).
bool writeRefused(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
         (errno == EACCES || errno == EPERM);
}

// The kernel's rule for symbolic links in sticky, world-writable folders
// (the system's temporary folder): such a link is followed only by its
// owner, or when the folder's owner owns it too. A save applies the same
// rule, so another user's link cannot send the save onto a file of ours.
bool linkMayBeFollowed(const struct stat& link, const std::string& folder) {
  struct stat dir {};
  if (stat(folder.c_str(), &dir) != 0) return true;
  bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == dir.st_uid;
}

// The temporary file a replace writes first: a fixed-length hidden name in
// the target's folder, so any name the host accepts can be replaced.
constexpr char kTemporaryName[] = ".vorn-grabar-XXXXXX";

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

namespace {

HostPath hostResolveDosName(std::string_view dosName) {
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
  bool onDriveC = name.drive == 'C';
  std::string path = onDriveC ? driveCFolder() : (name.rooted ? "/" : "");
  // How deep below drive C's root the name has gone: ".." at the root stays
  // there, as DOS kept it, so no name on drive C leaves the home folder;
  // below it, ".." takes back the last part, as DOS's folders did.
  int depthOnC = 0;
  bool found = true;  // every part so far exists on the host
  for (const std::string& part : name.parts) {
    std::string asHost = hostNamePart(part);
    if (part == ".") continue;
    if (part == "..") {
      if (onDriveC) {
        if (depthOnC == 0) continue;
        --depthOnC;
        path = folderOf(path);
        continue;
      }
      path = joinPath(path, part);
      continue;
    }
    ++depthOnC;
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

FileStatus hostReadWholeFile(std::string_view dosName, std::string& bytes, std::size_t limit) {
  HostPath hp = hostResolveDosName(dosName);
  if (!hp.ok) return unresolved(hp);
  int err = 0;
  switch (readHostFile(hp.path, bytes, limit, &err)) {
    case HostRead::kOk:
      return FileStatus{};
    case HostRead::kFolder:
      return failure(messages::kIsFolder, -1, EISDIR);
    // Devices and pipes have no whole contents to read.
    case HostRead::kNotAFile:
      return failure(messages::kNotAFile, -1, EACCES);
    case HostRead::kTooLarge:
      return failure(messages::kTooLarge, -1, EFBIG);
    case HostRead::kFailed:
      break;
  }
  if (err == ENOENT) return notFoundOrNoFolder(hp.path, kReading);
  return hostFailure(err, kReading);
}

FileStatus hostCheckReplaceTarget(std::string_view dosName, ReplaceTarget& target) {
  target = ReplaceTarget{};
  HostPath hp = hostResolveDosName(dosName);
  if (!hp.ok) return unresolved(hp);
  target.path = hp.path;

  // Replacing through a link replaces the file it points at, not the link;
  // another user's link in a shared sticky folder is not followed at all.
  struct stat st {};
  if (lstat(target.path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (!linkMayBeFollowed(st, folderOf(target.path)))
      return failure(messages::kPermission, -1, EACCES);
    if (char* real = realpath(target.path.c_str(), nullptr)) {
      target.path = real;
      std::free(real);
    }
  }
  if (stat(target.path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return failure(messages::kIsFolder, -1, EISDIR);
    // Never rename over a device or a pipe.
    if (!S_ISREG(st.st_mode)) return failure(messages::kNotAFile, -1, EACCES);
    // The rename would replace a file that could not be written, as DOS
    // refused to write a read-only file.
    if (writeRefused(target.path)) return failure(messages::kAccessDenied, -1, EACCES);
    target.existed = true;
    target.permissions = st.st_mode & 0777;
  }
  std::string folder = folderOf(target.path);
  struct stat fst {};
  if (stat(folder.c_str(), &fst) != 0)
    return errno == EACCES ? failure(messages::kPermission, -1, EACCES)
                           : failure(messages::kNoFolder, -1, ENOTDIR);
  if (!S_ISDIR(fst.st_mode)) return failure(messages::kNoFolder, -1, ENOTDIR);
  if (fst.st_nlink == 0) return failure(messages::kFolderGone, -1, ENOTDIR);
  return FileStatus{};
}

mode_t currentUmask() {
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

FileStatus hostCreateTemporary(const ReplaceTarget& target, unsigned newPermissions,
                               TemporaryFile& temp) {
  temp = TemporaryFile{};
  std::string folder = folderOf(target.path);
  std::string pattern = joinPath(
      folder == "." && target.path.find('/') == std::string::npos ? "" : folder, kTemporaryName);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return notFoundOrNoFolder(target.path, kWriting);
    return hostFailure(errno, kWriting);
  }
  temp.handle = fd;
  temp.path = name.data();
  if (target.existed) {
    struct stat st {};
    if (stat(target.path.c_str(), &st) == 0 && fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only the owner's own files keep their owner; that is enough.
    }
  }
  // Set-user and set-group bits are never given to new contents.
  mode_t mode = target.existed ? target.permissions : (newPermissions & 0777 & ~currentUmask());
  if (fchmod(fd, mode) != 0) return hostFailure(errno, kWriting);
  return FileStatus{};
}

FileStatus hostWriteTemporary(TemporaryFile& temp, std::string_view bytes) {
  int err = 0;
  if (!writeHostBytes(temp.handle, bytes, &err)) return hostFailure(err, kWriting);
  return FileStatus{};
}

FileStatus hostSyncTemporary(TemporaryFile& temp) {
  // EINVAL: a file system that has nothing to flush.
  int err = fsync(temp.handle) != 0 && errno != EINVAL ? errno : 0;
  int closed = close(temp.handle);
  temp.handle = -1;
  if (err == 0 && closed != 0) err = errno;
  if (err != 0) return hostFailure(err, kWriting);
  return FileStatus{};
}

FileStatus hostRenameTemporary(TemporaryFile& temp, const ReplaceTarget& target) {
  if (rename(temp.path.c_str(), target.path.c_str()) != 0) return hostFailure(errno, kWriting);
  temp.path.clear();
  return FileStatus{};
}

FileStatus hostSyncFolder(const ReplaceTarget& target) {
  int dirFd = open(folderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return hostFailure(errno, kWriting);
  int err = fsync(dirFd) != 0 && errno != EINVAL ? errno : 0;
  close(dirFd);
  if (err != 0) return hostFailure(err, kWriting);
  return FileStatus{};
}

FileStatus hostRemoveTemporary(TemporaryFile& temp) {
  if (temp.handle >= 0) close(temp.handle);
  temp.handle = -1;
  int err = unlink(temp.path.c_str()) != 0 ? errno : 0;
  temp.path.clear();
  if (err != 0) return hostFailure(err, kWriting);
  return FileStatus{};
}

FileStatus hostOpenForReading(std::string_view dosName, OpenedFile& file) {
  file = OpenedFile{};
  HostPath hp = hostResolveDosName(dosName);
  if (!hp.ok) return unresolved(hp);
  HostFile in;
  int err = 0;
  switch (openHostFile(hp.path, &in, &err)) {
    case HostRead::kOk:
      break;
    case HostRead::kFailed:
      if (err == ENOENT) return notFoundOrNoFolder(hp.path, kReading);
      return hostFailure(err, kReading);
    case HostRead::kFolder:
      return failure(messages::kIsFolder, -1, EISDIR);
    default:
      return failure(messages::kNotAFile, -1, EACCES);
  }
  file.handle = in.fd;
  file.size = in.size;
  file.permissions = in.permissions;
  return FileStatus{};
}

FileStatus hostReadPiece(OpenedFile& file, uint64_t offset, char* into, std::size_t count,
                         std::size_t& got) {
  HostFile in;
  in.fd = file.handle;
  int err = 0;
  long n = readHostFileAt(in, offset, into, count, &err);
  if (n < 0) {
    got = 0;
    return hostFailure(err, kReading);
  }
  got = static_cast<std::size_t>(n);
  return FileStatus{};
}

void hostCloseOpened(OpenedFile& file) {
  HostFile in;
  in.fd = file.handle;
  closeHostFile(in);
  file.handle = -1;
}

// The facts find-first gives for an entry, from its stat.
void describe(const struct stat& st, const std::string& path, const std::string& last,
              FileKind& kind) {
  kind.exists = kind.nameTaken = true;
  kind.isDirectory = S_ISDIR(st.st_mode);
  kind.isRegular = S_ISREG(st.st_mode);
  kind.hidden = last.size() > 1 && last[0] == '.' && last != "..";
  kind.readOnly = kind.isRegular && writeRefused(path);
  kind.device = static_cast<uint64_t>(st.st_dev);
  kind.inode = static_cast<uint64_t>(st.st_ino);
}

FileStatus hostFindFirst(std::string_view dosName, FileKind& kind) {
  kind = FileKind{};
  HostPath hp = hostResolveDosName(dosName);
  if (!hp.ok) return unresolved(hp);
  struct stat st {};
  if (stat(hp.path.c_str(), &st) != 0) {
    int err = errno;
    kind.nameTaken = lstat(hp.path.c_str(), &st) == 0;
    if (err == ENOENT) return notFoundOrNoFolder(hp.path, kReading);
    return hostFailure(err, kReading);
  }
  std::size_t slash = hp.path.rfind('/');
  describe(st, hp.path, slash == std::string::npos ? hp.path : hp.path.substr(slash + 1), kind);
  return FileStatus{};
}

FileStatus hostListFolder(std::string_view dosFolder, std::vector<FolderEntry>& entries) {
  entries.clear();
  HostPath hp = hostResolveDosName(dosFolder);
  if (!hp.ok) return unresolved(hp);
  DIR* dir = opendir(hp.path.c_str());
  if (dir == nullptr) {
    int err = errno;
    if (err == ENOENT) return failure(messages::kNoFolder, -1, ENOTDIR);
    return hostFailure(err, kReading);
  }
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = joinPath(hp.path, name);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) continue;
    FolderEntry entry;
    entry.hostName = name;
    describe(st, path, name, entry.kind);
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.hostName < b.hostName; });
  return FileStatus{};
}

FileStatus hostMakeFolder(std::string_view dosName) {
  HostPath hp = hostResolveDosName(dosName);
  if (!hp.ok) return unresolved(hp);
  if (mkdir(hp.path.c_str(), 0777) != 0) return hostFailure(errno, kWriting);
  return FileStatus{};
}

constexpr FileSystem kHostFileSystem = {
    hostReadWholeFile,      hostResolveDosName,  hostFindFirst,      hostListFolder,
    hostMakeFolder,         hostOpenForReading,  hostReadPiece,      hostCloseOpened,
    hostCheckReplaceTarget, hostCreateTemporary, hostWriteTemporary, hostSyncTemporary,
    hostRenameTemporary,    hostSyncFolder,      hostRemoveTemporary};

}  // namespace

const FileSystem& hostFileSystem() { return kHostFileSystem; }

}  // namespace platform
