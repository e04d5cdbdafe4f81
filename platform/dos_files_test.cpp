// DOS names on the host and whole-file operations, in a temporary home
// folder standing for drive C.
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/testing/run_program.h"

namespace {

// No size limit worth speaking of: these tests are about other failures.
constexpr std::size_t kAnySize = std::size_t(1) << 30;

using testing_support::namesIn;
using testing_support::readFile;
using testing_support::writeFile;

// Each test starts from the same small tree, built by SetUp under a fresh pair of folders: home
// stands for drive C, and work is the current directory that names without a drive resolve
// against. The tests give a DOS name to the platform calls, then look at the result through plain
// host paths built from home or work, so an error in name resolution can't hide itself. The stored
// names mix capitals and small letters so that a lookup typed in another case has to search the
// folder.
class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir((home + "/Vorn20").c_str(), 0755);
    writeFile(home + "/Vorn20/Bosque1.PCX", "pcx");
    writeFile(home + "/Vorn20/ca\xC3\xB1on.pcx", "utf8 name");
    writeFile(work + "/Juego", "partida");
  }
  // Must stay declared before the two references below: members are initialised in order of
  // declaration, and both references bind to strings inside this object.
  testing_support::TempHomeAndWork folders;
  const std::string& home = folders.home;
  const std::string& work = folders.work;
};

TEST_F(DosFiles, NamesResolveToHostPaths) {
  // Traced for "c:vorn20": the drive letter sets the path to home, "vorn20" isn't there as typed,
  // and the search ignoring case finds "Vorn20". In CP850, 0xA4 is ñ and becomes the bytes C3 B1;
  // 0xA5 is Ñ, U+00D1, which folds to U+00F1 and so matches too. The last row is already UTF-8, so
  // converting it as CP850 gives a name that doesn't exist, and the part is then tried
  // unconverted.
  const struct {
    const char* name;
    std::string dosName;
    std::string path;  // relative to home unless it starts with '/'
  } cases[] = {
      {"drive_c_is_home", "c:", ""},
      {"drive_c_relative", "c:vorn20", "/Vorn20"},
      {"drive_c_rooted", "C:\\vorn20", "/Vorn20"},
      {"backslashes", "c:vorn20\\bosque1.pcx", "/Vorn20/Bosque1.PCX"},
      {"slashes", "c:/VORN20/BOSQUE1.PCX", "/Vorn20/Bosque1.PCX"},
      {"doubled_separators", "c:\\\\vorn20\\\\Bosque1.PCX", "/Vorn20/Bosque1.PCX"},
      {"new_file_keeps_its_case", "c:vorn20\\Nuevo.TXT", "/Vorn20/Nuevo.TXT"},
      {"trailing_blanks_dropped", "c:vorn20  \\bosque1.pcx  ", "/Vorn20/Bosque1.PCX"},
      {"new_file_without_trailing_blanks", "c:Nuevo ", "/Nuevo"},
      {"new_folder_and_file_keep_case", "c:Otra\\Cosa", "/Otra/Cosa"},
      {"cp850_name_finds_utf8_file", "c:vorn20\\ca\xA4on.pcx", "/Vorn20/ca\xC3\xB1on.pcx"},
      {"cp850_capitals_find_it_too", "c:VORN20\\CA\xA5ON.PCX", "/Vorn20/ca\xC3\xB1on.pcx"},
      {"host_utf8_name_as_written", "c:vorn20\\ca\xC3\xB1on.pcx", "/Vorn20/ca\xC3\xB1on.pcx"},
  };
  for (const auto& c : cases) {
    platform::HostPath hp = platform::resolveDosName(c.dosName);
    EXPECT_TRUE(hp.ok) << c.name;
    EXPECT_EQ(hp.path, home + c.path) << c.name;
  }
}

TEST_F(DosFiles, NameWithoutDriveIsInTheWorkingFolder) {
  // The result stays relative, with no "./" in front. An existing entry lends its own spelling; a
  // name with no match keeps the case it was typed in.
  EXPECT_EQ(platform::resolveDosName("juego").path, "Juego");
  EXPECT_EQ(platform::resolveDosName("nuevo").path, "nuevo");
  std::string bytes;
  EXPECT_TRUE(platform::readDosFile("JUEGO", bytes, kAnySize).ok);
  EXPECT_EQ(bytes, "partida");
  // A leading slash without a drive starts from the host's root, not from home.
  EXPECT_EQ(platform::resolveDosName(home + "/Vorn20").path, home + "/Vorn20");
}

TEST_F(DosFiles, OtherDrivesAreNotReady) {
  for (const char* name : {"a:juego", "D:\\x", "z:"}) {
    platform::HostPath hp = platform::resolveDosName(name);
    EXPECT_FALSE(hp.ok) << name;
    EXPECT_EQ(hp.dosError, platform::kDosNotReady) << name;
    std::string bytes;
    platform::FileStatus s = platform::readDosFile(name, bytes, kAnySize);
    EXPECT_FALSE(s.ok) << name;
    EXPECT_EQ(s.dosError, platform::kDosNotReady) << name;
    EXPECT_EQ(s.reason, "unidad no preparada") << name;
    EXPECT_FALSE(platform::saveFileAtomically(name, "x").ok) << name;
  }
}

TEST_F(DosFiles, AnEmptyNameNamesNoFile) {
  // The explicit length of 7 keeps the NUL and the "x" after it. Cut at the NUL, the name would be
  // "juego", which matches the existing "Juego", so the name has to be refused before it reaches a
  // host call.
  for (std::string name : {std::string(""), std::string("   "), std::string("juego\0x", 7)}) {
    EXPECT_FALSE(platform::resolveDosName(name).ok);
    std::string bytes = "old";
    EXPECT_FALSE(platform::readDosFile(name, bytes, kAnySize).ok);
    EXPECT_FALSE(platform::saveFileAtomically(name, "x").ok);
    EXPECT_FALSE(platform::lookUpFile(name).exists);
  }
  // Shows that the refused saves created nothing in the working folder.
  EXPECT_EQ(namesIn(work), std::vector<std::string>{"Juego"});
}

TEST_F(DosFiles, ReadFailuresGiveTheirReasons) {
  const struct {
    const char* name;
    std::string dosName;
    const char* reason;
  } cases[] = {
      {"missing_file", "c:vorn20\\nada.pcx", "no existe"},
      {"missing_folder", "c:nada\\bosque", "no existe la carpeta"},
      {"folder", "c:vorn20", "es una carpeta"},
      {"device", "/dev/null", "no es un fichero"},
  };
  for (const auto& c : cases) {
    // Filled beforehand so that the check below can tell a failed read left the caller's bytes
    // alone.
    std::string bytes = "previo";
    platform::FileStatus s = platform::readDosFile(c.dosName, bytes, kAnySize);
    EXPECT_FALSE(s.ok) << c.name;
    EXPECT_EQ(s.reason, c.reason) << c.name;
    EXPECT_EQ(bytes, "previo") << c.name;
  }
}

TEST_F(DosFiles, LookUpTellsFilesFromFolders) {
  platform::FileKind f = platform::lookUpFile("c:VORN20\\bosque1.pcx");
  EXPECT_TRUE(f.exists);
  EXPECT_TRUE(f.isRegular);
  EXPECT_FALSE(f.isDirectory);
  platform::FileKind d = platform::lookUpFile("c:vorn20");
  EXPECT_TRUE(d.exists);
  EXPECT_TRUE(d.isDirectory);
  EXPECT_FALSE(platform::lookUpFile("c:vorn20\\otro").exists);
}

TEST_F(DosFiles, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  writeFile(home + "/Vorn20/partida", "viejo contenido");
  // 0640 is neither the 0600 that mkostemp gives the temporary file nor the usual 0644 of a new
  // file, so finding it afterwards shows that the mode was copied from the replaced file.
  chmod((home + "/Vorn20/partida").c_str(), 0640);
  platform::FileStatus s = platform::saveFileAtomically("c:VORN20\\PARTIDA", "nuevo");
  ASSERT_TRUE(s.ok) << s.reason;
  EXPECT_EQ(readFile(home + "/Vorn20/partida"), "nuevo");
  struct stat st {};
  stat((home + "/Vorn20/partida").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(namesIn(home + "/Vorn20"),
            (std::vector<std::string>{"Bosque1.PCX", "ca\xC3\xB1on.pcx", "partida"}));
}

TEST_F(DosFiles, SaveMakesANewFileUnderTheNameAsWritten) {
  platform::FileStatus s =
      platform::saveFileAtomically("c:vorn20\\Nueva.Aventura", std::string("a\0b", 3));
  ASSERT_TRUE(s.ok) << s.reason;
  EXPECT_EQ(readFile(home + "/Vorn20/Nueva.Aventura"), std::string("a\0b", 3));
  // With no folder in the name, the temporary file is made in the working folder too, which keeps
  // the rename within one folder.
  EXPECT_TRUE(platform::saveFileAtomically("relativa", "r").ok);
  EXPECT_EQ(readFile(work + "/relativa"), "r");
}

TEST_F(DosFiles, SaveRefusals) {
  const struct {
    const char* name;
    std::string dosName;
    const char* reason;
  } cases[] = {
      {"missing_folder", "c:nada\\partida", "no existe la carpeta"},
      {"onto_a_folder", "c:vorn20", "es una carpeta"},
      {"onto_a_device", "/dev/null", "no es un fichero"},
  };
  for (const auto& c : cases) {
    platform::FileStatus s = platform::saveFileAtomically(c.dosName, "x");
    EXPECT_FALSE(s.ok) << c.name;
    EXPECT_EQ(s.reason, c.reason) << c.name;
  }
  // A rename onto the device would have left a regular file in its place, which a user with root's
  // rights could really bring about.
  struct stat st {};
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(DosFiles, SaveThroughALinkReplacesTheFileItNames) {
  writeFile(home + "/real", "viejo");
  ASSERT_EQ(symlink((home + "/real").c_str(), (home + "/enlace").c_str()), 0);
  ASSERT_TRUE(platform::saveFileAtomically("c:enlace", "nuevo").ok);
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and report the regular file behind it.
  ASSERT_EQ(lstat((home + "/enlace").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readFile(home + "/real"), "nuevo");
}

// A failed save: the old file byte for byte, no temporary file. Each
// failure is made real in a child process (a folder the user may not
// write to; a file size limit that stops the write half way).
TEST_F(DosFiles, FailedSaveLeavesTheOldFileUntouched) {
  // 303 bytes in all, ending in CR, LF and 0x1A, so a change to line ends or to a DOS end-of-file
  // mark would show in the comparison.
  std::string old(300, 'v');
  old += "\r\n\x1a";
  writeFile(home + "/Vorn20/partida", old);
  const std::string folder = home + "/Vorn20";

  // Root ignores folder permissions, so the child first gives up root; exit code 3 means that this
  // step failed, not the save. Dropping the user in the child leaves the parent's rights as they
  // were.
  EXPECT_EXIT(
      {
        chmod(folder.c_str(), 0555);
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        platform::FileStatus s = platform::saveFileAtomically("c:vorn20\\partida", "nuevo");
        _exit(!s.ok && s.reason == "permiso denegado" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The child's chmod changed the real folder, so it is undone here; the next save needs to create
  // its temporary file there to reach the size limit.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(readFile(folder + "/partida"), old);

  // The limit of 100 bytes stops the 5000-byte write to the temporary file, before any rename.
  // Passing the limit also raises SIGXFSZ, which by default kills the process, so a normal exit
  // with code 0 shows that the save returned its error instead. The limit belongs to the child and
  // ends with it.
  EXPECT_EXIT(
      {
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        platform::FileStatus s =
            platform::saveFileAtomically("c:vorn20\\partida", std::string(5000, 'n'));
        _exit(!s.ok && s.reason == "fichero demasiado grande" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(readFile(folder + "/partida"), old);
  EXPECT_EQ(namesIn(folder),
            (std::vector<std::string>{"Bosque1.PCX", "ca\xC3\xB1on.pcx", "partida"}));
}

// driveCFolder strips trailing slashes, so this exact comparison also needs home to be written
// without one.
TEST_F(DosFiles, DriveCFolderIsHome) { EXPECT_EQ(platform::driveCFolder(), home); }

}  // namespace
