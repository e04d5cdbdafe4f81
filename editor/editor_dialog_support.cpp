/*
 * Plays a scripted dialogue against the real editor program and compares all it writes. Small
 * builders make steps that pair what is typed with what should come back. runTranscript sends the
 * typed parts as one input, and playTranscript checks the output from first byte to last, adding
 * the start-up screen itself. The editor runs from a copy in a temporary folder that also holds a
 * small vistal script.
 */
#include "editor/editor_dialog_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace editor_test {

// The editor is expected to echo its input: cmd("dl") sends "dl" and a newline, and expects "? dl"
// and a newline back.
Step ask(std::string_view prompt, std::string_view typed) {
  std::string echoed = std::string(prompt) + std::string(typed) + "\n";
  return {std::string(typed) + "\n", echoed, "", false};
}

Step cmd(std::string_view typed) { return ask("? ", typed); }

Step endCommand() {
  Step step = cmd("end");
  step.endsProgram = true;
  return step;
}

Step show(std::string_view line) { return {"", std::string(line) + "\n", ""}; }

// Adds no newline, unlike show, so it suits output that stops within a line, such as a last
// prompt.
Step showText(std::string_view text) { return {"", std::string(text), ""}; }

// Sends a single byte with no newline after it and expects no echo.
Step key(char c) { return {std::string(1, c), "", ""}; }

Step banner() {
  return {"",
          "VORN 2.0  Kit para escribir y jugar aventuras de texto\n"
          "Introductor de datos (I.D.) versión 2.0  (c) 1993 el equipo VORN\n"
          "Ok.\n",
          ""};
}

// For a line whose middle may vary: the opening must match exactly, then some text must follow,
// then the ending closes the line.
Step showWithReason(std::string_view opening, std::string_view ending) {
  return {"", std::string(opening), std::string(ending) + "\n", false};
}

std::string associationLine(const std::string& number) {
  return "El dibujo ha sido asociado a la localidad:" + std::string(14, ' ') + " " + number + " ";
}

std::string viewerLine(std::string_view picture) { return "[vistal " + std::string(picture) + "]"; }

// Built on the first call and shared by later runs. The holder is declared before the folder name
// so that the directory exists while it is filled, and it stays until the program ends.
const std::string& editorFolder() {
  static const TempFolder holder;
  static const std::string folder = [] {
    const std::string& dir = holder.path;
    std::filesystem::copy_file(testing_support::kitProgram("vorn20"), dir + "/vorn20");
    // "$*" joins the arguments with blanks, so the script prints the one line that viewerLine
    // describes.
    testing_support::writeFile(dir + "/vistal", "#!/bin/sh\nprintf '[vistal %s]\\n' \"$*\"\n");
    chmod((dir + "/vistal").c_str(), 0755);
    chmod((dir + "/vorn20").c_str(), 0755);
    // Any user may run the editor from here.
    chmod(dir.c_str(), 0755);
    return dir;
  }();
  return folder;
}

testing_support::ProgramRun runTranscript(const Transcript& transcript, const std::string& workDir,
                                          RunAs runAs) {
  testing_support::ProgramSetup setup;
  setup.program = editorFolder() + "/vorn20";
  // Root passes file permission checks, so a test of refused access needs another user. The
  // editor's path must go into the arguments before setup.program is replaced by setpriv.
  if (runAs == RunAs::kOrdinaryUser && geteuid() == 0) {
    setup.args = {"--reuid=65534", "--regid=65534", "--clear-groups", setup.program};
    setup.program = "/usr/bin/setpriv";
  }
  // Lives until this function returns, so the folder outlasts the run that works in it.
  TempFolder scratch;
  setup.workDir = workDir.empty() ? scratch.path : workDir;
  for (const Step& step : transcript) setup.input += step.input;
  return testing_support::runProgram(setup);
}

namespace {

// Checks `actual` against the expected steps from the start; on the first
// difference describes it in `why`.
bool matches(const std::string& actual, const Transcript& steps, std::string& why) {
  std::size_t pos = 0;
  auto expectAt = [&](const std::string& text) {
    if (actual.compare(pos, text.size(), text) == 0) {
      pos += text.size();
      return true;
    }
    why = "at byte " + std::to_string(pos) + " expected\n[" + text +
          "]\nbut the output goes on\n[" + actual.substr(pos, text.size() + 40) + "]";
    return false;
  };
  for (const Step& step : steps) {
    if (!expectAt(step.output)) return false;
    if (step.anyReasonAfter.empty()) continue;
    std::size_t end = actual.find('\n', pos);
    // Without a newline, end is the output's size and the comparison below comes up one byte
    // short, so an ending built by showWithReason fails and pos never passes the end.
    if (end == std::string::npos) end = actual.size();
    std::size_t tail = step.anyReasonAfter.size();
    // The first test keeps the ending from reaching back before pos. With pos 100, the newline at
    // 109 and an ending of 2 bytes, bytes 108 and 109 are compared and 100 to 107 are the reason.
    if (end + 1 < pos + tail || actual.compare(end + 1 - tail, tail, step.anyReasonAfter) != 0) {
      why = "the line [" + actual.substr(pos, end - pos) + "] does not end in [" +
            step.anyReasonAfter + "]";
      return false;
    }
    // The ending fills the whole rest of the line, as when the newline above is at 101.
    if (end + 1 - tail == pos) {
      why = "no reason given in the line at byte " + std::to_string(pos);
      return false;
    }
    pos = end + 1;
  }
  // Output left over is a failure too, so a transcript must account for everything written.
  if (pos != actual.size()) {
    why = "unexpected output after the transcript:\n[" + actual.substr(pos) + "]";
    return false;
  }
  return true;
}

}  // namespace

bool playTranscript(const char* name, const Transcript& transcript, const std::string& workDir,
                    RunAs runAs) {
  testing_support::ProgramRun run = runTranscript(transcript, workDir, runAs);
  Transcript expected;
  expected.push_back(showText("\f"));
  expected.push_back(banner());
  expected.insert(expected.end(), transcript.begin(), transcript.end());
  bool ended = false;
  for (const Step& step : transcript) ended = ended || step.endsProgram;
  // When no step ends the program, the input runs out at the next prompt, which is printed with
  // nothing echoed after it.
  if (!ended) expected.push_back(showText("? "));
  std::string why;
  bool ok = matches(run.out, expected, why);
  EXPECT_TRUE(ok) << name << ": " << why;
  EXPECT_EQ(run.status, 0) << name;
  EXPECT_EQ(run.err, "") << name;
  return ok && run.status == 0 && run.err.empty();
}

// An empty description, normal or alternative stands for one not defined, and the editor's message
// for that is expected instead.
Transcript locationInfo(const std::string& count, const std::string& typed,
                        const std::string& heading, const std::string& description,
                        const std::string& normal, const std::string& alternative,
                        Transcript picture) {
  Transcript t = {
      cmd("info loc"),
      show("Existen  " + count + "  localidades."),
      ask(kLocationInfo, typed),
      show("LOCALIDAD  " + heading + " :"),
      show(""),
      show("Descripción:"),
      show(description.empty() ? "No se ha definido" : description),
      show(""),
      show("Salidas(Normal-Alternativa):"),
      show(normal.empty() ? "Las salidas normales no están definidas" : normal),
      show(alternative.empty() ? "Las salidas alternativas no fueron definidas" : alternative)};
  t.insert(t.end(), picture.begin(), picture.end());
  return t;
}

Transcript join(std::initializer_list<Transcript> parts) {
  Transcript all;
  for (const Transcript& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

int countLines(const std::string& bytes) {
  int lines = 0;
  // Counts only CR LF pairs, so "a\r\nb" gives 1. Writing i + 1 < size keeps empty input from
  // wrapping below zero.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') ++lines;
  return lines;
}

}  // namespace editor_test
