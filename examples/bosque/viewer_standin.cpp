// A stand-in for the picture viewer in the example's tests. The editor and
// the player start it as "vistal NAME" from their own folder; it writes one
// line naming the picture and telling whether that file is in the working
// folder ("[vistal claro.pcx: imagen]" or "[vistal claro.pcx: no existe]"),
// then takes exactly one key from standard input, as the viewer does
// before it gives the screen back. Its output is plain ASCII apart from the
// name, so the tests read it without a character set.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  std::string name = argc > 1 ? argv[1] : "";
  struct stat info;
  bool present = !name.empty() && stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  std::printf("[vistal %s: %s]\n", name.c_str(), present ? "imagen" : "no existe");
  std::fflush(stdout);
  // One byte, never more: the rest of standard input belongs to the parent.
  char key;
  return read(0, &key, 1) == 1 ? 0 : 1;
}
