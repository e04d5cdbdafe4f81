// Test support: a fault-injecting file system behind the seam
// (platform/file_system.h). It passes every operation to another file
// system (the host's or the in-memory one) except those the test asked to
// break. Two ways:
//  - by kind: the next reads, saves or find-firsts fail with a host error
//    (EIO, ENOSPC, EROFS, EACCES ...) and leave everything as it was, as a
//    disk that fails before a byte is changed does;
//  - by number: the n-th primitive of replaces and piecewise reads from now
//    on fails (nothing done) or is cut (a write does half its bytes, any
//    other step is done), and reports the error, so that a test can break
//    every step of a save or a copy in turn.
// So a full disk or a failing drive can be tried as root or as any user,
// without mounting anything.
#pragma once

#include "platform/file_system.h"

namespace testing_support {

// How the chosen primitive breaks.
enum class PrimitiveFault { kFail, kCut };

// What to break. Counts go down as the faults are used.
struct FileFaults {
  int failingReads = 0;    // the next this many reads (or copies' sources) fail ...
  int readError = 0;       // ... with this errno value
  int failingSaves = 0;    // the next this many saves (or new folders) fail ...
  int saveError = 0;       // ... with this errno value
  int failingFinds = 0;    // the next this many find-firsts or listings fail ...
  int findError = 0;       // ... with this errno value
  int breakPrimitive = 0;  // the primitive (1 = the next one) to break; 0: none
  PrimitiveFault primitiveFault = PrimitiveFault::kFail;
  int primitiveError = 0;  // the errno value it reports
};

// For as long as it lives, the faulty file system is in use over the one
// in use when it was made; at the end that one is in use again.
class InjectFileFaults {
 public:
  explicit InjectFileFaults(const FileFaults& faults);
  ~InjectFileFaults();
  InjectFileFaults(const InjectFileFaults&) = delete;
  InjectFileFaults& operator=(const InjectFileFaults&) = delete;
  // The faults not used yet.
  const FileFaults& left() const;
  // How many primitives of replaces and piecewise reads have run.
  int primitivesRun() const;
  // True once the primitive chosen by number has been broken.
  bool primitiveBroken() const;

 private:
  const platform::FileSystem* previous_;
};

}  // namespace testing_support
