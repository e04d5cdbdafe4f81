/*
 * Builds the inputs for the hardening tests and measures the programs that consume them. The game
 * text and the picture are made wholly in memory and returned as strings, so a test decides where
 * to write them. A run is a forked child whose streams go to files or /dev/null; its cost is
 * collected when it ends, and the files are read back afterwards. The mount helpers pass straight
 * to the kernel.
 */
#include "hardening/hardening_support.h"

#include "platform/testing/pty_driver.h"
#include "platform/testing/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hardening {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// --- Files --------------------------------------------------------------

std::string hashBytes(const std::string& bytes) {
  unsigned long long h = 1469598103934665603ull;
  // Unsigned, so a byte above 0x7F is not sign-extended and mixes into the low eight bits only.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", h);
  return text;
}

std::map<std::string, std::string> snapshotFolder(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Directories are skipped, so an added or removed empty folder leaves the snapshot unchanged.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    files[fs::relative(entry.path(), folder).string()] =
        hashBytes(bytes) + " " + std::to_string(bytes.size());
  }
  return files;
}

namespace {

// The sign takes a column of its own and a blank follows the digits: 10 gives " 10 ", -3 gives "-3
// ".
std::string number(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " "; }

std::string twoDigits(int n) {
  char text[12];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string headerLine(int slots, int finished, int objects, int locations) {
  const int values[6] = {0, slots, finished, objects, locations, 5};
  std::string line;
  for (int i = 0; i < 6; ++i) {
    line += number(values[i]);
    // Each value but the last is padded to the next multiple of 14 columns: " 0 " is 3 long and
    // gets 11 blanks.
    if (i < 5) line.append(14 - line.size() % 14, ' ');
  }
  return line;
}

// Four two-digit fields, the first fixed at 00. East stops at 98 because 99 is the fatal exit and
// a field holds no third digit. With 4 locations and a fatal last one, location 2 gives "00030001"
// and location 4 "00009903".
std::string exitsOf(const GameSpec& spec, int l) {
  int east = l < spec.locations && l + 1 <= 98 ? l + 1 : 0;
  int west = l > 1 && l <= 99 ? l - 1 : 0;
  int south = spec.lastIsFatal && l == spec.locations ? 99 : 0;
  return "00" + twoDigits(east) + twoDigits(south) + twoDigits(west);
}

// Shared by both formats: everything but the location fields.
std::string gameText(const GameSpec& spec, bool withPicture) {
  const std::string end = "\r\n";
  std::string out = headerLine(2, spec.finished, spec.objects, spec.locations) + end;
  out += "mirar" + end;
  // Together with "mirar" this makes 51 lines, blank ones included; the reader finds fields by
  // position, so the count must hold.
  for (int s = 2; s <= 51; ++s) out += end;
  for (int m = 1; m <= 40; ++m) {
    if (m == 1) out += spec.message1;
    if (m == 39) out += spec.message39;
    if (m == 40) out += spec.message40;
    out += end;
  }
  for (int l = 1; l <= spec.locations; ++l) {
    if (l == 1 && !spec.firstDescription.empty())
      out += spec.firstDescription;
    else
      out += "Sala " + std::to_string(l) + ".";
    out += end + exitsOf(spec, l) + end + exitsOf(spec, l) + end;
    if (withPicture) out += (l == 1 ? spec.firstPicture : std::string("$")) + end;
  }
  for (int o = 1; o <= spec.objects; ++o) out += spec.objectName + end + " 1" + end;
  // Two blocks of 15 lines with four numbers each, matching the 2 slots announced in the header.
  // Only the very first line is filled in: 10 with argument 1.
  for (int s = 1; s <= 2; ++s)
    for (int line = 1; line <= 15; ++line) {
      bool show = s == 1 && line == 1;
      out += number(show ? 10 : 0) + end + number(show ? 1 : 0) + end + number(0) + end +
             number(0) + end;
    }
  return out;
}

}  // namespace

std::string gameFile(const GameSpec& spec) { return gameText(spec, true); }
std::string oldGameFile(const GameSpec& spec) { return gameText(spec, false); }

// A 320 x 200 picture in 256 colours (display type 8): header, one run
// per row, the palette block.
std::string pcxPicture() {
  std::string bytes(128, '\0');
  bytes[0] = 10;
  bytes[1] = 5;
  bytes[2] = 1;
  bytes[3] = 8;
  // Low byte first: 319 (0x13F) is stored as 3F 01.
  auto word = [&bytes](int at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
  };
  word(8, 319);
  word(10, 199);
  word(12, 320);
  word(14, 200);
  bytes[65] = 1;
  word(66, 320);
  for (int row = 0; row < 200; ++row)
    for (int left = 320; left > 0; left -= 63) {
      int run = left < 63 ? left : 63;
      bytes += static_cast<char>(0xC0 | run);
      bytes += static_cast<char>(row);
    }
  bytes += '\x0c';
  // Entry 0 is (0, 1, 2), entry 1 (3, 4, 5). The first component steps by 3 modulo 256, so no two
  // of the 256 entries are equal.
  for (int i = 0; i < 768; ++i) bytes += static_cast<char>(i % 256);
  return bytes;
}

// --- Programs -----------------------------------------------------------

MeasuredRun runMeasured(const MeasuredSetup& setup) {
  MeasuredRun run;
  testing_support::TempFolder scratchFolder;
  const std::string& scratch = scratchFolder.path;
  std::string outPath = scratch + "/out", errPath = scratch + "/err";
  std::vector<std::string> env = testing_support::childEnvironment(setup.workDir, setup.env);
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    // Opened before the chdir below, so a relative input path is resolved from the caller's
    // folder. Status 126 marks a setup step that failed before the program started.
    int in = open(setup.inputPath.empty() ? "/dev/null" : setup.inputPath.c_str(), O_RDONLY);
    int out = setup.keepOutput ? open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                               : open("/dev/null", O_WRONLY);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (!setup.workDir.empty() && chdir(setup.workDir.c_str()) != 0) _exit(126);
    if (setup.stackBytes != 0) {
      // Sets the soft and hard limits alike, just before the exec, so that the new program starts
      // with this stack.
      rlimit limit{setup.stackBytes, setup.stackBytes};
      if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(126);
    }
    testing_support::execProgram(setup.program, setup.args, env);
  }
  int wstatus = 0;
  rusage usage{};
  testing_support::waitForEnd(pid, testing_support::deadlineAfter(setup.timeoutSeconds), &wstatus,
                              &usage);
  // Taken before the output files are read, so that reading them does not count as run time.
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.status = testing_support::shellStatus(wstatus);
  run.maxRssKb = usage.ru_maxrss;
  run.out = testing_support::readFile(outPath);
  run.err = testing_support::readFile(errPath);
  return run;
}

// --- Mounts -------------------------------------------------------------

bool mountTmpfs(const std::string& folder, int sizeKb, bool readOnly) {
  std::string options = "size=" + std::to_string(sizeKb) + "k";
  unsigned long flags = readOnly ? MS_RDONLY : 0;
  return mount("tmpfs", folder.c_str(), "tmpfs", flags, options.c_str()) == 0;
}

bool remountReadOnly(const std::string& folder) {
  // A remount acts on the existing mount, so source and type are not needed.
  return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Detaches at once even while files there are open; the kernel finishes when the last use ends.
void unmount(const std::string& folder) { umount2(folder.c_str(), MNT_DETACH); }

}  // namespace hardening
