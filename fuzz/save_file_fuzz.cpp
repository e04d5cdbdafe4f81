// Fuzz target: saved games, files a player loads from anywhere (another
// machine, the browser's upload). Whatever the bytes, reading them never
// fails but by saying so, and a file read as good writes back as the
// same state, the same way every time; files with a right check sum too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "player/saved_games.h"

namespace {

void roundTrip(std::string_view bytes) {
  player::SaveFile save = player::readSaveFileText(bytes);
  if (save.state != player::SaveFileState::kGood) return;
  std::string again = player::saveFileText(save.snapshot, save.gameName, save.digest);
  player::SaveFile back = player::readSaveFileText(again);
  fuzz::require(back.state == player::SaveFileState::kGood, "written back, read as good");
  fuzz::require(back.snapshot == save.snapshot && back.gameName == save.gameName &&
                    back.digest == save.digest,
                "written back, read the same");
  fuzz::require(player::saveFileText(back.snapshot, back.gameName, back.digest) == again,
                "written twice, the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  roundTrip(bytes);
  // The same bytes as the lines of a file whose check sum is right, as a
  // file made on purpose would be: what the sum does not stop; in each
  // version that is read.
  for (const char* format : {"vorn22 partida 1\n", "vorn22 partida 2\n"}) {
    std::string lines = format + std::string(bytes);
    roundTrip(lines + "suma " + player::saveCheckSum(lines) + "\n");
  }
  return 0;
}
