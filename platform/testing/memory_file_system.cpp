// The in-memory disk (see memory_file_system.h).
#include "platform/testing/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/platform_messages.h"

namespace testing_support {

namespace {

using platform::FileKind;
using platform::FileStatus;
using platform::HostPath;

// A file or a folder. An inode of 0 marks an entry that has only just been made and has no number
// yet.
struct Entry {
  std::string name;  // the last part as it was first written
  bool folder = false;
  bool readOnly = false;
  std::string bytes;
  uint64_t inode = 0;
};

// The tree is held flat: a folder and what is in it are tied together only by their keys, as
// "C:\JUEGO" and "C:\JUEGO\A.TXT". The two roots have no entry of their own.
struct MemoryDisk {
  std::map<std::string, Entry> entries;  // by key (below)
  uint64_t nextInode = 1;
};

MemoryDisk disk;

// The name as written of each new file a replace is under way for, by key.
std::map<std::string, std::string> pendingNames;

// Both roots are two characters long; the code that cuts a key at 2 or 3 counts on it.
constexpr char kDriveC[] = "C:";
constexpr char kWork[] = "W:";  // the working folder (the current drive's current directory)

// The key of a DOS name: its root ("C:" for drive C, "W:" for the working
// folder) and its parts in upper case, each after a `\`; ".." at drive C's
// root stays there. Empty when the name names no file; "?" for a drive that
// is not ready.
std::string keyOf(std::string_view dosName) {
  platform::DosName name = platform::parseDosName(dosName);
  if (name.empty) return "";
  // Drive 0 is a name without a drive letter and belongs to the working folder. Drives other than
  // C are not ready.
  if (name.drive != 0 && name.drive != 'C') return "?";
  std::string key = name.drive == 'C' ? kDriveC : kWork;
  std::size_t rootLength = key.size();
  for (const std::string& part : name.parts) {
    if (part == ".") continue;
    if (part == "..") {
      // From "W:\A" the cut at 2 leaves "W:". A bare root has no backslash to cut at, so ".."
      // leaves the working folder's root unchanged as well.
      std::size_t cut = key.rfind('\\');
      if (cut != std::string::npos && cut >= rootLength) key.resize(cut);
      continue;
    }
    key += '\\';
    // Only a to z are raised; other bytes, accented letters among them, are compared as they
    // stand.
    for (char c : part) key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  return key;
}

// The last part of a DOS name as written.
std::string lastPart(std::string_view dosName) {
  // Taken from the name itself, because the key has lost its upper and lower case.
  platform::DosName name = platform::parseDosName(dosName);
  return name.parts.empty() ? std::string() : name.parts.back();
}

std::string parentOf(const std::string& key) {
  // A root has no backslash and is its own parent.
  std::size_t cut = key.rfind('\\');
  return cut == std::string::npos ? key : key.substr(0, cut);
}

bool isRoot(const std::string& key) { return key == kDriveC || key == kWork; }

bool folderExists(const std::string& key) {
  // Roots exist without an entry, so a cleared disk can take files at once.
  if (isRoot(key)) return true;
  auto it = disk.entries.find(key);
  return it != disk.entries.end() && it->second.folder;
}

FileStatus failed(const char* reason, int hostError) {
  FileStatus s;
  s.ok = false;
  s.reason = reason;
  s.hostError = hostError;
  return s;
}

FileStatus badKey(const std::string& key) {
  // "?" also carries the DOS error for a drive that is not ready; the empty key is reported as no
  // name.
  if (key == "?") {
    FileStatus s = failed(platform::messages::kNotReady, ENOMEDIUM);
    s.dosError = platform::kDosNotReady;
    return s;
  }
  return failed(platform::messages::kNoName, ENOTDIR);
}

FileStatus missing(const std::string& key) {
  // Tells a missing folder from a missing file: for "A\B.TXT" the error is ENOTDIR when A is not
  // there and ENOENT when only B.TXT is not.
  if (!folderExists(parentOf(key))) return failed(platform::messages::kNoFolder, ENOTDIR);
  return failed(platform::messages::kNotFound, ENOENT);
}

FileStatus memoryRead(std::string_view dosName, std::string& bytes, std::size_t limit) {
  std::string key = keyOf(dosName);
  if (key.empty() || key == "?") return badKey(key);
  if (isRoot(key)) return failed(platform::messages::kIsFolder, EISDIR);
  auto it = disk.entries.find(key);
  if (it == disk.entries.end()) return missing(key);
  if (it->second.folder) return failed(platform::messages::kIsFolder, EISDIR);
  // A file of exactly limit bytes is still read. Every refusal here leaves bytes untouched.
  if (it->second.bytes.size() > limit) return failed(platform::messages::kTooLarge, EFBIG);
  bytes = it->second.bytes;
  return FileStatus{};
}

// The contents of files open for reading, by handle.
std::map<int, std::string> openedFiles;
// Open files and temporaries draw from the same numbers. Clearing the disk does not set them back,
// so an old handle does not come to mean a new file.
int nextHandle = 1;

// First step of a replace: refuses folders, read-only files and names whose folder is missing
// before anything is changed, and notes the spelling a new file will get.
FileStatus memoryCheckReplaceTarget(std::string_view dosName, platform::ReplaceTarget& target) {
  target = platform::ReplaceTarget{};
  std::string key = keyOf(dosName);
  if (key.empty() || key == "?") return badKey(key);
  if (isRoot(key)) return failed(platform::messages::kIsFolder, EISDIR);
  if (!folderExists(parentOf(key))) return failed(platform::messages::kNoFolder, ENOTDIR);
  // On this disk the path is the key, which the later steps look up directly.
  target.path = key;
  auto it = disk.entries.find(key);
  if (it != disk.entries.end()) {
    if (it->second.folder) return failed(platform::messages::kIsFolder, EISDIR);
    if (it->second.readOnly) return failed(platform::messages::kAccessDenied, EACCES);
    target.existed = true;
    target.permissions = 0644;
  }
  // A new file takes the name as written.
  pendingNames[key] = lastPart(dosName);
  return FileStatus{};
}

FileStatus memoryCreateTemporary(const platform::ReplaceTarget& target, unsigned,
                                 platform::TemporaryFile& temp) {
  temp = platform::TemporaryFile{};
  if (!folderExists(parentOf(target.path))) return failed(platform::messages::kNoFolder, ENOTDIR);
  // The next inode number makes the name unique and then becomes the entry's inode: with 7
  // waiting, the file is ".vorn-grabar-7".
  std::string name = ".vorn-grabar-" + std::to_string(disk.nextInode);
  std::string key = parentOf(target.path) + "\\" + name;
  // Raised the way keyOf does it, so that the temporary can also be found by its DOS name.
  for (char& c : key) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  Entry entry;
  entry.name = name;
  entry.inode = disk.nextInode++;
  disk.entries.emplace(key, std::move(entry));
  temp.handle = nextHandle++;
  temp.path = key;
  return FileStatus{};
}

FileStatus memoryWriteTemporary(platform::TemporaryFile& temp, std::string_view bytes) {
  auto it = disk.entries.find(temp.path);
  if (temp.handle < 0 || it == disk.entries.end())
    return failed(platform::messages::kGeneral, EBADF);
  // Appends, so that a file written in several pieces adds up in order.
  it->second.bytes.append(bytes);
  return FileStatus{};
}

FileStatus memorySyncTemporary(platform::TemporaryFile& temp) {
  if (temp.handle < 0) return failed(platform::messages::kGeneral, EBADF);
  // Syncing also closes: a later write or a second sync gets EBADF. The entry stays, since the
  // rename finds it by path.
  temp.handle = -1;
  return FileStatus{};
}

FileStatus memoryRenameTemporary(platform::TemporaryFile& temp,
                                 const platform::ReplaceTarget& target) {
  auto it = disk.entries.find(temp.path);
  if (it == disk.entries.end()) return failed(platform::messages::kNotFound, ENOENT);
  // The entry is taken out before its place in the map is erased, which would destroy it.
  Entry moved = std::move(it->second);
  disk.entries.erase(it);
  auto old = disk.entries.find(target.path);
  if (old != disk.entries.end()) {
    // A replaced file keeps its first spelling and its read-only mark but gets the temporary's
    // bytes and inode. Saving as "BOSQUE.TXT" over "Bosque.txt" still lists "Bosque.txt".
    moved.name = old->second.name;
    moved.readOnly = old->second.readOnly;
  } else {
    moved.name = pendingNames[target.path];
  }
  disk.entries[target.path] = std::move(moved);
  // With the path gone, a removal after the rename finds nothing and cannot touch the new file.
  temp.path.clear();
  return FileStatus{};
}

FileStatus memorySyncFolder(const platform::ReplaceTarget&) { return FileStatus{}; }

FileStatus memoryRemoveTemporary(platform::TemporaryFile& temp) {
  // Handle and path are reset even when there is no such entry; a second call then reports ENOENT.
  temp.handle = -1;
  bool removed = disk.entries.erase(temp.path) != 0;
  temp.path.clear();
  return removed ? FileStatus{} : failed(platform::messages::kNotFound, ENOENT);
}

// Also resolves names that do not exist, as a file about to be created needs.
HostPath memoryResolve(std::string_view dosName) {
  HostPath hp;
  std::string key = keyOf(dosName);
  if (key == "?") hp.dosError = platform::kDosNotReady;
  if (key.empty() || key == "?") return hp;
  // The path shows each existing part as it was first written.
  std::string at = key.substr(0, 2);
  std::string path = at;
  // Skips the two characters of the root and its backslash. A bare root has no parts, so the loop
  // is not entered and the path is just "C:" or "W:".
  std::size_t from = 3;
  while (from <= key.size() && key.size() > 2) {
    std::size_t cut = key.find('\\', from);
    std::string part = key.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
    at += "\\" + part;
    auto it = disk.entries.find(at);
    // With a folder stored as "Juego" and no A.TXT in it, "W:\JUEGO\A.TXT" gives "W:/Juego/A.TXT":
    // a part that is missing shows as it stands in the key.
    path += "/" + (it != disk.entries.end() && !it->second.name.empty() ? it->second.name : part);
    if (cut == std::string::npos) break;
    from = cut + 1;
  }
  hp.ok = true;
  hp.path = path;
  return hp;
}

FileStatus memoryFindFirst(std::string_view dosName, FileKind& kind) {
  kind = FileKind{};
  std::string key = keyOf(dosName);
  if (key.empty() || key == "?") return badKey(key);
  if (isRoot(key)) {
    kind.exists = kind.nameTaken = kind.isDirectory = true;
    // Roots have no entry to take an inode from. These two differ from each other and lie far
    // above numbers counted up from 1.
    kind.inode = key == kDriveC ? 0x7fff0001 : 0x7fff0002;
    return FileStatus{};
  }
  auto it = disk.entries.find(key);
  if (it == disk.entries.end()) return missing(key);
  kind.exists = kind.nameTaken = true;
  kind.isDirectory = it->second.folder;
  kind.isRegular = !it->second.folder;
  kind.readOnly = it->second.readOnly;
  std::size_t cut = key.rfind('\\');
  // Hidden means a last part that starts with a dot and has at least one character after it, which
  // includes the temporaries of a replace.
  kind.hidden = cut != std::string::npos && key.size() > cut + 2 && key[cut + 1] == '.';
  kind.inode = it->second.inode;
  return FileStatus{};
}

FileStatus memoryListFolder(std::string_view dosFolder,
                            std::vector<platform::FolderEntry>& entries) {
  entries.clear();
  std::string key = keyOf(dosFolder);
  if (key.empty() || key == "?") return badKey(key);
  if (!folderExists(key)) return failed(platform::messages::kNoFolder, ENOTDIR);
  for (const auto& [entryKey, entry] : disk.entries) {
    // Direct children only: "W:\A\B" is listed for "W:\A" and not for "W:".
    if (parentOf(entryKey) != key || entryKey == key) continue;
    platform::FolderEntry listed;
    listed.hostName = entry.name;
    // keyOf takes W for a drive that is not ready, so "W:\A" is asked for as "A", which leads back
    // to the same key. Keys on C are DOS names already.
    memoryFindFirst(entryKey.substr(0, 2) == kWork ? entryKey.substr(3) : entryKey, listed.kind);
    entries.push_back(std::move(listed));
  }
  // The map is in order of upper-case keys, the listing in byte order of the written names:
  // "B.TXT" comes before "a.txt".
  std::sort(entries.begin(), entries.end(),
            [](const platform::FolderEntry& a, const platform::FolderEntry& b) {
              return a.hostName < b.hostName;
            });
  return FileStatus{};
}

FileStatus memoryMakeFolder(std::string_view dosName) {
  std::string key = keyOf(dosName);
  if (key.empty() || key == "?") return badKey(key);
  // A file of that name is in the way just as a folder is.
  if (isRoot(key) || disk.entries.count(key) != 0)
    return failed(platform::messages::kGeneral, EEXIST);
  // The parent is checked here because putMemoryFolder does not ask for one.
  if (!folderExists(parentOf(key))) return failed(platform::messages::kNoFolder, ENOTDIR);
  putMemoryFolder(dosName);
  return FileStatus{};
}

FileStatus memoryOpenForReading(std::string_view dosName, platform::OpenedFile& file) {
  file = platform::OpenedFile{};
  std::string bytes;
  // No size limit. The handle gets its own copy of the contents, so replacing or removing the file
  // later does not change what is read through it.
  FileStatus read = memoryRead(dosName, bytes, std::string::npos);
  if (!read.ok) return read;
  file.handle = nextHandle++;
  file.size = bytes.size();
  file.permissions = 0644;
  openedFiles[file.handle] = std::move(bytes);
  return FileStatus{};
}

FileStatus memoryReadPiece(platform::OpenedFile& file, uint64_t offset, char* into,
                           std::size_t count, std::size_t& got) {
  got = 0;
  auto it = openedFiles.find(file.handle);
  if (it == openedFiles.end()) return failed(platform::messages::kGeneral, EBADF);
  // string::copy throws for an offset past the end, so such a read gives 0 bytes and succeeds. Of
  // 10 bytes, 4 asked for at offset 8 give 2.
  if (offset < it->second.size())
    got = it->second.copy(into, count, static_cast<std::size_t>(offset));
  return FileStatus{};
}

void memoryCloseOpened(platform::OpenedFile& file) {
  // Erasing an unknown handle does nothing, so closing twice does no harm.
  openedFiles.erase(file.handle);
  file.handle = -1;
}

// Matched to FileSystem's members by position, like the faulty table.
constexpr platform::FileSystem kMemoryFileSystem = {memoryRead,
                                                    memoryResolve,
                                                    memoryFindFirst,
                                                    memoryListFolder,
                                                    memoryMakeFolder,
                                                    memoryOpenForReading,
                                                    memoryReadPiece,
                                                    memoryCloseOpened,
                                                    memoryCheckReplaceTarget,
                                                    memoryCreateTemporary,
                                                    memoryWriteTemporary,
                                                    memorySyncTemporary,
                                                    memoryRenameTemporary,
                                                    memorySyncFolder,
                                                    memoryRemoveTemporary};

}  // namespace

const platform::FileSystem& memoryFileSystem() { return kMemoryFileSystem; }

void clearMemoryDisk() {
  // Inode numbers start at 1 again.
  disk = MemoryDisk{};
  pendingNames.clear();
  openedFiles.clear();
}

void putMemoryFile(std::string_view dosName, std::string_view bytes, bool readOnly) {
  std::string key = keyOf(dosName);
  Entry& entry = disk.entries[key];
  // The first spelling stays: putting "a.txt" and then "A.TXT" changes one entry, still named
  // "a.txt" and with the same inode.
  if (entry.name.empty()) entry.name = lastPart(dosName);
  entry.folder = false;
  entry.readOnly = readOnly;
  entry.bytes.assign(bytes);
  if (entry.inode == 0) entry.inode = disk.nextInode++;
}

void putMemoryFolder(std::string_view dosName) {
  std::string key = keyOf(dosName);
  Entry& entry = disk.entries[key];
  if (entry.name.empty()) entry.name = lastPart(dosName);
  // Turns a file of that name into a folder and drops its contents.
  entry.folder = true;
  entry.bytes.clear();
  if (entry.inode == 0) entry.inode = disk.nextInode++;
}

// Takes out this one entry; those below a folder keep their keys.
void removeMemoryEntry(std::string_view dosName) { disk.entries.erase(keyOf(dosName)); }

bool memoryFile(std::string_view dosName, std::string* bytes) {
  auto it = disk.entries.find(keyOf(dosName));
  if (it == disk.entries.end() || it->second.folder) return false;
  // Null is for a caller that only asks whether the file exists.
  if (bytes != nullptr) *bytes = it->second.bytes;
  return true;
}

// Counts folders and temporaries too, so a temporary left behind by a save shows up here.
int memoryDiskEntries() { return static_cast<int>(disk.entries.size()); }

UseMemoryDisk::UseMemoryDisk() {
  clearMemoryDisk();
  platform::useFileSystem(&kMemoryFileSystem);
}

UseMemoryDisk::~UseMemoryDisk() {
  // Goes back to the host's system, not to one in use before. An InjectFileFaults laid over this
  // disk has to end first, or it would put the memory system back in use.
  platform::useFileSystem(nullptr);
  clearMemoryDisk();
}

}  // namespace testing_support
