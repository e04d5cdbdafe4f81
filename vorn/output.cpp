/*
 * Lines go through the platform console, while error text and raw bytes go straight to descriptors
 * 2 and 1. The direct writes flush the console first, so lines printed earlier come out ahead of
 * them. While a test captures, both kinds land in its strings instead.
 */
#include "vorn/output.h"

#include <string>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/host_file.h"

namespace vorn {

namespace {

std::string* gErrors = nullptr;
std::string* gOutput = nullptr;

void writeErrorText(std::string text) {
  if (gErrors != nullptr) {
    gErrors->append(text);
    return;
  }
  platform::consoleFlush();
  // A failed write to standard error is dropped: the code is not read and callers get no result.
  int error = 0;
  platform::writeHostBytes(2, text, &error);
}

void writeError(std::string_view cp850) { writeErrorText(platform::toHostText(cp850) + "\n"); }

}  // namespace

void printErrorText(std::string_view cp850) { writeErrorText(platform::toHostText(cp850)); }

bool errorsGoToTerminal() { return gErrors == nullptr && platform::host::isTerminal(2); }

void printLine(std::string_view cp850) { platform::putLine(cp850); }

void printError(std::string_view cp850) { writeError("vorn: " + std::string(cp850)); }

void printErrorLine(std::string_view cp850) { writeError(cp850); }

bool writeOutputBytes(std::string_view bytes) {
  if (gOutput != nullptr) {
    gOutput->append(bytes);
    return true;
  }
  platform::consoleFlush();
  int error = 0;
  return platform::writeHostBytes(1, bytes, &error);
}

void finishOutput() { platform::consoleFlush(); }

// The strings are borrowed, so they must outlive the capture.
void captureOutputForTest(std::string* output, std::string* errors) {
  gOutput = output;
  gErrors = errors;
  platform::captureConsoleForTest(output);
}

}  // namespace vorn
