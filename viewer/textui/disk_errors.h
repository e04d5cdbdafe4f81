// DOS disk errors in the viewer: the handler installed on the critical-
// error vector, the text-mode prompt that asks whether to retry or cancel,
// and the test whether a file exists.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/dos_services.h"

namespace textui {

// A disk-error handler: driveAndFlags is AX as DOS gave it (AH flags, AL
// drive, 0 = A), errorCode its DI, deviceName the character device's name
// or empty for a disk. Answers 1 retry or 2 fail.
using DiskErrorHandler = int (*)(uint16_t driveAndFlags, uint16_t errorCode,
                                 const char* deviceName);
constexpr int kDiskRetry = 1;
constexpr int kDiskFail = 2;

// The disk-error state.
struct DiskErrorState {
  DiskErrorHandler handler = nullptr;
  dos::CriticalErrorVector keptVector = nullptr;  // found at the first installation
  bool installed = false;
  bool pending = false;         // a disk error was cancelled in this DOS call
  int lastError = 0;            // last DOS error; 256 + code after a cancelled disk error
  dos::ExtendedError extended;  // read at the moment of the error (DOS 3 or later)
  char deviceName[9] = {};
};
const DiskErrorState& diskErrorState();

// Installs `handler`; the first installation keeps the vector it finds and
// points the vector to diskErrorEntry.
void setDiskErrorHandler(DiskErrorHandler handler);
// Puts the kept vector back.
void restoreDiskErrorVector();

// What DOS enters on a disk error: answers ignore while a cancelled error
// is pending, otherwise asks the handler; retry unless it answers 2, then
// fail (ignore before DOS 3.20) with the pending flag set and lastError
// 256 + the code. The handler gets the code's low byte capped at 12; a
// general failure (12) whose extended class is 3 (authorization) reaches it
// as 14, one on a network (locus 3) as 13.
int diskErrorEntry(const dos::CriticalError& error);

// The text-mode prompt: title " Error ", the drive or device line, the
// error's line, buttons "Reintentar" and "Cancelar", vertically centred.
// 1 when "Reintentar" was chosen, else 2.
int diskErrorPrompt(uint16_t driveAndFlags, uint16_t errorCode, const char* deviceName);

// 1 a regular file, 0 none (a folder, a drive "x:" or root "x:\", "\"), -1
// when the search ended in a cancelled disk error.
int fileExists(std::string_view name);

// Back to no handler and nothing pending, for tests.
void resetDiskErrorsForTest();

}  // namespace textui
