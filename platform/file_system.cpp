// The file system in use and the DOS file operations that go to it.
#include "platform/file_system.h"

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/platform_messages.h"

namespace platform {

namespace {

// Null stands for the host's file system. The pointer is looked at again on each operation, so a
// change takes effect at the next call.
const FileSystem* chosenSystem = nullptr;

// Leaves hostError at 0; fileError fills it in afterwards, so the cases of the switch need not
// repeat it.
FileStatus failure(const char* reason, int dosError = -1) {
  FileStatus s;
  s.ok = false;
  s.reason = reason;
  s.dosError = dosError;
  return s;
}

// Errors that DOS reported as ordinary results (not found, access denied,
// disk full) have no critical-error code.
FileStatus reasonFor(int err, bool writing) {
  switch (err) {
    case ENOENT:
      return failure(messages::kNotFound);
    case ENOTDIR:
      return failure(messages::kNoFolder);
    case EACCES:
    case EPERM:
      return failure(messages::kPermission);
    case ENOSPC:
    case EDQUOT:
      return failure(messages::kDiskFull);
    case EFBIG:
      return failure(messages::kTooLarge);
    case EISDIR:
      return failure(messages::kIsFolder);
    case ENAMETOOLONG:
    case ELOOP:
      return failure(messages::kNameTooLong);
    case EMFILE:
    case ENFILE:
      return failure(messages::kTooManyFiles);
    case EROFS:
      return failure(messages::kWriteProtect, kDosWriteProtect);
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return failure(messages::kNotReady, kDosNotReady);
    // The one case where `writing` matters: EIO gives kDosWriteFault when writing and
    // kDosReadFault when reading, while ENOSPC gives kDiskFull and -1 either way.
    case EIO:
      return writing ? failure(messages::kWriteFault, kDosWriteFault)
                     : failure(messages::kReadFault, kDosReadFault);
    // An errno value not listed above, even 0, still comes out as a failure, so fileError never
    // returns an ok status.
    default:
      return failure(messages::kGeneral, kDosGeneralFailure);
  }
}

}  // namespace

FileStatus fileError(int hostError, bool writing) {
  FileStatus s = reasonFor(hostError, writing);
  s.hostError = hostError;
  return s;
}

const FileSystem& fileSystem() {
  return chosenSystem != nullptr ? *chosenSystem : hostFileSystem();
}

// Only the pointer is kept, so the table must outlive its use.
void useFileSystem(const FileSystem* system) { chosenSystem = system; }

HostPath resolveDosName(std::string_view dosName) { return fileSystem().resolveDosName(dosName); }

FileStatus readDosFile(std::string_view dosName, std::string& bytes, std::size_t limit) {
  return fileSystem().readWholeFile(dosName, bytes, limit);
}

FileStatus makeFolder(std::string_view dosName) { return fileSystem().makeFolder(dosName); }

FileStatus listDosFolder(std::string_view dosFolder, std::vector<FolderEntry>& entries) {
  return fileSystem().listFolder(dosFolder, entries);
}

// The status is dropped: a failed look-up shows as `exists` false, because `kind` starts from its
// defaults. Callers that need the reason must call findFirst themselves.
FileKind lookUpFile(std::string_view dosName) {
  FileKind kind;
  fileSystem().findFirst(dosName, kind);
  return kind;
}

}  // namespace platform
