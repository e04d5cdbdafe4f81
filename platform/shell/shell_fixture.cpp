/*
 * Builds a throwaway folder tree for one test case, points HOME and the current directory into it,
 * and reads the tree back as a map in the notation its entries were written in. prepare sets the
 * paths that hostPath, makeEntry and snapshot work from, so it runs before them. TearDown lets go
 * of the console and leaves the tree before the tree is deleted.
 */
#include "platform/shell/shell_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/console.h"
#include "platform/testing/run_program.h"

namespace platform::shell::testing {

namespace fs = std::filesystem;

const std::vector<Entry>& ShellFixture::standardFiles() {
  static const std::vector<Entry> files = {
      {"W/bosque", "juego\n"},      {"W/bosque.tlt", "TITULO\r\n"}, {"W/BOSQUE1.PCX", "pcx uno"},
      {"W/bosque2.pcx", "pcx dos"}, {"W/otro.txt", "otro"},         {"W/vorn20", "[x]programa"},
  };
  return files;
}

std::string ShellFixture::hostPath(const std::string& path) const {
  // rfind from position 0 matches a prefix only; "W/bosque" becomes work_ + "/bosque".
  if (path.rfind("W/", 0) == 0) return work_ + "/" + path.substr(2);
  if (path.rfind("H/", 0) == 0) return home_ + "/" + path.substr(2);
  ADD_FAILURE() << "path outside the tree: " << path;
  return root_ + "/" + path;
}

void ShellFixture::makeEntry(const Entry& entry) {
  std::string path = hostPath(entry.path);
  if (entry.contents == "<dir>") {
    fs::create_directories(path);
    return;
  }
  // Parents come first, so "W/a/b" needs no "<dir>" entry for "W/a".
  fs::create_directories(fs::path(path).parent_path());
  bool runnable = entry.contents.rfind("[x]", 0) == 0;
  testing_support::writeFile(path, runnable ? entry.contents.substr(3) : entry.contents);
  ::chmod(path.c_str(), runnable ? 0755 : 0644);
}

void ShellFixture::prepare(Where where, const std::vector<Entry>& extra) {
  temp_.emplace();  // each case a folder of its own
  root_ = temp_->path;
  home_ = root_ + "/home";
  work_ = where == Where::kBelowHome ? home_ + "/trabajo" : root_ + "/fuera";
  fs::create_directories(home_);
  fs::create_directories(work_);
  for (const Entry& entry : standardFiles()) makeEntry(entry);
  for (const Entry& entry : extra) makeEntry(entry);
  // The old value is copied before setenv, which may invalidate the pointer getenv gave.
  if (const char* home = std::getenv("HOME")) {
    hadHome_ = true;
    oldHome_ = home;
  }
  ::setenv("HOME", home_.c_str(), 1);
  oldDirectory_ = fs::current_path().string();
  fs::current_path(work_);
  ::umask(022);
  console_.clear();
  platform::captureConsoleForTest(&console_);
}

void ShellFixture::TearDown() {
  platform::captureConsoleForTest(nullptr);
  // Empty when prepare did not get as far as changing directory.
  if (!oldDirectory_.empty()) fs::current_path(oldDirectory_);
  if (hadHome_) ::setenv("HOME", oldHome_.c_str(), 1);
  temp_.reset();
}

std::map<std::string, std::string> ShellFixture::snapshot() const {
  std::map<std::string, std::string> entries;
  for (const auto& item : fs::recursive_directory_iterator(root_)) {
    std::string path = item.path().string();
    std::string key;
    // The working folder is tested before home because it may lie inside it: home/trabajo/bosque
    // matches both prefixes and has to become "W/bosque".
    if (path.rfind(work_ + "/", 0) == 0 || path == work_)
      key = path == work_ ? "" : "W/" + path.substr(work_.size() + 1);
    else if (path.rfind(home_ + "/", 0) == 0)
      key = "H/" + path.substr(home_.size() + 1);
    else
      key = "?/" + path.substr(root_.size() + 1);
    // The folders prepare makes for every case are left out.
    if (key.empty() || key == "H/trabajo" || key == "?/fuera" || key == "?/home") continue;
    if (item.is_directory()) {
      entries[key] = "<dir>";
    } else {
      bool runnable = ::access(path.c_str(), X_OK) == 0;
      entries[key] = (runnable ? "[x]" : "") + testing_support::readFile(path);
    }
  }
  return entries;
}

}  // namespace platform::shell::testing
