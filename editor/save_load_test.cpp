// The editor's save and load dialogs on the in-memory and fault-injecting
// file systems: a read-only file, a full disk, a failing drive and a file
// too large for any world, the same for every user that runs the tests.
#include "editor/save_load.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "database/game_file.h"
#include "editor/editor_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/memory_file_system.h"

namespace {

// Runs one dialog with `typed` as the keys and gives what it printed.
std::string runDialog(void (*dialog)(), const std::string& typed) {
  std::string capture;
  platform::captureConsoleForTest(&capture);
  platform::scriptKeysForTest(typed);
  dialog();
  platform::stopScriptedKeysForTest();
  platform::captureConsoleForTest(nullptr);
  return capture;
}

// A small world in the editor, different from anything on the disk.
void holdWorld() {
  editor::world = db::World{};
  db::makeLocationTable(editor::world, 2);
  editor::world.locationCount = 2;
  editor::world.locations[1].description = "La sala del editor.";
}

TEST(EditorFilesOnTwins, ASaveOntoAReadOnlyFileIsRefused) {
  testing_support::UseMemoryDisk disk;
  testing_support::putMemoryFile("juego", "el juego de antes\r\n", true);
  holdWorld();
  std::string shown = runDialog(editor::runSaveDialog, "juego\r");
  EXPECT_NE(shown.find("Error:No se ha podido grabar el fichero juego: acceso denegado."),
            std::string::npos)
      << shown;
  std::string bytes;
  ASSERT_TRUE(testing_support::memoryFile("juego", &bytes));
  EXPECT_EQ(bytes, "el juego de antes\r\n");
  EXPECT_EQ(editor::world.locations[1].description, "La sala del editor.");
}

TEST(EditorFilesOnTwins, FailingDisksLeaveTheFileAndTheWorld) {
  const struct {
    const char* name;
    int error;
    const char* reason;
  } cases[] = {
      {"full disk", ENOSPC, "disco lleno"},
      {"failing drive", EIO, "error de escritura"},
      {"write-protected disk", EROFS, "disco protegido contra escritura"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::UseMemoryDisk disk;
    testing_support::putMemoryFile("juego", "el juego de antes\r\n");
    holdWorld();
    testing_support::FileFaults faults;
    faults.failingSaves = 1;
    faults.saveError = c.error;
    testing_support::InjectFileFaults inject(faults);
    std::string shown = runDialog(editor::runSaveDialog, "juego\r");
    EXPECT_NE(shown.find(std::string("juego: ") + c.reason + "."), std::string::npos) << shown;
    std::string bytes;
    ASSERT_TRUE(testing_support::memoryFile("juego", &bytes));
    EXPECT_EQ(bytes, "el juego de antes\r\n");
    // The world is whole: the next save writes it.
    runDialog(editor::runSaveDialog, "juego\r");
    ASSERT_TRUE(testing_support::memoryFile("juego", &bytes));
    EXPECT_EQ(bytes, db::worldFileText(editor::world));
  }
}

TEST(EditorFilesOnTwins, AFailedLoadKeepsTheWorld) {
  testing_support::UseMemoryDisk disk;
  db::World other;
  other.locationCount = 1;
  db::makeLocationTable(other, 1);
  other.locations[1].description = "Otra sala.";
  testing_support::putMemoryFile("juego", db::worldFileText(other));
  testing_support::putMemoryFile("enorme", std::string(db::kLargestGameFile + 1, '\n'));
  holdWorld();

  std::string tooLarge = runDialog(editor::runLoadDialog, "enorme\r");
  EXPECT_NE(tooLarge.find("enorme: fichero demasiado grande. El mundo en memoria no ha cambiado."),
            std::string::npos)
      << tooLarge.substr(0, 300);
  EXPECT_EQ(editor::world.locations[1].description, "La sala del editor.");

  testing_support::FileFaults faults;
  faults.failingReads = 1;
  faults.readError = EIO;
  testing_support::InjectFileFaults inject(faults);
  std::string failing = runDialog(editor::runLoadDialog, "juego\r");
  EXPECT_NE(failing.find("juego: error de lectura. El mundo en memoria no ha cambiado."),
            std::string::npos)
      << failing;
  EXPECT_EQ(editor::world.locations[1].description, "La sala del editor.");
  // With the fault used up the same load succeeds.
  runDialog(editor::runLoadDialog, "juego\r");
  EXPECT_EQ(editor::world.locations[1].description, "Otra sala.");
}

}  // namespace
