// Host error numbers as the DOS errors the file services report.
#include "platform/dos/dos_errors.h"

#include <errno.h>
#include <gtest/gtest.h>

namespace {

using dos::errors::Access;

// For a critical row `extended` is 19 + `code`, so a read fault has 11 and 30; for an ordinary
// failure both hold the same DOS error.
struct HostErrorCase {
  const char* name;
  int err;
  Access::Kind kind;
  uint16_t code;      // critical: the INT 24h code; failed: the DOS error
  uint16_t extended;  // what function 59h tells
  uint8_t errorClass;
  uint8_t locus;
};

// EBUSY stands for the numbers hostError has no case for: general failure with the table's class
// 13 and locus disk. The rows after it differ from that in just one field, the locus for a network
// or the class for a key.
const HostErrorCase kHostErrors[] = {
    {"not found", ENOENT, Access::kFailed, 2, 2, 8, 2},
    {"not a folder on the way", ENOTDIR, Access::kFailed, 3, 3, 8, 2},
    {"permission", EACCES, Access::kFailed, 5, 5, 3, 2},
    {"too many files", EMFILE, Access::kFailed, 4, 4, 1, 1},
    {"read-only file system", EROFS, Access::kCritical, 0, 19, 11, 2},
    {"no such device", ENODEV, Access::kCritical, 2, 21, 2, 2},
    {"device gone", ENXIO, Access::kCritical, 2, 21, 2, 2},
    {"no medium", ENOMEDIUM, Access::kCritical, 2, 21, 2, 2},
    {"read failure", EIO, Access::kCritical, 11, 30, 11, 2},
    {"busy", EBUSY, Access::kCritical, 12, 31, 13, 2},
    {"stale network handle", ESTALE, Access::kCritical, 12, 31, 13, 3},
    {"network down", ENETDOWN, Access::kCritical, 12, 31, 13, 3},
    {"key refused", ENOKEY, Access::kCritical, 12, 31, 3, 2},
};

TEST(DosErrors, HostErrorsBecomeOrdinaryOrCriticalErrors) {
  for (const HostErrorCase& c : kHostErrors) {
    SCOPED_TRACE(c.name);
    Access a = dos::errors::hostError(0, c.err);
    // The kind decides which fields mean anything, so a mismatch ends the whole test here and the
    // later rows do not run.
    ASSERT_EQ(a.kind, c.kind);
    if (c.kind == Access::kCritical) {
      EXPECT_EQ(a.critical.errorCode, c.code);
      EXPECT_EQ(a.critical.drive, 0);
      EXPECT_EQ(a.critical.driveAndFlags & 0x80, 0) << "a disk error";
    }
    EXPECT_EQ(a.extended.code, c.extended);
    EXPECT_EQ(a.extended.errorClass, c.errorClass);
    EXPECT_EQ(a.extended.locus, c.locus);
  }
}

TEST(DosErrors, DeviceErrorsHaveTheSerialDeviceLocus) {
  dos::CriticalError e;
  e.errorCode = 9;
  e.deviceAttributes = 0x8000;
  dos::ExtendedError x = dos::errors::criticalExtended(e);
  EXPECT_EQ(x.code, 19 + 9);
  EXPECT_EQ(x.locus, 4);
  // 0x7F is clamped to 12, hence 19 + 12 = 31. Bit 15 is still set, but the code does not depend
  // on it.
  e.errorCode = 0x7F;  // beyond the table: a general failure
  EXPECT_EQ(dos::errors::criticalExtended(e).code, 31);
}

}  // namespace
