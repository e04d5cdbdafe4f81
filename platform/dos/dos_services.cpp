// The viewer's DOS file services on the host (see dos_services.h): names
// resolved by the platform's DOS name rules, host failures turned into DOS
// errors (dos_errors.h), and the critical-error vector asked about the ones
// DOS raised INT 24h for.
#include "platform/dos/dos_services.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/host_file.h"
#include "platform/dos_names.h"
#include "platform/keyboard.h"
#include "platform/shell/dos_wildcard.h"
#include "platform/shell/host_folder.h"

namespace dos {

namespace {

using errors::Access;

struct Injection {
  CriticalError error;
  ExtendedError extended;
  int count = 0;
};

struct DosState {
  CriticalErrorVector vector = nullptr;
  ExtendedError extended;
  Injection injected;
};

DosState state;

// The drive a DOS name is on: its letter, or C (the current drive).
uint8_t driveOf(std::string_view dosName) {
  platform::DosName name = platform::parseDosName(dosName);
  return static_cast<uint8_t>(name.drive != 0 ? name.drive - 'A' : 2);
}

// The folder part of a host path ("." when there is none).
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A host error on `path`; a missing file whose folder is missing too is
// "path not found", as DOS told the two apart.
Access hostError(std::string_view dosName, const std::string& path, int err) {
  if (err == ENOENT) {
    struct stat st{};
    if (stat(folderOf(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      return errors::failed(errors::kPathNotFound);
  }
  return errors::hostError(driveOf(dosName), err);
}

// Resolves the name; a drive other than C is not ready.
Access resolve(std::string_view dosName, std::string* path) {
  platform::HostPath hp = platform::resolveDosName(dosName);
  if (!hp.ok) {
    if (hp.dosError == platform::kDosNotReady) return errors::critical(driveOf(dosName), errors::kCritNotReady);
    return errors::failed(errors::kPathNotFound);
  }
  *path = hp.path;
  return Access{};
}

Access readAccess(std::string_view dosName, std::string& bytes) {
  std::string path;
  Access a = resolve(dosName, &path);
  if (a.kind != Access::kOk) return a;
  int err = 0;
  switch (platform::readHostFile(path, bytes, &err)) {
    case platform::HostRead::kOk: return Access{};
    // DOS refused to open a folder; host devices and pipes have no whole
    // contents to read.
    case platform::HostRead::kFolder:
    case platform::HostRead::kNotAFile: return errors::failed(errors::kAccessDenied);
    case platform::HostRead::kFailed: break;
  }
  return hostError(dosName, path, err);
}

// The DOS attributes of a host entry: 10h a folder, 02h hidden (a name
// starting with '.').
uint8_t attributesOf(const struct stat& st, const std::string& name) {
  uint8_t attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= 0x10;
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= 0x02;
  return attr;
}

// DOS finds normal files always; hidden, system and folder entries only
// when the search asks for them.
bool attributesAsked(uint8_t attr, uint8_t attributes) { return (attr & ~attributes & 0x16) == 0; }

// Find-first of a name whose last part holds wildcards: the first entry of
// its folder (in byte order) that the pattern matches by the 8.3 rules and
// the attributes allow.
Access findPatternAccess(std::string_view folderName, std::string_view pattern, uint8_t attributes,
                         uint8_t* found) {
  std::string folder = ".";
  if (!folderName.empty()) {
    Access a = resolve(folderName, &folder);
    if (a.kind != Access::kOk) return a;
  }
  DIR* dir = opendir(folder.c_str());
  if (!dir) return hostError(folderName, folder + "/", errno);
  std::vector<std::string> names;
  while (dirent* e = readdir(dir))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!platform::shell::matchesDosPattern(pattern, platform::shell::hostNameToCp850(name, '\0'))) continue;
    struct stat st{};
    if (stat((folder + "/" + name).c_str(), &st) != 0) continue;
    uint8_t attr = attributesOf(st, name);
    if (!attributesAsked(attr, attributes)) continue;
    *found = attr;
    return Access{};
  }
  return errors::failed(errors::kFileNotFound);
}

Access findAccess(std::string_view dosName, uint8_t attributes, uint8_t* found) {
  size_t cut = dosName.find_last_of("\\/:");
  std::string_view last = cut == std::string_view::npos ? dosName : dosName.substr(cut + 1);
  if (platform::shell::hasDosWildcard(last))
    return findPatternAccess(dosName.substr(0, cut == std::string_view::npos ? 0 : cut + 1), last, attributes,
                             found);
  std::string path;
  Access a = resolve(dosName, &path);
  if (a.kind != Access::kOk) return a;
  struct stat st{};
  if (stat(path.c_str(), &st) != 0) return hostError(dosName, path, errno);
  size_t slash = path.rfind('/');
  uint8_t attr = attributesOf(st, slash == std::string::npos ? path : path.substr(slash + 1));
  if (!attributesAsked(attr, attributes)) return errors::failed(errors::kFileNotFound);
  *found = attr;
  return Access{};
}

// Runs one access as DOS did: a critical error goes to the vector, which
// may have the access repeated; a failed or ignored one fails the call.
template <typename AccessFn>
bool serviceCall(AccessFn access) {
  for (;;) {
    Access a;
    if (state.injected.count > 0) {
      --state.injected.count;
      a.kind = Access::kCritical;
      a.critical = state.injected.error;
      a.extended = state.injected.extended;
    } else {
      a = access();
    }
    if (a.kind == Access::kOk) return true;
    state.extended = a.extended;
    if (a.kind == Access::kFailed) return false;
    int answer = state.vector ? state.vector(a.critical) : kFail;
    if (answer == kRetry) continue;
    // Fail fails the call; so does ignore, since the services only read
    // and ignored data would be garbage, and abort, since these services
    // never end the program.
    state.extended.code = errors::kFailOnInt24;
    state.extended.action = errors::kActionAbort;
    return false;
  }
}

}  // namespace

CriticalErrorVector criticalErrorVector() { return state.vector; }

void setCriticalErrorVector(CriticalErrorVector vector) { state.vector = vector; }

ExtendedError extendedError() { return state.extended; }

int dosVersion() { return 6 * 256 + 22; }

bool readWholeFile(std::string_view dosName, std::string& bytes) {
  return serviceCall([&] { return readAccess(dosName, bytes); });
}

bool findFirst(std::string_view dosName, uint8_t attributes, uint8_t* foundAttributes) {
  uint8_t found = 0;
  if (!serviceCall([&] { return findAccess(dosName, attributes, &found); })) return false;
  if (foundAttributes) *foundAttributes = found;
  return true;
}

void injectCriticalErrorForTest(const CriticalError& error, int count) {
  CriticalError e = error;
  if (std::memcmp(e.deviceName, "        ", 8) != 0) {
    e.deviceAttributes |= 0x8000;
    e.driveAndFlags |= errors::kAhCharacterDevice;
  }
  injectCriticalErrorForTest(e, count, errors::criticalExtended(e));
}

void injectCriticalErrorForTest(const CriticalError& error, int count, const ExtendedError& extended) {
  state.injected.error = error;
  state.injected.extended = extended;
  state.injected.count = count;
}

void clearInjectedErrorsForTest() { state.injected.count = 0; }

void idle() { platform::host::waitForInput(10); }

void flushKeyboard() {
  if (platform::host::inputKind() != platform::host::kInputTerminal) return;
  while (platform::pollKeyEvent().kind != platform::KeyEvent::kNone) {
  }
}

}  // namespace dos
