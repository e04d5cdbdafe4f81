// Test fixture for the command interpreter: a temporary tree with a home
// folder (drive C) and a working folder either below it or outside it, the
// console captured, and a snapshot of every file and folder in the tree.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/run_program.h"

namespace platform::shell::testing {

// Where the working folder lies.
enum class Where { kBelowHome, kOutsideHome };

// A file ("W/x" in the working folder, "H/x" in the home folder) and its
// contents; a leading "[x]" marks a file the user may run, "<dir>" a folder.
struct Entry {
  std::string path;
  std::string contents;
};

class ShellFixture : public ::testing::Test {
 protected:
  void TearDown() override;

  // Makes the tree, sets HOME, enters the working folder, captures the
  // console. Extra entries are made after the standard files.
  void prepare(Where where, const std::vector<Entry>& extra);

  // The host path of "W/..." or "H/...".
  std::string hostPath(const std::string& path) const;

  // Every file and folder below the tree's root, keyed by "W/..." or
  // "H/..." (the working folder below home appears under W only).
  std::map<std::string, std::string> snapshot() const;

  // The standard files of the working folder.
  static const std::vector<Entry>& standardFiles();

  void makeEntry(const Entry& entry);

  std::optional<testing_support::TempFolder> temp_;  // from prepare to TearDown
  std::string root_, home_, work_, oldDirectory_, oldHome_;
  bool hadHome_ = false;
  std::string console_;
};

}  // namespace platform::shell::testing
