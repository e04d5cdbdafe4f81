// The viewer's DOS file services on the host (see dos_services.h): names
// resolved by the platform's DOS name rules, host failures turned into DOS
// errors (dos_errors.h), and the critical-error vector asked about the ones
// DOS raised INT 24h for.
#include "platform/dos/dos_services.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/dos_names.h"
#include "platform/file_system.h"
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

// A failure of the file system as DOS reported it: a host error becomes
// the DOS error or critical error it gave; a folder, a device or a pipe
// cannot be read as a file (access denied), nor can a file too large for
// memory (DOS had no bigger files than its memory could refuse).
Access fileSystemError(std::string_view dosName, const platform::FileStatus& status) {
  if (status.hostError == ENOMEDIUM && status.dosError == platform::kDosNotReady)
    return errors::critical(driveOf(dosName), platform::kDosNotReady);
  if (status.hostError == EFBIG) return errors::failed(errors::kAccessDenied);
  return errors::hostError(driveOf(dosName), status.hostError);
}

Access readAccess(std::string_view dosName, std::string& bytes, std::size_t limit) {
  platform::FileStatus status = platform::fileSystem().readWholeFile(dosName, bytes, limit);
  if (status.ok) return Access{};
  return fileSystemError(dosName, status);
}

// The DOS attributes of an entry: 10h a folder, 02h hidden (a host name
// starting with '.').
uint8_t attributesOf(const platform::FileKind& kind) {
  uint8_t attr = 0;
  if (kind.isDirectory) attr |= 0x10;
  if (kind.hidden) attr |= 0x02;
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
  std::vector<platform::FolderEntry> entries;
  std::string folder = folderName.empty() ? std::string(".") : std::string(folderName);
  platform::FileStatus status = platform::fileSystem().listFolder(folder, entries);
  if (!status.ok) return fileSystemError(folder, status);
  for (const platform::FolderEntry& entry : entries) {
    if (!platform::shell::matchesDosPattern(pattern,
                                            platform::shell::hostNameToCp850(entry.hostName, '\0')))
      continue;
    uint8_t attr = attributesOf(entry.kind);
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
    return findPatternAccess(dosName.substr(0, cut == std::string_view::npos ? 0 : cut + 1), last,
                             attributes, found);
  platform::FileKind kind;
  platform::FileStatus status = platform::fileSystem().findFirst(dosName, kind);
  if (!status.ok) return fileSystemError(dosName, status);
  uint8_t attr = attributesOf(kind);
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

bool readFileWithDiskErrors(std::string_view dosName, std::string& bytes, std::size_t limit) {
  return serviceCall([&] { return readAccess(dosName, bytes, limit); });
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

void injectCriticalErrorForTest(const CriticalError& error, int count,
                                const ExtendedError& extended) {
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
