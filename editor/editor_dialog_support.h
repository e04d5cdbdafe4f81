// Test support for dialogues with the built editor: a transcript is written
// once as steps (a prompt with what the author types, a line the editor
// prints, a key press) and gives both the standard input to feed and the
// standard output to expect, echo included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/run_program.h"

namespace editor_test {

// One step of a transcript. `input` goes to the editor's standard input;
// `output` is what the editor is expected to write for it. A step with
// `anyReasonAfter` set expects `output`, then any text without a line end,
// then `anyReasonAfter` and a line end (for lines that quote a reason the
// database gives).
struct Step {
  std::string input;
  std::string output;
  std::string anyReasonAfter;
  bool endsProgram = false;
};

// The author answers `prompt` with `typed` and Enter.
Step ask(std::string_view prompt, std::string_view typed);
// The author types `typed` at the "? " prompt.
Step cmd(std::string_view typed);
// The author types "end" at the "? " prompt: the editor ends there.
Step endCommand();
// The editor prints one line.
Step show(std::string_view line);
// The editor prints text without a line end.
Step showText(std::string_view text);
// The author presses one key that is not echoed.
Step key(char c);
// The banner block the editor prints at start-up and after a save or load.
Step banner();
// A line that begins with `opening`, quotes a reason and ends with `ending`.
Step showWithReason(std::string_view opening, std::string_view ending);

using Transcript = std::vector<Step>;

// The prompt of "info loc".
inline constexpr const char* kLocationInfo = "Escriba el número de la localidad a dar información:";

// "info loc" of one location: the count line, the number asked, the
// heading and the texts; `picture` is what follows the exits.
Transcript locationInfo(const std::string& count, const std::string& typed,
                        const std::string& heading, const std::string& description,
                        const std::string& normal, const std::string& alternative,
                        Transcript picture = {show("No hay gráfico.")});

// The test support's temporary folder (removed with all it holds when the
// test is done with it).
using testing_support::TempFolder;

// The line "pic loc" prints for location `number`: the text, blanks to the
// next 14-column zone, the number in running form.
std::string associationLine(const std::string& number);

// The stand-in picture viewer's line for one picture name.
std::string viewerLine(std::string_view picture);

// A folder holding a copy of the editor and a stand-in `vistal` beside it
// (the command interpreter looks in the program's own folder first); the
// stand-in prints viewerLine(its argument). Made once per test program.
const std::string& editorFolder();

// Who runs the editor: the test's own user, or an ordinary user (nobody,
// through setpriv, when the tests run as root), for the faults that only an
// ordinary user meets (a read-only folder).
enum class RunAs { kTestUser, kOrdinaryUser };

// Runs the editor in `workDir` (a new folder when empty) on the input of
// `transcript`, after the start-up the transcript leaves out: the clear
// screen and the banner block are expected first.
testing_support::ProgramRun runTranscript(const Transcript& transcript,
                                          const std::string& workDir = "",
                                          RunAs runAs = RunAs::kTestUser);

// Runs `transcript` and checks the output against it, the exit status 0 and
// an empty standard error. Unless the transcript has the author type "end",
// the input ends at the next "? " prompt, which is expected last. Returns false (with a
// failure recorded under `name`) when anything differs.
bool playTranscript(const char* name, const Transcript& transcript, const std::string& workDir = "",
                    RunAs runAs = RunAs::kTestUser);

// Concatenates step lists.
Transcript join(std::initializer_list<Transcript> parts);

// Number of CR LF line ends in `bytes`.
int countLines(const std::string& bytes);

}  // namespace editor_test
