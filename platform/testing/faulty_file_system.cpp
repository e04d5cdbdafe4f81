// The fault-injecting file system (see faulty_file_system.h).
#include "platform/testing/faulty_file_system.h"

namespace testing_support {

namespace {

// What the faulty functions share. The table they are put in is a constant with no room for a
// test's own data, so the system to pass on to and the faults left are kept here.
struct FaultState {
  const platform::FileSystem* base = nullptr;
  FileFaults faults;
  int primitivesRun = 0;
  bool primitiveBroken = false;
};

FaultState state;

// Uses one fault of `count` when there is one left.
bool take(int& count) {
  // A count of zero or less means no fault, so a used-up count stays at zero.
  if (count <= 0) return false;
  --count;
  return true;
}

// Counts one primitive; true when it is the one to break.
bool breaksNow() {
  // The count goes up before it is compared, so numbering starts at 1: with breakPrimitive 3 two
  // primitives pass and the third breaks. 0 matches none. The count keeps running past the broken
  // one, so later primitives work again.
  ++state.primitivesRun;
  if (state.faults.breakPrimitive != state.primitivesRun) return false;
  state.primitiveBroken = true;
  return true;
}

bool cutting() { return state.faults.primitiveFault == PrimitiveFault::kCut; }

platform::FileStatus primitiveError() {
  return platform::fileError(state.faults.primitiveError, true);
}

// Runs a primitive that is not a write: broken, it fails before it does
// anything, or is cut after it has done its work.
template <typename Step>
platform::FileStatus primitive(Step step) {
  // The step's own result is dropped on a cut, and the caller gets an error although the work is
  // done.
  if (!breaksNow()) return step();
  if (cutting()) step();
  return primitiveError();
}

platform::FileStatus faultyRead(std::string_view dosName, std::string& bytes, std::size_t limit) {
  // Fails before the base is asked, so bytes keeps what it had. Whole-file reads are not counted
  // as primitives.
  if (take(state.faults.failingReads)) return platform::fileError(state.faults.readError, false);
  return state.base->readWholeFile(dosName, bytes, limit);
}

platform::HostPath faultyResolve(std::string_view dosName) {
  return state.base->resolveDosName(dosName);
}

platform::FileStatus faultyFindFirst(std::string_view dosName, platform::FileKind& kind) {
  if (take(state.faults.failingFinds)) {
    // Cleared, so that a caller cannot take an earlier answer for this one.
    kind = platform::FileKind{};
    return platform::fileError(state.faults.findError, false);
  }
  return state.base->findFirst(dosName, kind);
}

platform::FileStatus faultyListFolder(std::string_view dosFolder,
                                      std::vector<platform::FolderEntry>& entries) {
  // Uses the same count as find-first: failingFinds 2 is spent by one search and one listing.
  if (take(state.faults.failingFinds)) {
    entries.clear();
    return platform::fileError(state.faults.findError, false);
  }
  return state.base->listFolder(dosFolder, entries);
}

platform::FileStatus faultyMakeFolder(std::string_view dosName) {
  // A new folder draws on the save faults but is not numbered as a primitive.
  if (take(state.faults.failingSaves)) return platform::fileError(state.faults.saveError, true);
  return state.base->makeFolder(dosName);
}

platform::FileStatus faultyOpenForReading(std::string_view dosName, platform::OpenedFile& file) {
  // A fault by kind returns before the primitive is counted, so it does not shift the numbers of
  // later ones.
  if (take(state.faults.failingReads)) return platform::fileError(state.faults.readError, false);
  return primitive([&] { return state.base->openForReading(dosName, file); });
}

platform::FileStatus faultyReadPiece(platform::OpenedFile& file, uint64_t offset, char* into,
                                     std::size_t count, std::size_t& got) {
  if (!breaksNow()) return state.base->readPiece(file, offset, into, count, got);
  // A failed piece reports no bytes. A cut one reads up to half, at most 2048 of 4096, and got
  // tells how many arrived although the status is an error.
  got = 0;
  if (cutting()) state.base->readPiece(file, offset, into, count / 2, got);
  platform::FileStatus s = platform::fileError(state.faults.primitiveError, false);
  return s;
}

// Closing is neither counted nor broken, so a handle can be given back after a fault.
void faultyCloseOpened(platform::OpenedFile& file) { state.base->closeOpened(file); }

platform::FileStatus faultyCheckReplaceTarget(std::string_view dosName,
                                              platform::ReplaceTarget& target) {
  // failingSaves strikes at the first step of a replace, before there is a temporary file.
  if (take(state.faults.failingSaves)) return platform::fileError(state.faults.saveError, true);
  return primitive([&] { return state.base->checkReplaceTarget(dosName, target); });
}

platform::FileStatus faultyCreateTemporary(const platform::ReplaceTarget& target,
                                           unsigned newPermissions, platform::TemporaryFile& temp) {
  return primitive([&] { return state.base->createTemporary(target, newPermissions, temp); });
}

platform::FileStatus faultyWriteTemporary(platform::TemporaryFile& temp, std::string_view bytes) {
  if (!breaksNow()) return state.base->writeTemporary(temp, bytes);
  // Half is rounded down: of 5 bytes 2 are written, of 1 byte none.
  if (cutting()) state.base->writeTemporary(temp, bytes.substr(0, bytes.size() / 2));
  return primitiveError();
}

platform::FileStatus faultySyncTemporary(platform::TemporaryFile& temp) {
  return primitive([&] { return state.base->syncTemporary(temp); });
}

platform::FileStatus faultyRenameTemporary(platform::TemporaryFile& temp,
                                           const platform::ReplaceTarget& target) {
  // Cut here, the target has already been replaced when the error is reported.
  return primitive([&] { return state.base->renameTemporary(temp, target); });
}

platform::FileStatus faultySyncFolder(const platform::ReplaceTarget& target) {
  return primitive([&] { return state.base->syncFolder(target); });
}

platform::FileStatus faultyRemoveTemporary(platform::TemporaryFile& temp) {
  // Cleaning up is numbered too, so it can be the primitive that breaks.
  return primitive([&] { return state.base->removeTemporary(temp); });
}

// The entries are matched to the members of FileSystem by position, so their order has to follow
// that struct.
constexpr platform::FileSystem kFaultyFileSystem = {faultyRead,
                                                    faultyResolve,
                                                    faultyFindFirst,
                                                    faultyListFolder,
                                                    faultyMakeFolder,
                                                    faultyOpenForReading,
                                                    faultyReadPiece,
                                                    faultyCloseOpened,
                                                    faultyCheckReplaceTarget,
                                                    faultyCreateTemporary,
                                                    faultyWriteTemporary,
                                                    faultySyncTemporary,
                                                    faultyRenameTemporary,
                                                    faultySyncFolder,
                                                    faultyRemoveTemporary};

}  // namespace

InjectFileFaults::InjectFileFaults(const FileFaults& faults) : previous_(&platform::fileSystem()) {
  // Starting from a fresh state sets the primitive count back to 0. The base is filled in before
  // the table is put in use, as the faulty functions call through it.
  state = FaultState{};
  state.base = previous_;
  state.faults = faults;
  platform::useFileSystem(&kFaultyFileSystem);
}

InjectFileFaults::~InjectFileFaults() {
  // The host's system is put back as null, the same way UseMemoryDisk ends; another one is put
  // back by its address.
  platform::useFileSystem(previous_ == &platform::hostFileSystem() ? nullptr : previous_);
  state = FaultState{};
}

// Refers to the live state, so the counts seen through it go on falling as faults are used.
const FileFaults& InjectFileFaults::left() const { return state.faults; }

int InjectFileFaults::primitivesRun() const { return state.primitivesRun; }

bool InjectFileFaults::primitiveBroken() const { return state.primitiveBroken; }

}  // namespace testing_support
