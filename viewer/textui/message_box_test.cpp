// Message boxes on fake machines: the geometry cell by cell (frame, title,
// lines, buttons, shadow), the screen given back, and the keys and mouse
// that end a box.
#include "viewer/textui/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/pc/testing/fake_machines.h"
#include "viewer/textui/colours.h"
#include "viewer/textui/events.h"
#include "viewer/textui/mouse.h"
#include "viewer/textui/testing/scripted_input.h"
#include "viewer/textui/text_screen.h"

namespace {

using textui_testing::keys;
using textui_testing::Snapshot;
using textui_testing::Step;

// Runs message boxes on a fake machine whose screen is filled with a dot pattern, so that each
// cell a box touches stands out. A script supplies the keys and mouse states that messageBox
// polls, and a step can take a snapshot of the screen while the box is up. The tests compare such
// snapshots, the screen afterwards and the answer 13 or 27 with tables. Each run needs start
// first, which makes the machine, binds the text screen to it and sets the colours and cursor the
// expectations rest on.
constexpr uint8_t kPatternAttribute = 0x1E;

// One row of an expected picture: the characters, and the attributes as
// letters ('.' the pattern's, 'b' the box's, 'f' the focused button's, 's'
// the shadow's).
struct PictureRow {
  // text is UTF-8, where a frame character takes several bytes, while attributes has one letter
  // per cell. Only the position in attributes is therefore a screen column.
  int row;
  const char* text;
  const char* attributes;
};

// One box, the machine it is shown on and the rows expected while it is up; rows left out of the
// picture are not compared.
struct GeometryCase {
  const char* name;
  platform::FakeKind machine;
  textui::MessageBox box;
  std::vector<std::string> arguments;
  std::vector<PictureRow> picture;
};

// The title has 31 characters but the frame only 23 cells inside, so this box tests a title that
// runs over the corners. There is no beep flag, which the bell test uses as well.
textui::MessageBox errorBox() {
  textui::MessageBox b;
  b.centreColumn = 40;
  b.topRow = 12;
  b.flags = textui::kBoxCentreLines;
  b.title = "Error al visualizar archivo PCX";
  b.lines = {"El archivo no existe."};
  b.buttons = {"Ok"};
  return b;
}

textui::MessageBox promptBox() {
  textui::MessageBox b;
  b.centreColumn = 40;
  b.topRow = 0;
  // 27h joins centred lines (01h), the beep (02h), the key flush (04h) and vertical centring
  // (20h). topRow 0 then means no shift from the centre.
  b.flags = 0x27;
  b.title = " Error ";
  b.lines = {"Error en unidad %c1", "Unidad o dispositivo no preparado."};
  b.buttons = {"Reintentar", "Cancelar"};
  return b;
}

textui::MessageBox plainBox() {
  textui::MessageBox b;
  b.centreColumn = 40;
  b.topRow = 0;
  b.flags = textui::kBoxNoShadow;
  b.title = "Aviso";
  // The empty entry ends the list, so "no se ve" must not appear or add to the height. The same
  // goes for "Tampoco" among the buttons, which would also widen the box.
  b.lines = {"uno", "dos dos dos", "", "no se ve"};
  b.buttons = {"Si", "No", "", "Tampoco"};
  b.focusedButton = 1;
  return b;
}

// Where there is room, the pictures include the untouched row on either side of box and shadow, so
// a cell written too far out fails the case. The first box has centre 39 and content width 21: its
// frame runs from column 27 to 51, its area from 24 to 54, and its title starts at 27 + (-6) / 2 =
// 24. The prompt has height 3 and so starts at row (25 - 3 - 2) / 2 = 10, or at (43 - 3 - 2) / 2 =
// 19 on the taller screen.
const GeometryCase kGeometry[] = {
    {"one-line box narrower than its title",
     platform::FakeKind::kVga,
     errorBox(),
     {},
     {
         {10, "................................................................................",
          "................................................................................"},
         {11, "........................                               .........................",
          "........................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb........................."},
         {12, "........................Error al visualizar archivo PCX.........................",
          "........................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss......................."},
         {13, "........................   ║ El archivo no existe. ║   .........................",
          "........................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss......................."},
         {14, "........................   ║          Ok           ║   .........................",
          "........................bbbbbbbbbbbbbffffbbbbbbbbbbbbbbss......................."},
         {15, "........................   ╚═══════════════════════╝   .........................",
          "........................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss......................."},
         {16, "........................                               .........................",
          "........................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss......................."},
         {17, "................................................................................",
          "..........................ssssssssssssssssssssssssssssss........................"},
         {18, "................................................................................",
          "................................................................................"},
     }},
    {"vertically centred prompt on 25 rows",
     platform::FakeKind::kVga,
     promptBox(),
     {"A"},
     {
         {8, "................................................................................",
          "................................................................................"},
         {9, ".................                                            ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..................."},
         {10, ".................   ╔══════════════ Error ═══════════════╗   ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {11, ".................   ║          Error en unidad A         ║   ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {12, ".................   ║ Unidad o dispositivo no preparado. ║   ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {13, ".................   ║        Reintentar   Cancelar       ║   ...................",
          ".................bbbbbbbbbbbffffffffffffbbbbbbbbbbbbbbbbbbbbbss................."},
         {14, ".................   ╚════════════════════════════════════╝   ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {15, ".................                                            ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {16, "................................................................................",
          "...................sssssssssssssssssssssssssssssssssssssssssss.................."},
         {17, "................................................................................",
          "................................................................................"},
     }},
    {"vertically centred prompt on 43 rows",
     platform::FakeKind::kVga43Rows,
     promptBox(),
     {"A"},
     {
         {17, "................................................................................",
          "................................................................................"},
         {18, ".................                                            ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb..................."},
         {19, ".................   ╔══════════════ Error ═══════════════╗   ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {20, ".................   ║          Error en unidad A         ║   ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {21, ".................   ║ Unidad o dispositivo no preparado. ║   ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {22, ".................   ║        Reintentar   Cancelar       ║   ...................",
          ".................bbbbbbbbbbbffffffffffffbbbbbbbbbbbbbbbbbbbbbss................."},
         {23, ".................   ╚════════════════════════════════════╝   ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {24, ".................                                            ...................",
          ".................bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss................."},
         {25, "................................................................................",
          "...................sssssssssssssssssssssssssssssssssssssssssss.................."},
         {26, "................................................................................",
          "................................................................................"},
     }},
    {"left-aligned box without shadow at the top, lists ended by an empty entry",
     platform::FakeKind::kVga,
     plainBox(),
     {},
     {
         {0, "..............................   ╔════Aviso════╗   .............................",
          "..............................bbbbbbbbbbbbbbbbbbbbb............................."},
         {1, "..............................   ║ uno         ║   .............................",
          "..............................bbbbbbbbbbbbbbbbbbbbb............................."},
         {2, "..............................   ║ dos dos dos ║   .............................",
          "..............................bbbbbbbbbbbbbbbbbbbbb............................."},
         {3, "..............................   ║  Si   No    ║   .............................",
          "..............................bbbbbbbbbbffffbbbbbbb............................."},
         {4, "..............................   ╚═════════════╝   .............................",
          "..............................bbbbbbbbbbbbbbbbbbbbb............................."},
         {5, "..............................                     .............................",
          "..............................bbbbbbbbbbbbbbbbbbbbb............................."},
         {6, "................................................................................",
          "................................................................................"},
     }},
};

class MessageBoxTest : public ::testing::Test {
 protected:
  // Called from the test bodies instead of SetUp, since the cases need different machines and the
  // table tests start afresh for each row.
  void start(platform::FakeKind kind) { start(platform::fakeConfig(kind)); }
  void start(const platform::MachineConfig& config) {
    pc = platform::makeFakeMachine(config);
    textui::initTextScreen(*pc);
    // Scheme 2 gives the box 4Fh and the focused button 70h, the values attributeLetters knows.
    textui::loadColourScheme(2);
    for (int row = 0; row < textui::screenRows(); ++row)
      textui::fillCells(0, row, 80, '.', kPatternAttribute);
    // A known place and shape, which the drawing test expects to find again after the box has
    // closed.
    textui::setCursorPosition(5, 7);
    textui::setCursorShape(6, 7);
  }
  // The script, the plain text switch and the console capture are not part of the fixture and
  // would carry over into the next test. The capture also points at a string local to a test body.
  void TearDown() override {
    textui_testing::stopScript();
    textui::setPlainTextBoxes(false);
    platform::captureConsoleForTest(nullptr);
  }
  std::unique_ptr<platform::FakePc> pc;
};

// Turns a row of attribute bytes into the letters of PictureRow. An attribute outside the four
// known ones becomes '?', which occurs in no expected picture and so always shows as a difference.
std::string attributeLetters(const std::vector<uint8_t>& row) {
  std::string letters;
  for (uint8_t a : row)
    letters.push_back(a == 0x4F                ? 'b'
                      : a == 0x70              ? 'f'
                      : a == 0x07              ? 's'
                      : a == kPatternAttribute ? '.'
                                               : '?');
  return letters;
}

TEST_F(MessageBoxTest, BoxesAreDrawnCellByCellAndTheScreenComesBack) {
  for (const GeometryCase& c : kGeometry) {
    SCOPED_TRACE(c.name);
    start(c.machine);
    // Taken before the box opens, to be compared with the whole screen once it has closed, shadow
    // rows included.
    Snapshot before = textui_testing::takeSnapshot();
    Step look;
    // The step is reached when the box first polls for input, by which time it is fully drawn. The
    // same step then gives Esc, so one step both records the box and ends it.
    look.snapshot = true;
    look.key = 27;
    textui_testing::startScript(pc.get(), {look});
    textui::messageBox(c.box, c.arguments);
    // An assertion that stops the test, because the next line takes the first snapshot without
    // looking whether there is one.
    ASSERT_EQ(textui_testing::snapshots().size(), 1u);
    const Snapshot& shown = textui_testing::snapshots()[0];
    for (const PictureRow& row : c.picture) {
      SCOPED_TRACE("row " + std::to_string(row.row));
      EXPECT_EQ(shown.text[row.row], row.text);
      EXPECT_EQ(attributeLetters(shown.attributes[row.row]), row.attributes);
    }
    Snapshot after = textui_testing::takeSnapshot();
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.attributes, before.attributes);
    int column, row;
    textui::readCursorPosition(&column, &row);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(textui::cursorShape(), 0x0607);
    EXPECT_EQ(textui_testing::overruns(), 0);
  }
}

// At namespace scope because the key source below is a lambda without captures, which cannot reach
// a local of the test.
uint16_t shapeWhileUp;

TEST_F(MessageBoxTest, TheCursorIsOffWhileTheBoxIsUp) {
  start(platform::FakeKind::kVga);
  shapeWhileUp = 0;
  // The source is asked for a key while the box waits for input, so the shape it notes is the one
  // in force with the box up. Its Enter then closes the box.
  textui::setKeyEventSourceForTest([]() {
    shapeWhileUp = textui::cursorShape();
    platform::KeyEvent ev;
    ev.kind = platform::KeyEvent::kKey;
    ev.key = 13;
    return ev;
  });
  textui::messageBox(errorBox());
  EXPECT_EQ(shapeWhileUp, 0x0F00);
}

TEST_F(MessageBoxTest, TheBeepFlagRingsOnce) {
  start(platform::FakeKind::kVga);
  textui_testing::startScript(pc.get(), keys({13}));
  textui::messageBox(errorBox());
  // The first box has no beep flag and must leave the count at 0, so the 1 below can only come
  // from the prompt box.
  EXPECT_EQ(pc->bellCount(), 0);
  textui_testing::startScript(pc.get(), keys({13}));
  textui::messageBox(promptBox(), {"A"});
  EXPECT_EQ(pc->bellCount(), 1);
}

// %c1 keeps just the first character, so "Bosque" gives "B". %s2 before %s1 shows that the number
// counts and not the order, and %s3 with a single argument leaves nothing before the full stop. A
// percent sign that starts no known placeholder, as in "%d1" or at the end of the line, is copied
// unchanged.
TEST(MessageBoxLines, PlaceholdersTakeTheArguments) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
    const char* formatted;
  } cases[] = {
      {"Error en unidad %c1", {"A"}, "Error en unidad A"},
      {"Error en unidad %c1", {"Bosque"}, "Error en unidad B"},
      {"Error en dispositivo %s1:", {"prn"}, "Error en dispositivo prn:"},
      {"%s2 y %s1", {"uno", "dos"}, "dos y uno"},
      {"falta %s3.", {"uno"}, "falta ."},
      {"100%% seguro", {}, "100% seguro"},
      {"%d1 no es nada", {"x"}, "%d1 no es nada"},
      {"al final %", {"x"}, "al final %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(textui::formatBoxLine(c.line, c.arguments), c.formatted) << c.line;
}

TEST(MessageBoxLines, TheWidthIsTheWidestFormattedLineOrTheButtonRow) {
  textui::MessageBox b = promptBox();
  // measureBox takes the formatted lines as its own argument and does not look at box.lines. The
  // one-character line is thus all there is besides the buttons, and the button row decides the
  // width.
  textui::BoxGeometry narrow = textui::measureBox(b, {"x"}, 25);
  EXPECT_EQ(narrow.buttonRowWidth, 12 + 1 + 10);
  EXPECT_EQ(narrow.contentWidth, 23);
  // 40 exceeds the button row's 23, so now the line decides.
  textui::BoxGeometry wide = textui::measureBox(b, {std::string(40, 'x')}, 25);
  EXPECT_EQ(wide.contentWidth, 40);
  b.title = std::string(70, 'T');
  EXPECT_EQ(textui::measureBox(b, {"x"}, 25).contentWidth, 23) << "the title does not count";
}

// The box the key and mouse cases use: three buttons.
const char kQuestion[] = "\xA8Qu\x82 hacemos?";  // ¿Qué hacemos?

// The labels take 9, 8 and 10 cells and two gaps, 29 in all, more than the 13 of the question.
// With the shadow's shift the frame's left column is 23, so the button row starts at column 25 +
// 14 - 14 = 25, on row 7. The three first letters differ, so each letter key names one button.
textui::MessageBox threeButtons() {
  textui::MessageBox b;
  b.centreColumn = 40;
  b.topRow = 5;
  b.flags = textui::kBoxCentreLines;
  b.title = "Pregunta";
  b.lines = {kQuestion};
  b.buttons = {"Aceptar", "Borrar", "Cancelar"};
  return b;
}

// result is what messageBox answers: 13 for the first button, 27 for another one or for a
// cancelled box.
struct KeyCase {
  const char* name;
  std::vector<int> keys;
  int result;
};

// The focus starts on the first button. As 27 does not tell the second button from the third, the
// wrapping cases go on until they are back at the first: three Rights run 1, 2, 0 and Enter gives
// 13. Codes 4, 19, 6 and 1 are Ctrl-D, Ctrl-S, Ctrl-F and Ctrl-A, so 4, 4, 19 runs 1, 2, 1 and
// Enter gives 27.
const KeyCase kKeyCases[] = {
    {"Enter chooses the first", {13}, 13},
    {"Right then Enter", {platform::kKeyRight, 13}, 27},
    {"Right wraps after the last",
     {platform::kKeyRight, platform::kKeyRight, platform::kKeyRight, 13},
     13},
    {"Left wraps before the first", {platform::kKeyLeft, 13}, 27},
    {"three Lefts come round",
     {platform::kKeyLeft, platform::kKeyLeft, platform::kKeyLeft, 13},
     13},
    {"Space is next", {' ', ' ', ' ', 13}, 13},
    {"Backspace is previous", {8, 8, 8, 13}, 13},
    {"Ctrl-D next, Ctrl-S previous", {4, 4, 19, 13}, 27},
    {"End then Home", {platform::kKeyEnd, platform::kKeyHome, 13}, 13},
    {"Ctrl-F last", {6, 13}, 27},
    {"Ctrl-A first", {6, 1, 13}, 13},
    {"Ctrl-Right last, Ctrl-Left first", {platform::kKeyCtrlRight, platform::kKeyCtrlLeft, 13}, 13},
    {"Ctrl-Enter chooses the focused", {platform::kKeyRight, 10}, 27},
    {"a small letter chooses its button", {'a'}, 13},
    {"a capital chooses its button", {'B'}, 27},
    {"a letter chooses even when another is focused", {platform::kKeyEnd, 'A'}, 13},
    {"other letters do nothing", {'x', '1', 13}, 13},
    {"Esc cancels", {27}, 27},
    {"F10 cancels", {platform::kKeyF10}, 27},
    {"Ctrl-Break cancels", {256}, 27},
    {"Up and Down do nothing", {platform::kKeyDown, platform::kKeyUp, 13}, 13},
};

TEST_F(MessageBoxTest, KeysMoveTheFocusAndChoose) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    start(platform::FakeKind::kVga);
    textui_testing::startScript(pc.get(), keys(c.keys));
    EXPECT_EQ(textui::messageBox(threeButtons()), c.result);
    // Fewer steps would mean that an earlier key had already closed the box, which the answer
    // alone might not show.
    EXPECT_EQ(textui_testing::stepsTaken(), c.keys.size()) << "the last key ends the box";
    EXPECT_EQ(textui_testing::overruns(), 0);
  }
}

TEST_F(MessageBoxTest, TheFocusedButtonIsDrawnInTheFocusColours) {
  start(platform::FakeKind::kVga);
  textui::MessageBox b = threeButtons();
  // Measured with the same line and row count as the box will have, to find its button row and
  // column on the screen.
  textui::BoxGeometry g = textui::measureBox(b, {kQuestion}, 25);
  std::vector<Step> steps = keys({platform::kKeyRight, 13});
  // The second step comes after Right has been handled and the buttons redrawn, but before its
  // Enter closes the box.
  steps[1].snapshot = true;
  textui_testing::startScript(pc.get(), steps);
  textui::messageBox(b);
  const Snapshot& s = textui_testing::snapshots().at(0);
  // Searched for rather than compared at a column, since the frame characters take several bytes
  // in the snapshot's text.
  EXPECT_NE(s.text[g.buttonRow].find("\u2551  Aceptar   Borrar   Cancelar  \u2551"),
            std::string::npos);
  // The 29 cells of the button row: 9 for the first label and 1 gap, 8 in the focus colours for "
  // Borrar ", then 1 gap and 10 for the last label.
  EXPECT_EQ(attributeLetters(s.attributes[g.buttonRow]).substr(g.buttonColumn, 29),
            "bbbbbbbbbbffffffffbbbbbbbbbbb");
}

// The rows are not given here; the test puts each step on the button row and moves its column by
// the row's start.
struct MouseCase {
  const char* name;
  int heldAtStart;          // buttons held when the box opens
  std::vector<Step> steps;  // columns relative to the button row's start
  int result;
};

// A mouse state for one step, without a key unless one is given. A key is needed where the mouse
// must choose nothing and something else has to end the box.
Step mouseAt(int buttons, int column, int key = textui_testing::kNoKey) {
  Step s;
  s.buttons = buttons;
  s.column = column;
  s.key = key;
  return s;
}

// Button row: " Aceptar " at +0..8, " Borrar " at +10..17, " Cancelar " at +19..28.
const MouseCase kMouseCases[] = {
    {"click on the first", 0, {mouseAt(1, 3), mouseAt(0, 3)}, 13},
    {"click on the second", 0, {mouseAt(1, 12), mouseAt(0, 12)}, 27},
    {"the blank around a label counts", 0, {mouseAt(1, 0), mouseAt(0, 0)}, 13},
    {"the right button too", 0, {mouseAt(2, 4), mouseAt(0, 4)}, 13},
    {"press elsewhere, release over a label", 0, {mouseAt(1, 40), mouseAt(0, 20)}, 27},
    {"release between labels chooses nothing",
     0,
     {mouseAt(1, 9), mouseAt(0, 9), mouseAt(0, 9, 13)},
     13},
    {"both buttons cancel", 0, {mouseAt(1, 3), mouseAt(3, 3)}, 27},
    {"a button held when the box opened is not a click",
     1,
     {mouseAt(1, 3), mouseAt(0, 3), mouseAt(0, 3, 27)},
     27},
};

// A click is a step with a button down followed by one without, and the second step's column
// decides. Offset 9 is the gap behind the first label: the release there is ignored and the Enter
// that follows gives 13. In the last case the release over the first label would give 13 if it
// counted, but the box stays open until Esc gives 27.
TEST_F(MessageBoxTest, TheMouseChoosesByReleasingOverALabel) {
  for (const MouseCase& c : kMouseCases) {
    SCOPED_TRACE(c.name);
    start(platform::FakeKind::kVga);
    // Each case has a new machine, whose mouse must be found before the box can read it.
    textui::resetMouse();
    textui::MessageBox b = threeButtons();
    textui::BoxGeometry g = textui::measureBox(b, {kQuestion}, 25);
    std::vector<Step> steps = c.steps;
    for (Step& s : steps) {
      // Offset 12 becomes column 25 + 12 = 37, which lies on " Borrar ".
      s.column += g.buttonColumn;
      s.row = g.buttonRow;
    }
    // Set before the box opens, because it reads the buttons once at the start to know which are
    // already down.
    pc->setMouse(c.heldAtStart, g.buttonColumn + 3, g.buttonRow);
    textui_testing::startScript(pc.get(), steps);
    EXPECT_EQ(textui::messageBox(b), c.result);
    // Together with the answer this shows that the box closed at the last step and not at an
    // earlier press or release.
    EXPECT_EQ(textui_testing::stepsTaken(), steps.size());
    EXPECT_EQ(textui_testing::overruns(), 0);
  }
}

// Both are at namespace scope for the key source, a lambda without captures. The pointer owns
// nothing: the fixture's pc keeps the machine alive.
platform::VirtualPc* watchedMachine;
bool pointerVisibleWhileUp;

TEST_F(MessageBoxTest, ThePointerIsHiddenWhileCellsAreWrittenAndShownAfter) {
  start(platform::FakeKind::kVga);
  textui::resetMouse();
  textui::showPointer();
  ASSERT_TRUE(pc->pointerVisible());
  watchedMachine = pc.get();
  pointerVisibleWhileUp = false;
  // Asked for a key once the drawing is over, so the pointer must be back by then.
  textui::setKeyEventSourceForTest([]() {
    pointerVisibleWhileUp = watchedMachine->pointerVisible();
    platform::KeyEvent ev;
    ev.kind = platform::KeyEvent::kKey;
    ev.key = 13;
    return ev;
  });
  textui::messageBox(errorBox());
  EXPECT_TRUE(pointerVisibleWhileUp);
  EXPECT_TRUE(pc->pointerVisible());
  // Each hide had its matching show: the counter is neither used up nor raised by the box.
  EXPECT_EQ(textui::mouseState().showCounter, 1);
  // Hidden before the box, hidden after it.
  textui::hidePointer();
  textui_testing::startScript(pc.get(), keys({13}));
  // With the counter at 0 the box has no pointer to hide, and so must not show one when it is
  // done.
  textui::messageBox(errorBox());
  EXPECT_FALSE(pc->pointerVisible());
}

TEST_F(MessageBoxTest, WithoutADisplayTheFrameRowsAreWrittenAsText) {
  start(platform::FakeKind::kNoDisplay);
  // Blanks replace the dot pattern of start, since the plain text holds whole screen rows and the
  // dots would appear on both sides of the box.
  for (int row = 0; row < textui::screenRows(); ++row) textui::fillCells(0, row, 80, ' ', 0x07);
  std::string out;
  platform::captureConsoleForTest(&out);
  // messageBox goes by this switch and not by the kind of machine, so the test has to turn it on.
  textui::setPlainTextBoxes(true);
  textui_testing::startScript(pc.get(), keys({13}));
  EXPECT_EQ(textui::messageBox(errorBox()), 13);
  // The title starts at column 24 and the frame three columns further right. Only rows 12 to 15
  // are expected: the blank rows of the area above and below the frame are not written, and
  // trailing blanks are cut.
  std::string pad(24, ' ');
  EXPECT_EQ(out, pad + "Error al visualizar archivo PCX\n" + pad +
                     "   ║ El archivo no existe. ║\n" + pad + "   ║          Ok           ║\n" +
                     pad + "   ╚═══════════════════════╝\n");
}

// The switch is left off here, so the box is drawn but the captured output stays empty.
TEST_F(MessageBoxTest, WithADisplayNothingIsWrittenAsText) {
  start(platform::FakeKind::kVga);
  std::string out;
  platform::captureConsoleForTest(&out);
  textui_testing::startScript(pc.get(), keys({13}));
  textui::messageBox(errorBox());
  EXPECT_EQ(out, "");
}

}  // namespace
