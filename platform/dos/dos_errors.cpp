// DOS errors of the file services and host error numbers as DOS errors
// (see dos_errors.h).
#include "platform/dos/dos_errors.h"

#include <errno.h>

namespace dos::errors {

namespace {

// Class and action of each critical-error code's extended error.
struct CriticalKind {
  uint8_t errorClass;
  uint8_t action;
};
// Indexed directly by the critical-error code, so the rows must stay in code order and reach
// exactly to kDosGeneralFailure (12), the highest index criticalExtended lets through.
const CriticalKind kCriticalKinds[13] = {
    {kClassMedia, kActionUserRetry},      // 0 write-protected
    {kClassHardware, kActionAbort},       // 1 unknown unit
    {kClassTemporary, kActionUserRetry},  // 2 not ready
    {kClassHardware, kActionAbort},       // 3 unknown command
    {kClassMedia, kActionRetry},          // 4 data error (CRC)
    {kClassHardware, kActionAbort},       // 5 bad request length
    {kClassMedia, kActionRetry},          // 6 seek error
    {kClassMedia, kActionUserRetry},      // 7 unknown media
    {kClassMedia, kActionRetry},          // 8 sector not found
    {kClassTemporary, kActionUserRetry},  // 9 out of paper
    {kClassMedia, kActionRetry},          // 10 write fault
    {kClassMedia, kActionRetry},          // 11 read fault
    {kClassUnknown, kActionAbort},        // 12 general failure
};

ExtendedError extendedOf(uint16_t code, uint8_t errorClass, uint8_t action, uint8_t locus) {
  ExtendedError e;
  e.code = code;
  e.errorClass = errorClass;
  e.action = action;
  e.locus = locus;
  return e;
}

// Consulted only for numbers that hostError's switch does not handle; a match changes the locus
// alone, and the error stays a general failure.
bool isNetworkError(int err) {
  switch (err) {
    case ESTALE:
    case ETIMEDOUT:
    case ENOLINK:
    case ECOMM:
    case EREMOTEIO:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ECONNRESET:
    case ECONNABORTED:
    case ECONNREFUSED:
      return true;
    default:
      return false;
  }
}

bool isKeyError(int err) {
  return err == ENOKEY || err == EKEYEXPIRED || err == EKEYREVOKED || err == EKEYREJECTED;
}

}  // namespace

// Only `extended` is filled in; `critical` keeps its defaults, as no vector is called for this
// kind. A code without a case of its own gets the class and action of access denied.
Access failed(uint16_t code) {
  Access a;
  a.kind = Access::kFailed;
  switch (code) {
    case kFileNotFound:
    case kPathNotFound:
      a.extended = extendedOf(code, kClassNotFound, kActionReenter, kLocusDisk);
      break;
    case kTooManyOpen:
      a.extended = extendedOf(code, kClassOutOfResource, kActionAbort, kLocusUnknown);
      break;
    default:
      a.extended = extendedOf(code, kClassAuthorization, kActionReenter, kLocusDisk);
      break;
  }
  return a;
}

ExtendedError criticalExtended(const CriticalError& error) {
  // Only the low byte holds the code, and anything above 12 is clamped before it indexes the
  // table: 0x7F becomes 12 and so extended error 31.
  uint16_t code = error.errorCode & 0xFF;
  if (code > platform::kDosGeneralFailure) code = platform::kDosGeneralFailure;
  bool device = (error.deviceAttributes & 0x8000) != 0;
  return extendedOf(static_cast<uint16_t>(kFirstCritical + code), kCriticalKinds[code].errorClass,
                    kCriticalKinds[code].action, device ? kLocusDevice : kLocusDisk);
}

// deviceAttributes stays 0, so the locus comes out as disk. The error code has to be set before
// criticalExtended runs, since it derives everything from it: code 11 gives 19 + 11 = 30, class
// media, action retry.
Access critical(uint8_t drive, uint16_t code) {
  Access a;
  a.kind = Access::kCritical;
  a.critical.driveAndFlags = kAhReadData;
  a.critical.drive = drive;
  a.critical.errorCode = code;
  a.extended = criticalExtended(a.critical);
  return a;
}

// Numbers without a case, 0 included, end as a general failure, so call this only after an access
// has failed.
Access hostError(uint8_t drive, int err) {
  switch (err) {
    case ENOENT:
      return failed(kFileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return failed(kPathNotFound);
    case EACCES:
    case EPERM:
    case EISDIR:
      return failed(kAccessDenied);
    case EMFILE:
    case ENFILE:
      return failed(kTooManyOpen);
    case EROFS:
      return critical(drive, platform::kDosWriteProtect);
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return critical(drive, platform::kDosNotReady);
    case EIO:
      return critical(drive, platform::kDosReadFault);
    default:
      break;
  }
  // The refinements below touch only the extended error, while critical.errorCode stays 12. A
  // vector that wants to tell a refused key or a lost network from other general failures has to
  // ask extendedError().
  Access a = critical(drive, platform::kDosGeneralFailure);
  if (isKeyError(err)) a.extended.errorClass = kClassAuthorization;
  if (isNetworkError(err)) a.extended.locus = kLocusNetwork;
  return a;
}

}  // namespace dos::errors
