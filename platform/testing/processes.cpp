/*
 * Reads process state out of the text files under /proc, opening them afresh at each look. Single
 * looks give a state letter, a parent or the signal masks; the two waits repeat such looks until
 * the state fits or the deadline passes. Between looks they run the caller's callback, so a caller
 * can keep draining output meanwhile.
 */
#include "platform/testing/processes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace testing_support {

namespace {

// State and parent from /proc/PID/stat (the name may hold blanks and
// parentheses: the fields start after the last ')').
bool readStat(pid_t pid, char* state, int* parent) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  return std::sscanf(line.c_str() + close + 1, " %c %d", state, parent) == 2;
}

// The mask of a "Name:\thex" line of /proc/PID/status.
unsigned long long statusMask(const std::string& status, const char* name) {
  std::size_t at = status.find(std::string("\n") + name + ":");
  if (at == std::string::npos) return 0;
  // The 2 skips the newline and the colon around the name; stoull passes over the tab and stops at
  // the line's end.
  return std::stoull(status.substr(at + std::strlen(name) + 2), nullptr, 16);
}

void restAMoment(const BetweenLooks& between) {
  // Calling an empty std::function would throw, so the default argument leads to the sleep.
  if (between)
    between();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    // A process can end after it was listed; readStat then fails and it is left out.
    if (readStat(static_cast<pid_t>(std::stoi(name)), &state, &ppid) && ppid == parent)
      children.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return children;
}

char processState(pid_t pid) {
  char state = 0;
  int parent = 0;
  return readStat(pid, &state, &parent) ? state : 0;
}

bool signalWaiting(pid_t pid, int sig) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string status((std::istreambuf_iterator<char>(in)), {});
  // Signals count from 1 but bits from 0: SIGTERM, 15, is bit 14, mask 0x4000.
  unsigned long long bit = 1ull << (sig - 1);
  return ((statusMask(status, "SigPnd") | statusMask(status, "ShdPnd") |
           statusMask(status, "SigBlk")) &
          bit) != 0;
}

bool waitUntilStopped(pid_t pid, std::chrono::steady_clock::time_point deadline,
                      const BetweenLooks& between) {
  for (;;) {
    char state = processState(pid);
    // An ended process can no longer stop, so Z and 0 finish the wait too.
    if (state == 'T' || state == 't' || state == 'Z' || state == 0) return true;
    // Checked after the look, so even a deadline already past allows one.
    if (std::chrono::steady_clock::now() > deadline) return false;
    restAMoment(between);
  }
}

bool waitUntilHandled(pid_t pid, int sig, std::chrono::steady_clock::time_point deadline,
                      const BetweenLooks& between) {
  for (;;) {
    char state = processState(pid);
    if (state == 0 || state == 'Z') return true;
    if (!signalWaiting(pid, sig) && (state == 'T' || state == 'S')) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    restAMoment(between);
  }
}

}  // namespace testing_support
