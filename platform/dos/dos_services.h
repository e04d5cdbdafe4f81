// The DOS file services the picture viewer uses, with the PC's
// critical-error (disk-error) handling.
//
// A host I/O failure while a file is found, opened or read becomes a DOS
// critical error (read-only file system 0, no medium or device gone 2, read
// failure 11, and so on) and goes to the installed critical-error vector,
// which answers retry, ignore or fail, as INT 24h did. A test seam injects
// such failures. Both the display layer and the text-screen services read
// files only through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// What DOS hands the critical-error vector.
struct CriticalError {
  uint8_t driveAndFlags = 0;      // AH: bit 7 clear = disk error; low bits flags
  uint8_t drive = 0;              // AL: 0 = A, 1 = B, 2 = C ...
  uint16_t errorCode = 0;         // DI: low byte is the error code 0..12
  uint16_t deviceAttributes = 0;  // device header attribute word; bit 15 = character device
  char deviceName[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};  // blank padded
};

// Answers of the vector, as INT 24h's AL.
constexpr int kIgnore = 0;
constexpr int kRetry = 1;
constexpr int kAbort = 2;
constexpr int kFail = 3;

using CriticalErrorVector = int (*)(const CriticalError&);

// The installed vector (nullptr: the default, which fails the call).
CriticalErrorVector criticalErrorVector();
void setCriticalErrorVector(CriticalErrorVector vector);

// DOS's extended error information (INT 21h function 59h) for the last
// failed call.
struct ExtendedError {
  uint16_t code = 0;
  uint8_t errorClass = 0;
  uint8_t action = 0;
  uint8_t locus = 0;
};
ExtendedError extendedError();

// DOS version as major * 256 + minor (the host answers as DOS 6.22).
int dosVersion();

// Reads the whole file named by the DOS name through the file system in use
// (platform/file_system.h), with the PC's disk-error handling. False when
// it fails (not found, a folder, larger than `limit` bytes, or a critical
// error that was failed); extendedError() tells why. Retries as long as the
// vector answers retry.
bool readFileWithDiskErrors(std::string_view dosName, std::string& bytes, std::size_t limit);

// DOS find-first for one name. `attributes` as DOS: 02h hidden, 04h system,
// 10h directory. Found: true and `foundAttributes` set (10h for a folder,
// 02h for a hidden file — a host name starting with '.'). Wildcards in the
// last part are matched by the command interpreter's 8.3 rules
// (platform/shell/dos_wildcard.h); the first matching entry in byte order
// is the one found.
bool findFirst(std::string_view dosName, uint8_t attributes, uint8_t* foundAttributes);

// Test seam: the next `count` host accesses fail with the critical error
// `error` (for a disk, or a character device when deviceName is given).
// The extended error information the vector sees during those errors is the
// one DOS gives for that critical error; the second form sets it (class 3
// authorization or locus 3 network, for example).
void injectCriticalErrorForTest(const CriticalError& error, int count);
void injectCriticalErrorForTest(const CriticalError& error, int count,
                                const ExtendedError& extended);
void clearInjectedErrorsForTest();

// DOS idle interrupt (INT 28h), called by loops that poll the keyboard:
// gives the host a short rest (returns early when input arrives) so that
// polling does not keep a processor busy.
void idle();

// DOS function 0Ch with direct console input: throws away the key presses
// already waiting. Only a terminal's type-ahead is thrown away; input from
// a pipe or a file is a script meant for the prompts that follow and is
// kept.
void flushKeyboard();

}  // namespace dos
