// How the DOS file services report failures: DOS error codes with their
// extended error information (function 59h), and host error numbers turned
// into the ordinary errors or the critical errors (INT 24h) DOS gave for the
// same situations. Internal to platform/dos; tests use it.
#pragma once

#include <cstdint>

#include "platform/dos/dos_services.h"
#include "platform/dos_error_codes.h"

namespace dos::errors {

// DOS error codes these services give.
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kTooManyOpen = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kFirstCritical = 19;  // 19 + critical-error code 0..12
constexpr uint16_t kFailOnInt24 = 83;

// Error classes, suggested actions and loci of function 59h.
constexpr uint8_t kClassOutOfResource = 1;
constexpr uint8_t kClassTemporary = 2;
constexpr uint8_t kClassAuthorization = 3;
constexpr uint8_t kClassHardware = 5;
constexpr uint8_t kClassNotFound = 8;
constexpr uint8_t kClassMedia = 11;
constexpr uint8_t kClassUnknown = 13;
constexpr uint8_t kActionRetry = 1;
constexpr uint8_t kActionReenter = 3;
constexpr uint8_t kActionAbort = 4;
constexpr uint8_t kActionUserRetry = 7;
constexpr uint8_t kLocusUnknown = 1;
constexpr uint8_t kLocusDisk = 2;
constexpr uint8_t kLocusNetwork = 3;
constexpr uint8_t kLocusDevice = 4;

// AH as DOS gave it for these services: a read in the data area with fail,
// retry and ignore allowed; bit 7 is added for a character device.
constexpr uint8_t kAhReadData = 0x38 | (3 << 1);
constexpr uint8_t kAhCharacterDevice = 0x80;

// What one host access came to.
struct Access {
  enum Kind { kOk, kFailed, kCritical } kind = kOk;
  ExtendedError extended;  // kFailed: the error; kCritical: what 59h tells meanwhile
  CriticalError critical;  // kCritical only
};

// An ordinary failure with the class, action and locus DOS gave the code.
Access failed(uint16_t code);

// A critical error on a disk drive (0 = A).
Access critical(uint8_t drive, uint16_t code);

// The extended error DOS reports while a critical error is being handled:
// 19 + its code, its class and action, locus disk or serial device.
ExtendedError criticalExtended(const CriticalError& error);

// A host error number (errno) from an access on `drive`: not found, path
// not found, access denied and too many files are ordinary failures; a
// read-only file system is critical error 0, a missing medium or device 2,
// an I/O error 11 and anything else a general failure 12 (class 3 when the
// file system refused a key, locus 3 when a network went away).
Access hostError(uint8_t drive, int err);

}  // namespace dos::errors
