// A stand-in for a kit program, started by the interpreter's tests: it
// appends what it received to the file named by VORN_SHELL_CHILD_LOG (its
// own path, where its standard output goes, its argument list) and writes
// one line to standard output.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// "detente": a stop (SIGTSTP) is taken slowly, as a program that has a
// screen to give back takes it: it says "parando", waits for a typed line,
// says "devuelto" and stops; gone on, it ends after one more line.
static void stopWhenALineComes(int) {
  char line[64];
  ssize_t ignored = write(1, "parando\n", 8);
  ignored = read(0, line, sizeof line);
  ignored = write(1, "devuelto\n", 9);
  (void)ignored;
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
}

static std::string linkTarget(const char* link) {
  char buffer[4096];
  ssize_t length = readlink(link, buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string("?");
}

int main(int argc, char** argv) {
  if (const char* logName = std::getenv("VORN_SHELL_CHILD_LOG")) {
    if (FILE* log = std::fopen(logName, "a")) {
      std::fprintf(log, "exe=%s\n", linkTarget("/proc/self/exe").c_str());
      std::fprintf(log, "stdout=%s\n", linkTarget("/proc/self/fd/1").c_str());
      std::fprintf(log, "argc=%d\n", argc);
      for (int i = 0; i < argc; ++i) std::fprintf(log, "arg%d=[%s]\n", i, argv[i]);
      std::fclose(log);
    }
  }
  if (argc == 2 && std::string(argv[1]) == "detente") {
    // Before "hijo": a stop may come as soon as it is out.
    struct sigaction stop {};
    stop.sa_handler = stopWhenALineComes;
    sigaction(SIGTSTP, &stop, nullptr);
  }
  std::printf("hijo\n");
  std::fflush(stdout);
  // "interrumpe": the break key sent to the waiting parent alone; the
  // parent must live on (the break belongs to the child, which goes on).
  // "corta": this program ends by the break key, as Ctrl-C on a terminal
  // ends it; the parent then ends as by Ctrl-C too.
  if (argc == 2 && std::string(argv[1]) == "interrumpe") kill(getppid(), SIGINT);
  if (argc == 2 && std::string(argv[1]) == "corta") {
    raise(SIGINT);
    std::printf("sigue\n");
  }
  if (argc == 2 && std::string(argv[1]) == "detente") {
    char line[64];
    while (read(0, line, sizeof line) < 0) {
    }
  }
  return 3;
}
