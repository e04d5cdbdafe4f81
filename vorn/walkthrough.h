// vorn test: plays walkthrough transcripts against a game with the player's
// own code and reports, for each, `ok` or the first difference; records a
// transcript (--grabar), refreshes one's expected text (--actualizar) and
// lists what a set of them never reached (--cobertura).
#pragma once

#include <string>
#include <vector>

#include "vorn/command_line.h"

namespace vorn {

// vorn test [--grabar | --actualizar | --cobertura] NAME FILE...
// Exit status: 0 when every transcript is ok (or was written), 1 when one
// differs or cannot be read or written, or the game cannot be played; 2
// for a command line that does not fit.
int runTest(const Args& args);

// The transcript --grabar writes from a file of the typed lines `orders`
// (CP850): the game `gameName` played from the start with those lines and
// every key wait answered, up to the prompt after the last one.
std::string recordedTranscript(std::string_view gameName, const std::vector<std::string>& orders);

// Writes `text` as the transcript `file`; false (said on standard error)
// when it cannot be written or is larger than vorn test reads.
bool writeTranscript(const std::string& file, const std::string& text);

}  // namespace vorn
