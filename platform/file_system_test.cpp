// The file-system seam: the host's file system under hostile names and
// files (a climb above drive C, a file without end, another user's link in
// a sticky folder, a read-only file, a signal in the middle of a save), and
// the in-memory and fault-injecting twins that let the same faults be tried
// by any user.
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/memory_file_system.h"
#include "platform/testing/run_program.h"

namespace {

using testing_support::namesIn;
using testing_support::readFile;
using testing_support::writeFile;

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as an ordinary user (nobody when the
// tests run as root, the user itself otherwise) and gives its exit code.
template <typename Body>
int asOrdinaryUser(Body body) {
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(90);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class HostFileSystem : public ::testing::Test {
 protected:
  testing_support::TempHomeAndWork folders;
  const std::string& home = folders.home;
  const std::string& work = folders.work;
};

TEST_F(HostFileSystem, DotDotStaysAtTheRootOfDriveC) {
  const struct {
    const char* dosName;
    std::string path;  // below home
  } cases[] = {
      {"c:\\..\\..\\tmp\\x", "/tmp/x"}, {"c:..\\x", "/x"},         {"c:\\..", ""},
      {"c:a\\..\\..\\b", "/b"},         {"c:a\\b\\..\\c", "/a/c"},
  };
  for (const auto& c : cases) {
    platform::HostPath hp = platform::resolveDosName(c.dosName);
    ASSERT_TRUE(hp.ok) << c.dosName;
    EXPECT_EQ(hp.path, home + c.path) << c.dosName;
  }
  // Nothing above drive C is reached through it.
  writeFile(home + "/x", "en c");
  std::string bytes;
  ASSERT_TRUE(platform::readDosFile("c:\\..\\..\\..\\x", bytes, 100).ok);
  EXPECT_EQ(bytes, "en c");
}

TEST_F(HostFileSystem, ReadsStopAtTheirLimit) {
  // A file whose size says it is too large is refused before any read (a
  // sparse terabyte would otherwise take all memory).
  int fd = open((work + "/enorme").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, off_t(1) << 40), 0);
  close(fd);
  std::string bytes = "antes";
  platform::FileStatus big = platform::readDosFile("enorme", bytes, 1 << 20);
  EXPECT_FALSE(big.ok);
  EXPECT_EQ(big.reason, "fichero demasiado grande");
  EXPECT_EQ(bytes, "antes");

  // A file that reports no size and never ends is cut off at the limit.
  ASSERT_EQ(symlink("/proc/self/pagemap", (work + "/sin_fin").c_str()), 0);
  platform::FileStatus endless = platform::readDosFile("sin_fin", bytes, 1 << 20);
  EXPECT_FALSE(endless.ok);
  EXPECT_EQ(endless.reason, "fichero demasiado grande");
  EXPECT_EQ(bytes, "antes");

  // Exactly at the limit is fine.
  writeFile(work + "/justo", std::string(100, 'j'));
  EXPECT_TRUE(platform::readDosFile("justo", bytes, 100).ok);
  EXPECT_FALSE(platform::readDosFile("justo", bytes, 99).ok);
}

TEST_F(HostFileSystem, ASaveRefusesAReadOnlyFileAndKeepsPermissionBits) {
  ASSERT_EQ(chmod(work.c_str(), 0777), 0);
  writeFile(work + "/juego", "viejo");
  ASSERT_EQ(chmod((work + "/juego").c_str(), 0444), 0);
  int code = asOrdinaryUser([] {
    platform::FileStatus s = platform::saveFileAtomically("juego", "nuevo");
    if (s.ok) return 1;
    return s.reason == "acceso denegado" ? 0 : 2;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(readFile(work + "/juego"), "viejo");
  EXPECT_EQ(namesIn(work), std::vector<std::string>{"juego"});

  // A file that may be written keeps its bits when replaced.
  writeFile(work + "/otro", "viejo");
  ASSERT_EQ(chmod((work + "/otro").c_str(), 0640), 0);
  ASSERT_TRUE(platform::saveFileAtomically("otro", "nuevo").ok);
  struct stat st {};
  ASSERT_EQ(stat((work + "/otro").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(HostFileSystem, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "making a link owned by another user needs root";
  std::string shared = work + "/compartida";
  ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  writeFile(work + "/victima", "del usuario");
  ASSERT_EQ(symlink((work + "/victima").c_str(), (shared + "/juego").c_str()), 0);
  ASSERT_EQ(lchown((shared + "/juego").c_str(), kNobody, kNobody), 0);

  platform::FileStatus s = platform::saveFileAtomically("compartida\\juego", "trampa");
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.reason, "permiso denegado");
  EXPECT_EQ(readFile(work + "/victima"), "del usuario");
  EXPECT_EQ(namesIn(shared), std::vector<std::string>{"juego"});

  // The user's own link there is followed as before, and so is another
  // user's link in a folder that is not shared.
  ASSERT_EQ(symlink((work + "/victima").c_str(), (shared + "/propio").c_str()), 0);
  EXPECT_TRUE(platform::saveFileAtomically("compartida\\propio", "mio").ok);
  EXPECT_EQ(readFile(work + "/victima"), "mio");
  ASSERT_EQ(symlink((work + "/victima").c_str(), (work + "/ajeno").c_str()), 0);
  ASSERT_EQ(lchown((work + "/ajeno").c_str(), kNobody, kNobody), 0);
  EXPECT_TRUE(platform::saveFileAtomically("ajeno", "seguido").ok);
  EXPECT_EQ(readFile(work + "/victima"), "seguido");
}

TEST_F(HostFileSystem, NamesUpToTheHostsLimitCanBeSaved) {
  for (std::size_t length : {247u, 250u, 255u}) {
    std::string name(length, 'n');
    platform::FileStatus s = platform::saveFileAtomically(name, "x");
    EXPECT_TRUE(s.ok) << length << ": " << s.reason;
    EXPECT_EQ(readFile(work + "/" + name), "x") << length;
  }
  EXPECT_EQ(platform::saveFileAtomically(std::string(256, 'n'), "x").reason,
            "nombre demasiado largo");
}

TEST_F(HostFileSystem, SavingInAWorkingFolderThatWasRemovedSaysSo) {
  std::string gone = work + "/se_va";
  ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  platform::FileStatus s = platform::saveFileAtomically("juego", "x");
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.reason, "la carpeta ya no existe");
}

// A copy replaces its target exactly as a save does: through a link, not
// over a pipe, and naming a working folder that was removed.
std::string copySource;

TEST_F(HostFileSystem, ACopyReplacesItsTargetAsASaveDoes) {
  copySource = work + "/origen";
  writeFile(copySource, "copiado");
  const struct {
    const char* name;
    platform::FileStatus (*write)(std::string_view target);
  } kWriters[] = {
      {"save", [](std::string_view t) { return platform::saveFileAtomically(t, "copiado"); }},
      {"copy", [](std::string_view t) { return platform::copyDosFile(copySource, t); }},
  };
  for (const auto& w : kWriters) {
    SCOPED_TRACE(w.name);
    writeFile(work + "/real", "viejo");
    ASSERT_EQ(symlink("real", (work + "/enlace").c_str()), 0);
    EXPECT_TRUE(w.write("enlace").ok);
    struct stat st {};
    ASSERT_EQ(lstat((work + "/enlace").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(work + "/real"), "copiado");

    ASSERT_EQ(mkfifo((work + "/tubo").c_str(), 0644), 0);
    EXPECT_EQ(w.write("tubo").reason, "no es un fichero");
    ASSERT_EQ(lstat((work + "/tubo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    std::string gone = work + "/se_va";
    ASSERT_EQ(mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);
    platform::FileStatus s = w.write("juego");
    ASSERT_EQ(chdir(work.c_str()), 0);
    EXPECT_EQ(s.reason, "la carpeta ya no existe");
    EXPECT_FALSE(s.atSource);

    unlink((work + "/enlace").c_str());
    unlink((work + "/tubo").c_str());
    EXPECT_EQ(namesIn(work), (std::vector<std::string>{"origen", "real"}));
  }
}

// A signal that ends the program while a save runs (sent by hand, by a
// timer, by a CPU limit, or a pipe's reader gone): the program still ends
// by the signal, but only once the save has renamed (or removed) its
// temporary file. Only SIGKILL may leave one.
TEST_F(HostFileSystem, ASignalDuringASaveLeavesNoTemporaryFile) {
  const struct {
    const char* name;
    int signal;
  } kEndingSignals[] = {
      {"terminate", SIGTERM},   {"hang-up", SIGHUP},          {"interrupt", SIGINT},
      {"broken pipe", SIGPIPE}, {"alarm clock", SIGALRM},     {"user signal", SIGUSR1},
      {"CPU limit", SIGXCPU},   {"profiling timer", SIGPROF},
  };
  for (const auto& c : kEndingSignals) {
    SCOPED_TRACE(c.name);
    std::string folder = work + "/partidas-" + std::to_string(c.signal);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    pid_t child = fork();
    if (child == 0) {
      signal(c.signal, SIG_DFL);
      std::string big(32u << 20, 'w');
      for (;;) platform::saveFileAtomically(folder + "/juego", big);
    }
    // Wait until a save is under way (its temporary file exists), then end it.
    bool sent = false;
    for (int tries = 0; tries < 200000 && !sent; ++tries) {
      for (const std::string& name : namesIn(folder))
        if (name.rfind(".vorn-", 0) == 0) {
          kill(child, c.signal);
          sent = true;
          break;
        }
    }
    if (!sent) kill(child, c.signal);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(sent) << "no save was seen under way";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"juego"});
    EXPECT_EQ(readFile(folder + "/juego").size(), 32u << 20);
  }
}

// Every step of a replace broken in turn, on the host's disk and on the
// in-memory one: for each n, the n-th primitive of a save or a copy fails
// (or is cut half way) and afterwards the target is the old file or the
// whole new one, never a mixture, a success means the new one, and no
// temporary file is left.
class EveryStepOfAReplace : public ::testing::Test {
 protected:
  testing_support::TempHomeAndWork folders;
  const std::string kOld = std::string(3000, 'v');
  // More than one piece of a copy.
  const std::string kNew = std::string(150000, 'n') + "fin";

  static std::vector<std::string> names() {
    std::vector<platform::FolderEntry> entries;
    EXPECT_TRUE(platform::listDosFolder(".", entries).ok);
    std::vector<std::string> listed;
    for (const auto& e : entries) listed.push_back(e.hostName);
    return listed;
  }

  // `removeTarget` takes the target away between steps.
  template <typename Remove>
  void tryEveryStep(const char* disk, Remove removeTarget) {
    const struct {
      const char* name;
      bool copy;
      bool targetExists;
    } kWriters[] = {
        {"save over a file", false, true},
        {"save of a new file", false, false},
        {"copy over a file", true, true},
        {"copy to a new file", true, false},
    };
    for (const auto& w : kWriters) {
      for (auto fault :
           {testing_support::PrimitiveFault::kFail, testing_support::PrimitiveFault::kCut}) {
        SCOPED_TRACE(std::string(disk) + ", " + w.name +
                     (fault == testing_support::PrimitiveFault::kCut ? ", cut" : ", failed"));
        int endedOld = 0, endedNew = 0, steps = 0;
        for (int n = 1;; ++n) {
          SCOPED_TRACE("step " + std::to_string(n));
          ASSERT_LT(n, 100) << "a replace of a few pieces never ended";
          if (w.targetExists) {
            ASSERT_TRUE(platform::saveFileAtomically("juego", kOld).ok);
          }
          if (w.copy) {
            ASSERT_TRUE(platform::saveFileAtomically("origen", kNew).ok);
          }
          platform::FileStatus status;
          bool broken = false;
          {
            testing_support::FileFaults faults;
            faults.breakPrimitive = n;
            faults.primitiveFault = fault;
            faults.primitiveError = EIO;
            testing_support::InjectFileFaults inject(faults);
            status = w.copy ? platform::copyDosFile("origen", "juego")
                            : platform::saveFileAtomically("juego", kNew);
            broken = inject.primitiveBroken();
            if (!broken) steps = inject.primitivesRun();
          }
          std::string now;
          bool there = platform::readDosFile("juego", now, 1 << 20).ok;
          if (status.ok) {
            EXPECT_EQ(now, kNew);
          }
          if (there && now == kNew) {
            ++endedNew;
          } else if (w.targetExists && there && now == kOld) {
            ++endedOld;
          } else if (there || w.targetExists) {
            ADD_FAILURE() << "the file is neither the old nor the new one (" << now.size()
                          << " bytes)";
          }
          std::vector<std::string> expected;
          if (there) expected.push_back("juego");
          if (w.copy) expected.push_back("origen");
          EXPECT_EQ(names(), expected);
          if (w.copy) {
            std::string source;
            ASSERT_TRUE(platform::readDosFile("origen", source, 1 << 20).ok);
            EXPECT_EQ(source, kNew);
          }
          removeTarget();
          if (!broken) break;
        }
        // The loop went through a whole protocol, and its steps end both ways.
        EXPECT_GE(steps, 6);
        EXPECT_GT(endedNew, 0);
        if (w.targetExists) {
          EXPECT_GT(endedOld, 0);
        }
      }
    }
  }
};

TEST_F(EveryStepOfAReplace, OnTheHostsDisk) {
  tryEveryStep("host", [&] { unlink((folders.work + "/juego").c_str()); });
}

TEST_F(EveryStepOfAReplace, OnTheInMemoryDisk) {
  testing_support::UseMemoryDisk disk;
  tryEveryStep("memory", [] { testing_support::removeMemoryEntry("juego"); });
}

// The in-memory twin behaves as the host does for the rules callers rely
// on, for any user.
TEST(MemoryFileSystem, FollowsTheHostsRules) {
  testing_support::UseMemoryDisk disk;
  testing_support::putMemoryFolder("c:vorn20");
  testing_support::putMemoryFile("c:vorn20\\Juego", "viejo");
  testing_support::putMemoryFile("solo", "leer", true);
  std::string bytes;

  EXPECT_TRUE(platform::readDosFile("C:\\VORN20\\JUEGO", bytes, 100).ok);
  EXPECT_EQ(bytes, "viejo");
  EXPECT_TRUE(platform::readDosFile("c:\\..\\..\\vorn20\\juego", bytes, 100).ok);
  EXPECT_EQ(platform::readDosFile("c:vorn20\\juego", bytes, 4).reason, "fichero demasiado grande");
  EXPECT_EQ(platform::readDosFile("c:vorn20\\otro", bytes, 100).reason, "no existe");
  EXPECT_EQ(platform::readDosFile("c:nada\\otro", bytes, 100).reason, "no existe la carpeta");
  EXPECT_EQ(platform::readDosFile("c:vorn20", bytes, 100).reason, "es una carpeta");
  EXPECT_EQ(platform::readDosFile("a:juego", bytes, 100).reason, "unidad no preparada");

  EXPECT_EQ(platform::saveFileAtomically("solo", "x").reason, "acceso denegado");
  ASSERT_TRUE(testing_support::memoryFile("solo", &bytes));
  EXPECT_EQ(bytes, "leer");
  EXPECT_EQ(platform::saveFileAtomically("c:vorn20", "x").reason, "es una carpeta");
  EXPECT_TRUE(platform::saveFileAtomically("c:vorn20\\juego", "nuevo").ok);
  ASSERT_TRUE(testing_support::memoryFile("c:vorn20\\juego", &bytes));
  EXPECT_EQ(bytes, "nuevo");

  platform::FileKind a = platform::lookUpFile("c:vorn20\\JUEGO");
  platform::FileKind b = platform::lookUpFile("C:\\vorn20\\juego");
  EXPECT_TRUE(a.isRegular);
  EXPECT_EQ(a.inode, b.inode);
  EXPECT_TRUE(platform::lookUpFile("solo").readOnly);
  EXPECT_TRUE(platform::lookUpFile("c:vorn20").isDirectory);
  EXPECT_FALSE(platform::lookUpFile("c:vorn20\\otro").exists);
}

// The fault-injecting twin fails the next operations as a failing disk
// would, and nothing of the old file changes.
TEST(FaultyFileSystem, FailsTheOperationsItIsToldTo) {
  testing_support::UseMemoryDisk disk;
  testing_support::putMemoryFile("juego", "viejo");
  const struct {
    const char* name;
    int error;
    const char* reason;
    int dosError;
  } cases[] = {
      {"full disk", ENOSPC, "disco lleno", -1},
      {"write-protected disk", EROFS, "disco protegido contra escritura",
       platform::kDosWriteProtect},
      {"drive failure", EIO, "error de escritura", platform::kDosWriteFault},
      {"no permission", EACCES, "permiso denegado", -1},
  };
  for (const auto& c : cases) {
    testing_support::FileFaults faults;
    faults.failingSaves = 1;
    faults.saveError = c.error;
    testing_support::InjectFileFaults inject(faults);
    platform::FileStatus s = platform::saveFileAtomically("juego", "nuevo");
    EXPECT_FALSE(s.ok) << c.name;
    EXPECT_EQ(s.reason, c.reason) << c.name;
    EXPECT_EQ(s.dosError, c.dosError) << c.name;
    std::string bytes;
    ASSERT_TRUE(testing_support::memoryFile("juego", &bytes));
    EXPECT_EQ(bytes, "viejo") << c.name;
    EXPECT_EQ(inject.left().failingSaves, 0) << c.name;
    // Only as many operations fail as were asked for.
    EXPECT_TRUE(platform::readDosFile("juego", bytes, 100).ok) << c.name;
  }
  EXPECT_EQ(testing_support::memoryDiskEntries(), 1);
  // Once the faults are gone the disk behind them is in use again.
  EXPECT_EQ(&platform::fileSystem(), &testing_support::memoryFileSystem());
}

}  // namespace
