// Disk errors in the picture viewer, through the DOS fault seam: a host
// failure while the viewer reads its picture reaches the disk-error prompt
// with the right lines; "Reintentar" reads the file again and the picture
// is shown, "Cancelar" fails the read and the viewer ends with its error
// box. The whole viewer runs on a fake VGA with a scripted keyboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos_services.h"
#include "platform/pc/testing/fake_machines.h"
#include "hardening/hardening_support.h"
#include "platform/testing/run_program.h"
#include "viewer/textui/disk_errors.h"
#include "viewer/textui/testing/scripted_input.h"
#include "viewer/viewer.h"

namespace hardening {
namespace {

using textui_testing::Snapshot;
using textui_testing::Step;

bool screenHas(const Snapshot& s, const std::string& text) {
  for (const std::string& row : s.text)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

Step press(int key) {
  Step s;
  s.key = key;
  s.snapshot = true;
  return s;
}

struct DiskErrorCase {
  const char* name;
  uint16_t errorCode;
  int failures;           // host accesses that fail
  std::vector<int> keys;  // answers to the prompts, then the key for the box or the picture
  const char* errorLine;  // the prompt's second line (UTF-8)
  int exitCode;
  const char* lastScreen;  // text on the screen at the last key ("" for the picture)
};

const std::vector<DiskErrorCase>& cases() {
  static const std::vector<DiskErrorCase> table = {
      {"NotReadyRetried", 2, 1, {13, ' '}, "Unidad o dispositivo no preparado.", 0, ""},
      {"ReadErrorRetriedTwice", 11, 2, {13, 13, ' '}, "Error de lectura.", 0, ""},
      {"NotReadyCancelled",
       2,
       1,
       {27, 13},
       "Unidad o dispositivo no preparado.",
       1,
       "El archivo seleccionado, no tiene"},
      {"WriteProtectedCancelledWithC",
       0,
       1,
       {'C', 13},
       "Disco protegido contra escritura.",
       1,
       "El archivo seleccionado, no tiene"},
  };
  return table;
}

class ViewerDiskErrorTest : public ::testing::TestWithParam<DiskErrorCase> {
 protected:
  void SetUp() override {
    dir_ = temp_.path;
    testing_support::writeFile(dir_ + "/foto.pcx", hardening::pcxPicture());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    home_ = here;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    textui_testing::stopScript();
    dos::clearInjectedErrorsForTest();
    textui::resetDiskErrorsForTest();
    if (chdir(home_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << home_;
  }
  testing_support::TempFolder temp_;
  std::string dir_, home_;
};

TEST_P(ViewerDiskErrorTest, ReachesThePromptAndItsAnswerDecides) {
  const DiskErrorCase& c = GetParam();
  auto pc = platform::makeFakeMachine(platform::FakeKind::kVga);
  std::vector<Step> steps;
  for (int key : c.keys) steps.push_back(press(key));
  textui_testing::startScript(pc.get(), steps);
  dos::CriticalError error;
  error.driveAndFlags = 0x3E;
  error.drive = 0;  // A
  error.errorCode = c.errorCode;
  dos::injectCriticalErrorForTest(error, c.failures);

  int exitCode = viewer::runViewer(*pc, " foto.pcx", 0x0616);

  EXPECT_EQ(exitCode, c.exitCode);
  EXPECT_EQ(textui_testing::stepsTaken(), c.keys.size());
  EXPECT_EQ(textui_testing::overruns(), 0) << "the viewer waited for more keys than scripted";
  const std::vector<Snapshot>& shots = textui_testing::snapshots();
  ASSERT_EQ(shots.size(), c.keys.size());
  for (int prompt = 0; prompt < c.failures; ++prompt) {
    SCOPED_TRACE("prompt " + std::to_string(prompt + 1));
    EXPECT_TRUE(screenHas(shots[prompt], " Error "));
    EXPECT_TRUE(screenHas(shots[prompt], "Error en unidad A"));
    EXPECT_TRUE(screenHas(shots[prompt], c.errorLine));
    EXPECT_TRUE(screenHas(shots[prompt], "Reintentar"));
    EXPECT_TRUE(screenHas(shots[prompt], "Cancelar"));
  }
  // Exit code 0 comes only after the picture was shown and dismissed; a
  // cancelled read ends with the error box on the screen.
  if (*c.lastScreen) {
    EXPECT_TRUE(screenHas(shots.back(), c.lastScreen));
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ViewerDiskErrorTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<DiskErrorCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace hardening
