/*
 * Copies programs into a temporary folder, runs one with the typed keys as its input, and searches
 * the captured output line by line. Both play functions end in runKit and differ in the working
 * folder: the distribution folder itself, or the kit's own folder once the game files are in it.
 * The two checks share screenLines, so they compare whole lines, not parts of one.
 */
#include "examples/bosque/bosque_session.h"

#include <filesystem>
#include <system_error>

namespace bosque_testing {

namespace fs = std::filesystem;

std::string distFolder() { return VORN_DIST_DIR; }

// folder_ is set from temp_, so temp_ must stay declared before it. A failed copy throws out of
// the constructor.
KitCopy::KitCopy() : folder_(temp_.path) {
  // Copies keep their run bits; a program started from here finds the
  // viewer in its own folder before any on PATH.
  for (const char* name : {"vorn20", "vorn22"})
    fs::copy_file(testing_support::kitProgram(name), folder_ + "/" + name);
  fs::copy_file(BOSQUE_VIEWER_STANDIN, folder_ + "/vistal");
}

std::string KitCopy::program(const std::string& name) const { return folder_ + "/" + name; }

// Gives "kbosque\nv": only the name needs a line end, the other two are single keys.
std::string startKeys() { return kKey + "bosque\n" + kPictureKey; }

testing_support::ProgramRun runKit(const KitCopy& kit, const std::string& program,
                                   const std::string& workDir, const std::string& keys) {
  testing_support::ProgramSetup setup;
  setup.program = kit.program(program);
  setup.input = keys;
  setup.workDir = workDir;
  setup.env = {"LC_ALL=C", "TERM=dumb"};
  return testing_support::runProgram(setup);
}

testing_support::ProgramRun playBosque(const KitCopy& kit, const std::string& keys) {
  return runKit(kit, "vorn22", distFolder(), keys);
}

testing_support::ProgramRun playBosqueCopy(const KitCopy& kit, const std::string& keys) {
  for (const fs::directory_entry& entry : fs::directory_iterator(distFolder())) {
    std::string name = entry.path().filename().string();
    bool game = name == "bosque" || name == "bosque.tlt" || entry.path().extension() == ".pcx";
    // Skipping existing files lets a second run use the same kit; a plain copy would throw.
    if (game)
      fs::copy_file(entry.path(), kit.folder() + "/" + name, fs::copy_options::skip_existing);
  }
  return runKit(kit, "vorn22", kit.folder(), keys);
}

std::vector<std::string> screenLines(const std::string& out) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // characters since the last line end or clear
  for (char c : out) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
    } else if (c == '\f') {
      // Keeps unfinished text but adds no empty line after a line end: "a\n\fb" gives "a" and "b".
      if (open) lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

testing::AssertionResult showsInOrder(const std::string& out,
                                      const std::vector<std::string>& expected) {
  std::vector<std::string> lines = screenLines(out);
  std::size_t at = 0;
  std::string lastFound = "(the start)";
  for (const std::string& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size())
      return testing::AssertionFailure()
             << "missing line \"" << want << "\" after \"" << lastFound << "\"\nscreen:\n"
             << out;
    lastFound = want;
    // Moves past the match, so a line expected twice must appear twice.
    ++at;
  }
  return testing::AssertionSuccess();
}

std::string lineAfter(const std::string& out, const std::string& line) {
  std::vector<std::string> lines = screenLines(out);
  // Counts down without wrapping below zero, even for an empty screen.
  for (std::size_t i = lines.size(); i-- > 0;)
    if (lines[i] == line) return i + 1 < lines.size() ? lines[i + 1] : "(none)";
  return "(none)";
}

}  // namespace bosque_testing
