// The key decoder: byte sequences from a terminal or a pipe to PC key codes.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/platform_internal.h"

namespace {

using platform::KeyEvent;

// Decodes all of `bytes` as a pipe that has ended would: the key codes in
// order (mouse events as -1000 - button, skipped events not listed).
std::vector<int> decodeAll(std::string_view bytes) {
  std::vector<int> keys;
  // Each pass decodes one event from the front and drops its bytes. With atEnd true the decoder
  // may not ask for more, so each pass has to use at least one byte until kEnd comes.
  for (;;) {
    std::size_t used = 0;
    KeyEvent e = platform::decodeKeyBytes(bytes, true, &used);
    if (e.kind == KeyEvent::kEnd) break;
    // Using 0 bytes would repeat this loop for ever, and remove_prefix past the end of the view is
    // undefined, so both stop here as a failure.
    if (used == 0 || used > bytes.size()) {
      ADD_FAILURE() << "no progress at end of input";
      break;
    }
    if (e.kind == KeyEvent::kKey) keys.push_back(e.key);
    // Negative numbers keep the mouse apart from the expected key codes: button 0 gives -1000,
    // button 2 gives -1002.
    if (e.kind == KeyEvent::kMouse) keys.push_back(-1000 - e.mouse.button);
    bytes.remove_prefix(used);
  }
  return keys;
}

// One row of a table test. The bytes are a std::string so that they can hold a zero byte, as
// ctrl_space does; empty keys mean the input is used up without giving a key.
struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<int> keys;
};

TEST(KeyDecoder, SequencesGivePcKeyCodes) {
  using namespace platform;
  // A sequence that breaks off uses up only its ESC, and the rest is decoded as plain keys: ESC [
  // 1 ; 5 at the end gives five keys. A complete sequence with no PC key is swallowed whole, as
  // ESC [ 99 ~ is. The modifier is one more than its bits, and Ctrl is bit 4: in 1;5 it is 5 - 1 =
  // 4, so Ctrl is held; in 1;2 it is 1, so the key stays plain.
  const KeyCase cases[] = {
      {"letter", "a", {'a'}},
      {"enter_cr", "\r", {kKeyEnter}},
      {"enter_lf", "\n", {kKeyEnter}},
      {"enter_cr_lf_is_one", "\r\n", {kKeyEnter}},
      {"lf_cr_is_two", "\n\r", {kKeyEnter, kKeyEnter}},
      {"cr_cr_lf", "\r\r\n", {kKeyEnter, kKeyEnter}},
      {"backspace_del", "\x7f", {kKeyBackspace}},
      {"backspace_ctrl_h", "\b", {kKeyBackspace}},
      {"tab", "\t", {kKeyTab}},
      {"ctrl_c", "\x03", {kKeyBreak}},
      {"ctrl_space", std::string(1, '\0'), {256 + 3}},
      {"up", "\x1b[A", {kKeyUp}},
      {"down", "\x1b[B", {kKeyDown}},
      {"right", "\x1b[C", {kKeyRight}},
      {"left", "\x1b[D", {kKeyLeft}},
      {"home_csi", "\x1b[H", {kKeyHome}},
      {"end_csi", "\x1b[F", {kKeyEnd}},
      {"up_ss3", "\x1bOA", {kKeyUp}},
      {"left_ss3", "\x1bOD", {kKeyLeft}},
      {"home_ss3", "\x1bOH", {kKeyHome}},
      {"end_ss3", "\x1bOF", {kKeyEnd}},
      {"home_tilde_1", "\x1b[1~", {kKeyHome}},
      {"home_tilde_7", "\x1b[7~", {kKeyHome}},
      {"insert", "\x1b[2~", {kKeyInsert}},
      {"delete", "\x1b[3~", {kKeyDelete}},
      {"end_tilde_4", "\x1b[4~", {kKeyEnd}},
      {"end_tilde_8", "\x1b[8~", {kKeyEnd}},
      {"page_up", "\x1b[5~", {kKeyPageUp}},
      {"page_down", "\x1b[6~", {kKeyPageDown}},
      {"f1_ss3", "\x1bOP", {kKeyF1}},
      {"f2_ss3", "\x1bOQ", {kKeyF1 + 1}},
      {"f3_ss3", "\x1bOR", {kKeyF1 + 2}},
      {"shift_f3_csi", "\x1b[1;2R", {kKeyF1 + 2}},
      // A cursor report from the terminal that came late is no key.
      {"late_cursor_report", "\x1b[12;31Rx", {'x'}},
      {"f4_ss3", "\x1bOS", {kKeyF1 + 3}},
      {"f1_tilde", "\x1b[11~", {kKeyF1}},
      {"f5", "\x1b[15~", {kKeyF1 + 4}},
      {"f6", "\x1b[17~", {kKeyF1 + 5}},
      {"f7", "\x1b[18~", {kKeyF1 + 6}},
      {"f8", "\x1b[19~", {kKeyF1 + 7}},
      {"f9", "\x1b[20~", {kKeyF1 + 8}},
      {"f10", "\x1b[21~", {kKeyF10}},
      {"f11", "\x1b[23~", {kKeyF11}},
      {"f12", "\x1b[24~", {kKeyF12}},
      {"f1_linux_console", "\x1b[[A", {kKeyF1}},
      {"f5_linux_console", "\x1b[[E", {kKeyF1 + 4}},
      {"shift_tab", "\x1b[Z", {kKeyShiftTab}},
      {"ctrl_left", "\x1b[1;5D", {kKeyCtrlLeft}},
      {"ctrl_right", "\x1b[1;5C", {kKeyCtrlRight}},
      {"shift_left_is_left", "\x1b[1;2D", {kKeyLeft}},
      {"ctrl_page_up", "\x1b[5;5~", {256 + 132}},
      {"lone_esc_at_end", "\x1b", {kKeyEsc}},
      {"esc_esc", "\x1b\x1b", {kKeyEsc, kKeyEsc}},
      {"esc_then_letter", "\x1bx", {kKeyEsc, 'x'}},
      {"esc_then_enter", "\x1b\r", {kKeyEsc, kKeyEnter}},
      {"esc_bracket_cut_short", "\x1b[", {kKeyEsc, '['}},
      {"esc_o_cut_short", "\x1bO", {kKeyEsc, 'O'}},
      {"csi_params_cut_short", "\x1b[1;5", {kKeyEsc, '[', '1', ';', '5'}},
      {"csi_broken_by_control", "\x1b[1\x01", {kKeyEsc, '[', '1', 1}},
      {"unknown_csi_ignored", "\x1b[99~x", {'x'}},
      {"unknown_final_ignored", "\x1b[5Jx", {'x'}},
      {"keys_in_a_row", "a\x1b[Db\x1b[3~", {'a', kKeyLeft, 'b', kKeyDelete}},
      {"mouse_press_left", "\x1b[<0;10;5M", {-1000}},
      {"mouse_release_right", "\x1b[<2;1;1m", {-1002}},
      {"mouse_wheel_ignored", "\x1b[<64;3;3Mz", {'z'}},
      {"mouse_bad_fields_ignored", "\x1b[<0;1Mz", {'z'}},
      {"overlong_sequence_not_a_key", "\x1b[" + std::string(40, '1') + "~",
       [] {
         // Forty digits run past the decoder's 32-byte limit, so only the ESC is used up; the
         // bracket, the digits and the tilde then come out one by one as ordinary characters.
         std::vector<int> k = {27, '['};
         for (int i = 0; i < 40; ++i) k.push_back('1');
         k.push_back('~');
         return k;
       }()},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, RawPcKeysAreLeftAsThey) {
  // Every ASCII byte except the ones above decodes to itself.
  for (int b = 1; b < 128; ++b) {
    // Zero is outside the loop because it decodes to 256 + 3, not to itself.
    if (b == 8 || b == 10 || b == 13 || b == 27 || b == 127) continue;
    EXPECT_EQ(decodeAll(std::string(1, static_cast<char>(b))), std::vector<int>{b}) << b;
  }
}

TEST(KeyDecoder, Utf8InputBecomesCp850) {
  // Invalid bytes are dropped one at a time, while a valid character without a CP850 code goes as
  // a whole; either way the letters around it must survive. The split literals keep a following
  // 'a' or 'b' from being read as another digit of the hex escape.
  const KeyCase cases[] = {
      {"n_tilde", "ñ", {0xA4}},
      {"N_tilde", "Ñ", {0xA5}},
      {"accents", "áéíóú", {0xA0, 0x82, 0xA1, 0xA2, 0xA3}},
      {"inverted_marks", "¿¡", {0xA8, 0xAD}},
      {"u_diaeresis", "ü", {0x81}},
      {"euro_dropped", "a€b", {'a', 'b'}},
      {"cjk_dropped", "中", {}},
      {"emoji_dropped", "x😀y", {'x', 'y'}},
      {"smiley_glyph_dropped", "☺", {}},
      {"stray_continuation_dropped",
       "a\x80"
       "b",
       {'a', 'b'}},
      {"overlong_dropped",
       "\xC0\xAF"
       "b",
       {'b'}},
      {"surrogate_dropped",
       "\xED\xA0\x80"
       "b",
       {'b'}},
      {"cut_short_at_end_dropped", "a\xC3", {'a'}},
      {"lead_then_ascii",
       "\xC3"
       "a",
       {'a'}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, IncompleteInputWaitsWhileMoreMayCome) {
  // Each of these could still grow into something longer: an escape sequence, a CR LF pair or a
  // UTF-8 character. None may be settled while atEnd is false.
  const char* prefixes[] = {"\x1b", "\x1b[", "\x1b[1;",  "\x1b[<0;1", "\x1bO",
                            "\r",   "\xC3",  "\xE2\x82", "\x1b[["};
  for (const char* p : prefixes) {
    // The 99 shows that the decoder itself sets the count to 0 when it waits.
    std::size_t used = 99;
    KeyEvent e = platform::decodeKeyBytes(p, false, &used);
    EXPECT_EQ(e.kind, KeyEvent::kNone) << p;
    EXPECT_EQ(used, 0u) << p;
  }
}

TEST(KeyDecoder, EmptyInput) {
  std::size_t used = 99;
  // With no bytes, atEnd alone decides between nothing yet and the end of the input.
  EXPECT_EQ(platform::decodeKeyBytes("", false, &used).kind, KeyEvent::kNone);
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(platform::decodeKeyBytes("", true, &used).kind, KeyEvent::kEnd);
}

TEST(KeyDecoder, MouseReportFields) {
  std::size_t used = 0;
  KeyEvent e = platform::decodeKeyBytes("\x1b[<2;10;5M", false, &used);
  ASSERT_EQ(e.kind, KeyEvent::kMouse);
  // ESC, [, <, 2, ;, 1, 0, ;, 5 and M make 10 bytes. The terminal counts columns and rows from 1
  // and the event from 0, so 10 and 5 become 9 and 4.
  EXPECT_EQ(used, 10u);
  EXPECT_EQ(e.mouse.button, 2);
  EXPECT_EQ(e.mouse.column, 9);
  EXPECT_EQ(e.mouse.row, 4);
  EXPECT_TRUE(e.mouse.pressed);
  e = platform::decodeKeyBytes("\x1b[<0;80;25m", false, &used);
  ASSERT_EQ(e.kind, KeyEvent::kMouse);
  // A final lower-case m means release; the button number is the same as for the press.
  EXPECT_FALSE(e.mouse.pressed);
  EXPECT_EQ(e.mouse.column, 79);
  EXPECT_EQ(e.mouse.row, 24);
  // Dragging with the left button held reports it still pressed.
  e = platform::decodeKeyBytes("\x1b[<32;3;4M", false, &used);
  ASSERT_EQ(e.kind, KeyEvent::kMouse);
  // The low two bits hold the button, and 32 & 3 is 0. Since 32 does not contain the wheel bit,
  // 64, the report is kept.
  EXPECT_EQ(e.mouse.button, 0);
  EXPECT_TRUE(e.mouse.pressed);
}

TEST(KeyDecoder, LatinOneInput) {
  // The input character set is shared by the whole process, so it has to be put back to UTF-8
  // below or later tests would decode their bytes through the Latin-1 table.
  platform::host::useInputCharset("ISO-8859-1");
  EXPECT_EQ(decodeAll("\xF1\xD1"
                      "a"),
            (std::vector<int>{0xA4, 0xA5, 'a'}));
  EXPECT_EQ(decodeAll("\x80"), std::vector<int>{});  // a C1 control: no CP850 form
  platform::host::useInputCharset("UTF-8");
  EXPECT_EQ(decodeAll("ñ"), std::vector<int>{0xA4});
}

// Every prefix of every byte string either waits (nothing used) or makes
// progress, and never reads past its end; at the end it always progresses.
TEST(KeyDecoder, AlwaysProgressesOnArbitraryBytes) {
  // Drawing from the bytes of real sequences makes the random strings run into half-finished
  // escapes and characters far more often than evenly spread bytes would.
  std::string sample = "\x1b[<0;1;1M\x1b[1;5D\x1bO\xC3\xA4\r\n\x1b\x1b[[A\xF0\x9F\x98\x80\x7f";
  for (unsigned seed = 0; seed < 200; ++seed) {
    std::string bytes;
    // The generator starts from the loop's seed, so every run tries the same 200 strings; unsigned
    // arithmetic wraps around by definition.
    unsigned x = seed * 2654435761u + 1;
    for (int i = 0; i < 24; ++i) {
      x = x * 1103515245u + 12345u;
      // The upper bits are used because the low bits of a generator of this kind repeat after a
      // short cycle.
      bytes.push_back(sample[(x >> 16) % sample.size()]);
    }
    // The cuts run from the empty view to all 24 bytes, so a sequence is broken at each possible
    // place.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      std::string_view view(bytes.data(), cut);
      std::size_t used = 0;
      platform::decodeKeyBytes(view, false, &used);
      // Using 0 bytes is allowed here, as it means waiting; using more than the view holds is not.
      EXPECT_LE(used, cut);
    }
    // With the end of input declared, decodeAll fails the test if any step uses nothing.
    decodeAll(bytes);
  }
}

}  // namespace
