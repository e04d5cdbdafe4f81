// Support for the end-to-end hardening tests: running a kit program with
// its resource use measured, snapshots of a folder's files, and the game
// files the tests feed to the programs.
#pragma once

#include <sys/resource.h>

#include <map>
#include <string>
#include <vector>

#include "platform/testing/time_limit.h"

namespace hardening {

using testing_support::kSanitized;

// --- Files --------------------------------------------------------------

// Every regular file under `folder` (recursively), by path relative to it,
// with a hash of its bytes and its size, so that a test can show that a run
// changed no file, created none and removed none.
std::map<std::string, std::string> snapshotFolder(const std::string& folder);

// FNV-1a hash of `bytes`, as 16 hex digits.
std::string hashBytes(const std::string& bytes);

// A 2.0 game file with `locations` locations (each description "Sala N.",
// normal exits leading east to the next and west back, the last one's south
// exit 99 when `lastIsFatal`), `objects` objects at location 1, the
// messages given (message[39] and [40] as named) and one author command
// "mirar" showing message 1. `finished` as given.
struct GameSpec {
  int locations = 2;
  int objects = 1;
  int finished = 1;
  bool lastIsFatal = false;
  std::string firstDescription;    // empty: "Sala 1."
  std::string firstPicture = "$";  // location 1's picture field
  std::string objectName = "llave";
  std::string message1 = "Nada especial.";
  std::string message39 = "Has muerto.";
  std::string message40 = "Fin del juego.";
};
std::string gameFile(const GameSpec& spec);

// The same world in the 1.x form the converter reads (three texts per
// location, every text a text item).
std::string oldGameFile(const GameSpec& spec);

// A 320 x 200 PCX picture in 256 colours (display type 8), one colour per
// row.
std::string pcxPicture();

// --- Programs -----------------------------------------------------------

// How a run ended and what it cost.
struct MeasuredRun {
  int status = -1;  // exit status; 128 + signal when killed
  std::string out, err;
  long maxRssKb = 0;   // the child's peak resident memory
  double seconds = 0;  // wall time
};

struct MeasuredSetup {
  std::string program;
  std::vector<std::string> args;
  std::string inputPath;  // standard input read from this file ("" = /dev/null)
  std::string workDir;
  std::vector<std::string> env;  // NAME=VALUE overrides (HOME is workDir)
  rlim_t stackBytes = 0;         // 0: the inherited stack limit
  bool keepOutput = true;        // false: standard output goes to /dev/null
  int timeoutSeconds = 60;
};
MeasuredRun runMeasured(const MeasuredSetup& setup);

// --- Mounts -------------------------------------------------------------

// Mounts a tmpfs of `sizeKb` at `folder` (read-only when `readOnly`);
// false when this process may not mount (not root, no namespace rights).
bool mountTmpfs(const std::string& folder, int sizeKb, bool readOnly);
// Remounts `folder` read-only (after files were put there).
bool remountReadOnly(const std::string& folder);
void unmount(const std::string& folder);

}  // namespace hardening
