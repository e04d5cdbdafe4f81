// bench_files: writes the files bench/compare times into the current
// folder: the large world as the game file "juego" with its title file,
// the keys of a scripted game of N turns (default 100,000) as "partida",
// the world's bytes once more as "mundo" (loaded and saved by world_copy),
// the largest world the kit allows (kMaxLocations locations) as "mayor"
// and the three PCX pictures p800x600x256.pcx, p640x480x16.pcx and
// p320x200x4.pcx.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_world.h"
#include "bench/pcx_writer.h"
#include "database/game_file.h"
#include "platform/dos_files.h"

namespace {

bool write(const std::string& name, const std::string& bytes) {
  platform::FileStatus status = platform::saveFileAtomically(name, bytes);
  if (!status.ok)
    std::fprintf(stderr, "bench_files: %s: %s\n", name.c_str(), status.reason.c_str());
  return status.ok;
}

}  // namespace

int main(int argc, char** argv) {
  int turns = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (turns < 1) {
    std::fprintf(stderr, "usage: bench_files [turns]\n");
    return 2;
  }
  std::string world = db::worldFileText(bench::bigWorld());
  bool ok = write("juego", world) && write("mundo", world) &&
            write("mayor", db::worldFileText(bench::bigWorld(db::kMaxLocations))) &&
            write("juego.tlt", "La gran aventura de prueba\r\n") &&
            // A key for the banner, the game's name, then the turns.
            write("partida",
                  "k"
                  "juego\n" +
                      bench::gameScript(turns));
  struct {
    const char* name;
    int w, h, bits, planes;
  } pictures[] = {{"p800x600x256.pcx", 800, 600, 8, 1},
                  {"p640x480x16.pcx", 640, 480, 1, 4},
                  {"p320x200x4.pcx", 320, 200, 2, 1}};
  for (const auto& p : pictures)
    ok = ok && write(p.name, bench::pcxFile(bench::testPicture(p.w, p.h, p.bits, p.planes)));
  return ok ? 0 : 1;
}
