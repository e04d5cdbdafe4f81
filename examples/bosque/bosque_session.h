// Test support for the example adventure: a private copy of the kit's
// editor and player with the stand-in viewer beside them (so that the
// programs start the stand-in, which names each picture and takes one
// key), runs of that player on the distribution disk, and checks on what
// the screen showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/run_program.h"

namespace bosque_testing {

// The key a picture takes: the stand-in viewer waits for one key.
inline const std::string kPictureKey = "v";
// A key for the player's own waits (after the banner, message 39 or 40, or
// a "lobj" message).
inline const std::string kKey = "k";

// The distribution folder the build put the example in.
std::string distFolder();

// A temporary folder holding copies of vorn20 and vorn22 and, as "vistal",
// the stand-in viewer; removed with the object.
class KitCopy {
 public:
  KitCopy();
  KitCopy(const KitCopy&) = delete;
  KitCopy& operator=(const KitCopy&) = delete;

  // Path of the copy of a kit program ("vorn22").
  std::string program(const std::string& name) const;
  const std::string& folder() const { return folder_; }

 private:
  testing_support::TempFolder temp_;
  std::string folder_;
};

// The keys of a start-up: a key for the banner, the game's name, and the
// key for the picture of the clearing, where play begins.
std::string startKeys();

// Runs the copy of `program` in `workDir` with the C locale (so the screen
// arrives as UTF-8) and `keys` as its keyboard.
testing_support::ProgramRun runKit(const KitCopy& kit, const std::string& program,
                                   const std::string& workDir, const std::string& keys);

// Plays bosque from the distribution disk with the copy of vorn22.
testing_support::ProgramRun playBosque(const KitCopy& kit, const std::string& keys);

// Plays a copy of bosque (game, title, pictures) put in the kit's folder,
// so that the games it saves stay there.
testing_support::ProgramRun playBosqueCopy(const KitCopy& kit, const std::string& keys);

// The screen as lines: the output split at line ends and at clear screens
// (form feeds); a clear screen itself is no line.
std::vector<std::string> screenLines(const std::string& out);

// Success when every line of `expected` is a whole line of the screen,
// each after the one before it; otherwise names the first that is missing
// and the last one found.
testing::AssertionResult showsInOrder(const std::string& out,
                                      const std::vector<std::string>& expected);

// The screen line that follows the last line equal to `line`; "(none)"
// when `line` is not on the screen or is its last line.
std::string lineAfter(const std::string& out, const std::string& line);

}  // namespace bosque_testing
