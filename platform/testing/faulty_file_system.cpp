// The fault-injecting file system (see faulty_file_system.h).
#include "platform/testing/faulty_file_system.h"

namespace testing_support {

namespace {

// The operations in the table are plain functions with no object of their own, so the file system
// below them and the counts left are kept in one global, which serves one injector at a time.
struct FaultState {
  const platform::FileSystem* base = nullptr;
  FileFaults faults;
};

FaultState state;

// Uses one fault of `count` when there is one left.
bool take(int& count) {
  // A count of 0 or less injects nothing; with 2, two calls fail and the third goes through.
  if (count <= 0) return false;
  --count;
  return true;
}

platform::FileStatus faultyRead(std::string_view dosName, std::string& bytes, std::size_t limit) {
  // The fault is taken before the base is called, so `bytes` keeps what the caller had in it.
  if (take(state.faults.failingReads)) return platform::fileError(state.faults.readError, false);
  return state.base->readWholeFile(dosName, bytes, limit);
}

platform::FileStatus faultySave(std::string_view dosName, std::string_view bytes) {
  if (take(state.faults.failingSaves)) return platform::fileError(state.faults.saveError, true);
  return state.base->saveFileAtomically(dosName, bytes);
}

platform::HostPath faultyResolve(std::string_view dosName) {
  return state.base->resolveDosName(dosName);
}

platform::FileStatus faultyFindFirst(std::string_view dosName, platform::FileKind& kind) {
  if (take(state.faults.failingFinds)) {
    kind = platform::FileKind{};
    return platform::fileError(state.faults.findError, false);
  }
  return state.base->findFirst(dosName, kind);
}

platform::FileStatus faultyListFolder(std::string_view dosFolder,
                                      std::vector<platform::FolderEntry>& entries) {
  if (take(state.faults.failingFinds)) {
    entries.clear();
    return platform::fileError(state.faults.findError, false);
  }
  return state.base->listFolder(dosFolder, entries);
}

platform::FileStatus faultyMakeFolder(std::string_view dosName) {
  // New folders draw on the same count as saves.
  if (take(state.faults.failingSaves)) return platform::fileError(state.faults.saveError, true);
  return state.base->makeFolder(dosName);
}

platform::FileStatus faultyCopy(std::string_view source, std::string_view target) {
  // A copy can fail on either side, and the read side is tried first. With one failing read and
  // one failing save, the first copy fails at the source and leaves the save fault for the second.
  if (take(state.faults.failingReads)) {
    platform::FileStatus s = platform::fileError(state.faults.readError, false);
    s.atSource = true;
    return s;
  }
  if (take(state.faults.failingSaves)) return platform::fileError(state.faults.saveError, true);
  return state.base->copyFile(source, target);
}

constexpr platform::FileSystem kFaultyFileSystem = {
    faultyRead,       faultySave,       faultyResolve, faultyFindFirst,
    faultyListFolder, faultyMakeFolder, faultyCopy};

}  // namespace

InjectFileFaults::InjectFileFaults(const FileFaults& faults) : previous_(&platform::fileSystem()) {
  // The base must be in place before the table is switched, since every faulty operation calls
  // through it.
  state.base = previous_;
  state.faults = faults;
  platform::useFileSystem(&kFaultyFileSystem);
}

InjectFileFaults::~InjectFileFaults() {
  platform::useFileSystem(previous_ == &platform::hostFileSystem() ? nullptr : previous_);
  // Cleared only after the switch back, so that no call can reach the faulty table with a null
  // base.
  state = FaultState{};
}

const FileFaults& InjectFileFaults::left() const { return state.faults; }

}  // namespace testing_support
