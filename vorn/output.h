// What vorn writes: lines of CP850 text shown in the user's character set
// on standard output, reasons on standard error as "vorn: TEXT", and raw
// bytes (a map, a source text) written as they are.
#pragma once

#include <string_view>

namespace vorn {

// One line of CP850 text on standard output.
void printLine(std::string_view cp850);

// "vorn: TEXT" on standard error.
void printError(std::string_view cp850);

// One line of CP850 text on standard error, without the program's name.
void printErrorLine(std::string_view cp850);

// CP850 text on standard error as it is (no line end added): a progress
// line that rewrites itself after a carriage return.
void printErrorText(std::string_view cp850);

// Whether standard error is a terminal (never while captured for tests).
bool errorsGoToTerminal();

// Bytes written to standard output unchanged. False when the write failed.
bool writeOutputBytes(std::string_view bytes);

// Flushes what printLine wrote. Output that cannot be written (a full
// disk, a closed pipe) ends vorn through the error stop, status 1.
void finishOutput();

// Captures what printLine and writeOutputBytes write (and printError into
// `errors`), for tests; nullptr ends the capture.
void captureOutputForTest(std::string* output, std::string* errors);

}  // namespace vorn
