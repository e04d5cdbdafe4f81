// The interpreter's built-in commands, line by line over a small tree of
// files: what the console shows and what the tree holds afterwards. Every
// case compares the whole tree, so a line that made anything it should not
// (a file named after a redirection, a folder from a second command) fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/shell/command_interpreter.h"
#include "platform/shell/shell_fixture.h"
#include "platform/testing/faulty_file_system.h"
#include "platform/testing/memory_file_system.h"

namespace platform::shell::testing {
namespace {

// One row of the table below. The rows are filled in by position, so a new or moved field means
// changing each of them. In the entries, a path under W/ lies in the working folder and one under
// H/ in the folder that drive C stands for: mkdir nueva gives W/nueva, mkdir c:vorn20 gives
// H/vorn20. Contents of <dir> mean a folder, and a leading [x] means a file with the run bit.
struct LineCase {
  const char* name;
  // With kBelowHome the working folder is itself reachable through drive C, as c:trabajo. The rows
  // that copy bosque.tlt to c:trabajo depend on this: both names then lead to one file, and the
  // copy has to be refused.
  Where where;
  // A folder stands before the files inside it, as H/fotos before H/fotos/a.pcx.
  std::vector<Entry> extra;  // made before the line runs
  // A std::string with its own length, since a line may hold a NUL byte. In
  // second_line_after_nul_byte_ignored the count is 11 for "mkdir nueva", 1 for the NUL and 10 for
  // "mkdir otra", 22 in all; built without the count, the string would end at the NUL and the row
  // would test nothing.
  std::string line;
  // The exact text, complaints included. It is empty where > nul stands on the line, because that
  // discards the complaints and the list of copied names along with the report. A redirection to
  // anything else is refused with a message and the command is not carried out.
  std::string output;          // the console, UTF-8
  // Laid over the tree as it was before the line, so unchanged files are not listed and an empty
  // list means that nothing may change. A removed entry cannot be expressed here: if a line
  // deletes something, its row fails.
  std::vector<Entry> changed;  // entries new or different afterwards
};

// This constant and the next must stay above kLineCases, whose rows join them to other text.
// Strings at namespace scope are built in the order they are defined, so a row placed earlier
// would read a string not yet constructed.
const std::string kOneCopied = "        1 archivo(s) copiado(s)\n";
// Follows the complaint when copy understood its parameters but copied nothing, as with a missing
// source or another drive. It is absent when the line is rejected earlier: no parameter, too many
// parameters, or a redirection that is not to nul.
const std::string kNoneCopied = "        0 archivo(s) copiado(s)\n";
const Where kBelow = Where::kBelowHome;
const Where kOutside = Where::kOutsideHome;

// Files a row uses without listing them, such as bosque.tlt or BOSQUE1.PCX, belong to the tree
// prepare makes. Some rows rest on a fallback: vorn20.exe takes the program vorn20 because no file
// of the full name exists, while viejo.exe exists and is taken as it is. For type, one invalid
// byte decides the whole file: C3 B1 alone would show as ñ, but with a stray A4 in the file they
// show as ├▒. Literals are split after an escape like \xFF when the next letter is a hex digit,
// which would otherwise join the escape.
const LineCase kLineCases[] = {
    // --- copy: one file -------------------------------------------------
    {"copy_file_to_file",
     kBelow,
     {},
     "copy bosque.tlt nuevo.tlt",
     kOneCopied,
     {{"W/nuevo.tlt", "TITULO\r\n"}}},
    {"copy_upper_case_command_and_name",
     kBelow,
     {},
     "COPY BOSQUE.TLT Nuevo.Tlt",
     kOneCopied,
     {{"W/Nuevo.Tlt", "TITULO\r\n"}}},
    {"copy_report_discarded_by_nul",
     kBelow,
     {},
     "copy bosque.tlt nuevo.tlt >nul",
     "",
     {{"W/nuevo.tlt", "TITULO\r\n"}}},
    {"copy_report_discarded_by_spaced_upper_nul",
     kBelow,
     {},
     "Copy bosque.tlt nuevo.tlt  >  NUL  ",
     "",
     {{"W/nuevo.tlt", "TITULO\r\n"}}},
    {"copy_replaces_an_existing_file",
     kBelow,
     {},
     "copy otro.txt bosque.tlt",
     kOneCopied,
     {{"W/bosque.tlt", "otro"}}},
    {"copy_is_byte_exact",
     kBelow,
     {{"W/datos.bin", std::string("a\0\x1A\r\n\xFF"
                                  "b",
                                  7)}},
     "copy datos.bin copia.bin",
     kOneCopied,
     {{"W/copia.bin", std::string("a\0\x1A\r\n\xFF"
                                  "b",
                                  7)}}},
    {"copy_into_existing_folder_keeps_name",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "copy bosque.tlt c:vorn20",
     kOneCopied,
     {{"H/vorn20/bosque.tlt", "TITULO\r\n"}}},
    {"copy_into_folder_with_backslash",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "copy bosque.tlt c:\\vorn20\\",
     kOneCopied,
     {{"H/vorn20/bosque.tlt", "TITULO\r\n"}}},
    {"copy_to_drive_c_root",
     kOutside,
     {},
     "copy bosque.tlt c:",
     kOneCopied,
     {{"H/bosque.tlt", "TITULO\r\n"}}},
    {"copy_without_target_into_working_folder",
     kBelow,
     {{"H/nota.txt", "nota"}},
     "copy c:nota.txt",
     kOneCopied,
     {{"W/nota.txt", "nota"}}},
    {"copy_from_below_home_to_c",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "copy otro.txt c:vorn20 > nul",
     "",
     {{"H/vorn20/otro.txt", "otro"}}},
    {"copy_from_outside_home_to_c",
     kOutside,
     {{"H/vorn20", "<dir>"}},
     "copy otro.txt c:vorn20 > nul",
     "",
     {{"H/vorn20/otro.txt", "otro"}}},
    {"copy_replaces_same_name_in_other_case",
     kBelow,
     {{"H/vorn20", "<dir>"}, {"H/vorn20/BOSQUE.TLT", "viejo"}},
     "copy bosque.tlt c:vorn20",
     kOneCopied,
     {{"H/vorn20/BOSQUE.TLT", "TITULO\r\n"}}},
    {"copy_exe_name_takes_host_program_and_run_bit",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "copy vorn20.exe c:vorn20 > nul",
     "",
     {{"H/vorn20/vorn20", "[x]programa"}}},
    {"copy_com_name_any_case",
     kOutside,
     {{"H/vorn20", "<dir>"}},
     "copy VORN20.COM c:vorn20",
     kOneCopied,
     {{"H/vorn20/vorn20", "[x]programa"}}},
    {"copy_existing_exe_file_is_taken_as_such",
     kBelow,
     {{"W/viejo.exe", "MZ"}, {"W/viejo", "[x]otro"}, {"H/vorn20", "<dir>"}},
     "copy viejo.exe c:vorn20",
     kOneCopied,
     {{"H/vorn20/viejo.exe", "MZ"}}},
    {"copy_plain_file_gets_no_run_bit",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "copy bosque c:vorn20",
     kOneCopied,
     {{"H/vorn20/bosque", "juego\n"}}},
    {"copy_folder_source_copies_its_files",
     kBelow,
     {{"W/sub", "<dir>"}, {"W/sub/a.txt", "a"}, {"W/sub/b", "b"}, {"H/vorn20", "<dir>"}},
     "copy sub c:vorn20",
     "a.txt\nb\n        2 archivo(s) copiado(s)\n",
     {{"H/vorn20/a.txt", "a"}, {"H/vorn20/b", "b"}}},

    // --- copy: wildcards ----------------------------------------------------
    {"copy_star_pcx_lists_and_counts",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "copy *.pcx c:vorn20",
     "BOSQUE1.PCX\nbosque2.pcx\n        2 archivo(s) copiado(s)\n",
     {{"H/vorn20/BOSQUE1.PCX", "pcx uno"}, {"H/vorn20/bosque2.pcx", "pcx dos"}}},
    {"copy_star_pcx_to_nul",
     kOutside,
     {{"H/vorn20", "<dir>"}},
     "copy *.pcx c:vorn20 > nul",
     "",
     {{"H/vorn20/BOSQUE1.PCX", "pcx uno"}, {"H/vorn20/bosque2.pcx", "pcx dos"}}},
    {"copy_bosque_star_takes_file_without_dot",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "copy bosque.* c:vorn20 > nul",
     "",
     {{"H/vorn20/bosque", "juego\n"}, {"H/vorn20/bosque.tlt", "TITULO\r\n"}}},
    {"copy_question_mark",
     kBelow,
     {{"W/bosque.pcx", "pcx cero"}, {"H/vorn20", "<dir>"}},
     "copy BOSQUE?.pcx c:vorn20 >nul",
     "",
     {{"H/vorn20/BOSQUE1.PCX", "pcx uno"},
      {"H/vorn20/bosque.pcx", "pcx cero"},
      {"H/vorn20/bosque2.pcx", "pcx dos"}}},
    {"copy_wildcard_in_other_folder",
     kOutside,
     {{"H/fotos", "<dir>"}, {"H/fotos/a.pcx", "A"}, {"H/fotos/b.txt", "B"}},
     "copy c:fotos\\*.PCX",
     "a.pcx\n" + kOneCopied,
     {{"W/a.pcx", "A"}}},
    {"copy_wildcard_skips_folders_and_hidden_files",
     kBelow,
     {{"W/carpeta.pcx", "<dir>"}, {"W/.oculto.pcx", "h"}, {"H/vorn20", "<dir>"}},
     "copy *.pcx c:vorn20 >nul",
     "",
     {{"H/vorn20/BOSQUE1.PCX", "pcx uno"}, {"H/vorn20/bosque2.pcx", "pcx dos"}}},
    {"copy_to_target_pattern",
     kBelow,
     {},
     "copy *.pcx *.bak",
     "BOSQUE1.PCX\nbosque2.pcx\n        2 archivo(s) copiado(s)\n",
     {{"W/BOSQUE1.bak", "pcx uno"}, {"W/bosque2.bak", "pcx dos"}}},
    {"copy_many_into_one_file_refused",
     kBelow,
     {},
     "copy *.pcx uno.pcx",
     "No se pueden copiar varios archivos en uno solo\n" + kNoneCopied,
     {}},

    // --- copy: refusals -------------------------------------------------
    {"copy_onto_itself_refused",
     kBelow,
     {},
     "copy bosque.tlt bosque.tlt",
     "El archivo no puede copiarse sobre sí mismo\n" + kNoneCopied,
     {}},
    {"copy_onto_itself_other_case_refused",
     kBelow,
     {},
     "copy bosque.tlt BOSQUE.TLT",
     "El archivo no puede copiarse sobre sí mismo\n" + kNoneCopied,
     {}},
    {"copy_onto_itself_through_folder_refused",
     kBelow,
     {},
     "copy bosque.tlt .",
     "El archivo no puede copiarse sobre sí mismo\n" + kNoneCopied,
     {}},
    {"copy_onto_itself_through_drive_c",
     kBelow,
     {},
     "copy bosque.tlt c:trabajo\\bosque.tlt",
     "El archivo no puede copiarse sobre sí mismo\n" + kNoneCopied,
     {}},
    {"copy_onto_itself_through_drive_c_folder",
     kBelow,
     {},
     "copy bosque.tlt c:trabajo",
     "El archivo no puede copiarse sobre sí mismo\n" + kNoneCopied,
     {}},
    {"copy_onto_itself_quiet_under_nul", kBelow, {}, "copy bosque.tlt bosque.tlt >nul", "", {}},
    {"copy_missing_source",
     kBelow,
     {},
     "copy falta.tlt nuevo.tlt",
     "No se encontró el archivo - falta.tlt\n" + kNoneCopied,
     {}},
    {"copy_missing_source_quiet_under_nul", kBelow, {}, "copy falta.tlt nuevo.tlt >nul", "", {}},
    {"copy_pattern_matching_nothing",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "copy *.doc c:vorn20",
     "No se encontró el archivo - *.doc\n" + kNoneCopied,
     {}},
    {"copy_target_in_missing_folder",
     kBelow,
     {},
     "copy bosque.tlt nada\\x.tlt",
     "No se puede crear el archivo de destino - nada\\x.tlt\n" + kNoneCopied,
     {}},
    {"copy_target_missing_folder_with_backslash",
     kBelow,
     {},
     "copy bosque.tlt c:nada\\",
     "No se puede crear el archivo de destino - c:nada\\\n" + kNoneCopied,
     {}},
    {"copy_other_drive",
     kBelow,
     {},
     "copy bosque.tlt d:x.tlt",
     "Especificación de unidad no válida\n" + kNoneCopied,
     {}},
    {"copy_without_parameters", kBelow, {}, "copy", "Falta un parámetro obligatorio\n", {}},
    {"copy_too_many_parameters",
     kBelow,
     {},
     "copy bosque.tlt x.tlt y.tlt",
     "Demasiados parámetros - y.tlt\n",
     {}},

    // --- type ---------------------------------------------------------------
    {"type_shows_file", kBelow, {}, "type bosque.tlt", "TITULO\n", {}},
    {"type_any_case", kBelow, {}, "TYPE BOSQUE.TLT", "TITULO\n", {}},
    {"type_control_bytes_and_ctrl_z",
     kBelow,
     {{"W/rotulo.tlt",
       "Hola\r\nA\tB\x07\x01"
       "fin\x1A"
       "oculto\r\n"}},
     "type rotulo.tlt",
     "Hola\nA\tB\a\xE2\x98\xBA"
     "fin",
     {}},
    {"type_cp850_letters",
     kBelow,
     {{"W/a.tlt",
       "Espa\xA4"
       "a \xAD"
       "Hola!\r\n"}},
     "type a.tlt",
     "España ¡Hola!\n",
     {}},
    // A title written on Linux (UTF-8) shows as its characters; a CP850
    // title whose bytes happen to read as UTF-8 without any multi-byte
    // character, or any file not entirely valid UTF-8, byte for byte.
    {"type_utf8_title",
     kBelow,
     {{"W/u.tlt", "Una aventura (a\xC3\xB1o 2024) \xE2\x82\xAC\r\n"}},
     "type u.tlt",
     "Una aventura (año 2024) ?\n",
     {}},
    {"type_utf8_with_byte_order_mark",
     kBelow,
     {{"W/b.tlt",
       "\xEF\xBB\xBF"
       "Espa\xC3\xB1"
       "a\n"}},
     "type b.tlt",
     "España\n",
     {}},
    {"type_utf8_control_glyph_has_no_cp850_form",
     kBelow,
     {{"W/g.tlt", "\xE2\x98\xBA\xC3\xA9\n"}},
     "type g.tlt",
     "?é\n",
     {}},
    {"type_cp850_that_is_not_utf8",
     kBelow,
     {{"W/c.tlt", "a\xA4o \xC3\xB1\xA4\n"}},
     "type c.tlt",
     "año ├▒ñ\n",
     {}},
    {"type_on_drive_c", kOutside, {{"H/nota.txt", "nota\n"}}, "type c:nota.txt", "nota\n", {}},
    {"type_name_with_blanks",
     kBelow,
     {{"W/mi juego.tlt", "mio\n"}},
     "type mi juego.tlt",
     "mio\n",
     {}},
    {"type_to_nul_shows_nothing", kBelow, {}, "type bosque.tlt >nul", "", {}},
    {"type_missing_file",
     kBelow,
     {},
     "type falta.tlt",
     "No se encontró el archivo - falta.tlt\n",
     {}},
    {"type_missing_file_under_nul", kBelow, {}, "type falta.tlt > NUL", "", {}},
    {"type_folder", kBelow, {{"W/sub", "<dir>"}}, "type sub", "Acceso denegado - sub\n", {}},
    {"type_other_drive",
     kBelow,
     {},
     "type a:bosque.tlt",
     "Especificación de unidad no válida\n",
     {}},
    {"type_without_name", kBelow, {}, "type", "Falta un parámetro obligatorio\n", {}},

    // --- mkdir / md -------------------------------------------------------
    {"mkdir_on_drive_c_from_below_home", kBelow, {}, "mkdir c:vorn20", "", {{"H/vorn20", "<dir>"}}},
    {"mkdir_on_drive_c_from_outside_home",
     kOutside,
     {},
     "MKDIR C:VORN20",
     "",
     {{"H/VORN20", "<dir>"}}},
    {"md_short_form", kBelow, {}, "Md c:vorn20", "", {{"H/vorn20", "<dir>"}}},
    {"mkdir_in_working_folder", kOutside, {}, "mkdir nueva", "", {{"W/nueva", "<dir>"}}},
    {"mkdir_with_trailing_backslash", kBelow, {}, "mkdir c:vorn20\\", "", {{"H/vorn20", "<dir>"}}},
    {"mkdir_existing_folder",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "mkdir c:vorn20",
     "No se puede crear el directorio\n",
     {}},
    {"mkdir_existing_folder_other_case",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "mkdir c:VORN20",
     "No se puede crear el directorio\n",
     {}},
    {"mkdir_over_a_file", kBelow, {}, "mkdir otro.txt", "No se puede crear el directorio\n", {}},
    {"mkdir_missing_parent",
     kBelow,
     {},
     "mkdir nada\\sub",
     "No se puede crear el directorio\n",
     {}},
    {"mkdir_complaint_discarded_by_nul",
     kBelow,
     {{"H/vorn20", "<dir>"}},
     "md c:vorn20 >nul",
     "",
     {}},
    {"mkdir_other_drive", kBelow, {}, "mkdir e:vorn20", "Especificación de unidad no válida\n", {}},
    {"mkdir_without_name", kBelow, {}, "mkdir", "Falta un parámetro obligatorio\n", {}},

    // --- lines that must do only what their command means ------------------
    {"nothing_on_empty_line", kBelow, {}, "   ", "", {}},
    {"semicolon_is_part_of_the_name",
     kBelow,
     {},
     "type bosque.tlt;mkdir x",
     "No se encontró el archivo - bosque.tlt;mkdir x\n",
     {}},
    {"pipe_is_part_of_the_name",
     kBelow,
     {},
     "type bosque.tlt|mkdir x",
     "No se encontró el archivo - bosque.tlt|mkdir x\n",
     {}},
    {"and_and_is_an_extra_parameter",
     kBelow,
     {},
     "copy bosque.tlt x.tlt && mkdir y",
     "Demasiados parámetros - &&\n",
     {}},
    {"and_and_glued_is_part_of_the_name",
     kBelow,
     {},
     "copy bosque.tlt x.tlt&&mkdir",
     kOneCopied,
     {{"W/x.tlt&&mkdir", "TITULO\r\n"}}},
    {"dollar_paren_makes_only_that_folder",
     kBelow,
     {},
     "mkdir $(touch hecho)",
     "",
     {{"W/$(touch hecho)", "<dir>"}}},
    {"backquotes_make_only_that_folder",
     kBelow,
     {},
     "mkdir `touch hecho`",
     "",
     {{"W/`touch hecho`", "<dir>"}}},
    {"dollar_paren_as_copy_target",
     kBelow,
     {},
     "copy otro.txt $(reboot) > nul",
     "",
     {{"W/$(reboot)", "otro"}}},
    {"redirection_to_a_file_refused",
     kBelow,
     {},
     "type bosque.tlt > salida.txt",
     "Sólo se admite la redirección > nul\n",
     {}},
    {"redirection_to_a_file_refused_for_copy",
     kBelow,
     {},
     "copy bosque.tlt x.tlt >salida",
     "Sólo se admite la redirección > nul\n",
     {}},
    {"redirection_to_a_file_refused_for_mkdir",
     kBelow,
     {},
     "mkdir nueva >>salida",
     "Sólo se admite la redirección > nul\n",
     {}},
    {"redirection_to_nothing_refused",
     kBelow,
     {},
     "mkdir nueva >",
     "Sólo se admite la redirección > nul\n",
     {}},
    {"redirection_to_nul_and_a_file_refused",
     kBelow,
     {},
     "mkdir nueva >nul >salida",
     "Sólo se admite la redirección > nul\n",
     {}},
    {"second_line_after_line_feed_ignored",
     kBelow,
     {},
     "mkdir nueva\nmkdir otra",
     "",
     {{"W/nueva", "<dir>"}}},
    {"second_line_after_nul_byte_ignored",
     kBelow,
     {},
     std::string("mkdir nueva\0mkdir otra", 22),
     "",
     {{"W/nueva", "<dir>"}}},
};

// Adds nothing to ShellFixture; it gives these tests their own suite name and lets their bodies
// reach its prepare, snapshot, hostPath and console_.
class BuiltInCommands : public ShellFixture {};

// All rows run inside one test. The checks are EXPECT, not ASSERT, so a failing row still reaches
// its TearDown and the rows after it are run too.
TEST_F(BuiltInCommands, Lines) {
  for (const LineCase& c : kLineCases) {
    // Puts the row's name into each failure message of this pass. Without it a failure would show
    // only the line of the check, which is the same for all rows.
    SCOPED_TRACE(c.name);
    // Rows need a fresh tree: several of them create H/vorn20 with mkdir and expect silence, which
    // would turn into a complaint if the folder were left from an earlier row.
    prepare(c.where, c.extra);
    // Taken after prepare and before the command, so it already holds the row's extra entries.
    std::map<std::string, std::string> expected = snapshot();
    // Assigning by path covers both kinds of change: nuevo.tlt adds a key, while copying otro.txt
    // over bosque.tlt replaces "TITULO\r\n" by "otro". When a copy replaces BOSQUE.TLT, the key
    // keeps the old spelling, so a second file named bosque.tlt beside it would fail the
    // comparison.
    for (const Entry& entry : c.changed) expected[entry.path] = entry.contents;

    platform::runCommandLine(c.line);

    EXPECT_EQ(console_, c.output);
    EXPECT_EQ(snapshot(), expected);
    // Called by hand because the framework does it once per test, not once per row. It runs again
    // after the last row with no prepare in between, so TearDown has to bear being called twice in
    // a row.
    TearDown();
  }
}

// Two names of one file (a hard link) are the same file: the copy is
// refused and the file keeps its contents.
TEST_F(BuiltInCommands, CopyOntoAHardLinkOfItselfRefused) {
  prepare(Where::kOutsideHome, {});
  // The link needs host paths, and prepare must have made bosque.tlt first. ASSERT stops here if
  // linking fails: without duro.tlt the copy would simply succeed and the checks below would blame
  // the wrong thing.
  ASSERT_EQ(::link(hostPath("W/bosque.tlt").c_str(), hostPath("W/duro.tlt").c_str()), 0);
  // Taken after linking, so W/duro.tlt is part of what must stay the same.
  std::map<std::string, std::string> before = snapshot();
  platform::runCommandLine("copy bosque.tlt duro.tlt");
  // The same complaint as for equal names, though these two differ in more than case: comparing
  // spellings is not enough to find that source and target are one file.
  EXPECT_EQ(console_, "El archivo no puede copiarse sobre sí mismo\n" + kNoneCopied);
  // Both names are compared. Opening the target for writing would have emptied the source as well,
  // since they share their contents.
  EXPECT_EQ(snapshot(), before);
}

// A copy that cannot be written (here: the file size limit stops the
// write half way, which holds for every user) leaves the old target as it
// was and no temporary file behind.
TEST_F(BuiltInCommands, FailedCopyLeavesTargetAndNoTemporaryFile) {
  // The source is far larger than the limit set below, and x.tlt exists beforehand so that there
  // is an old target to lose.
  prepare(Where::kBelowHome, {{"W/grande.bin", std::string(4096, 'g')}, {"W/x.tlt", "viejo"}});
  std::map<std::string, std::string> before = snapshot();
  // The limit belongs to the whole process, so the old one is kept to be put back; otherwise later
  // tests in this run could not write files of more than 100 bytes.
  struct rlimit oldLimit;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
  // Starts from the old values so that the hard limit stays as it was. Only the soft limit is
  // lowered, and a process may raise that again up to the hard one without special rights.
  struct rlimit small = oldLimit;
  // In bytes: 100 of the 4096 fit, and a write at the limit then fails with EFBIG, the reason
  // shown as "fichero demasiado grande".
  small.rlim_cur = 100;
  // Has to come before the limit is set. By default SIGXFSZ ends the process when a write passes
  // the limit; once ignored, the write returns an error that copy can report.
  void (*oldHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Only this command runs under the small limit. Limit and handler are put back before the
  // checks, so a failing check cannot leave them in force.
  platform::runCommandLine("copy grande.bin x.tlt");
  ::setrlimit(RLIMIT_FSIZE, &oldLimit);
  ::signal(SIGXFSZ, oldHandler);
  // The failed write names its reason.
  EXPECT_EQ(console_,
            "Error de escritura en el archivo de destino - x.tlt (fichero demasiado grande)\n" +
                kNoneCopied);
  // A leftover temporary file would show as an additional path, and a target cut short would no
  // longer read "viejo".
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace platform::shell::testing

namespace platform::shell::testing {
namespace {

// type and mkdir reach files through the file system in use: on the
// in-memory disk and with faults injected they behave as on the host.
TEST(BuiltInsOnTwins, TypeAndMkdirUseTheFileSystemInUse) {
  // A named object, so it lasts until the end of the test; the lookups after the commands still
  // need the in-memory disk.
  testing_support::UseMemoryDisk disk;
  // The Ctrl-Z byte ends what type shows: the line before it appears with its CR LF as one line
  // end, and "oculto" must not appear.
  testing_support::putMemoryFile("c:bosque.tlt", "EL BOSQUE\r\n\x1Aoculto");
  std::string console;
  // Output is gathered in the local string from here on, so the capture has to be ended before
  // that string goes out of scope.
  platform::captureConsoleForTest(&console);
  platform::runCommandLine("type C:BOSQUE.TLT");
  platform::runCommandLine("mkdir c:vorn20");
  // Repeated on purpose: the first mkdir is silent, the second finds the folder and gives the
  // first complaint in the expected text.
  platform::runCommandLine("mkdir c:vorn20");
  platform::runCommandLine("type c:vorn20");
  {
    // Each fault has its own block, so the injection ends at the closing brace and the next
    // command meets a working disk. The settings are declared before the injector and so outlive
    // it.
    testing_support::FileFaults faults;
    // Making a folder counts as a save here, so one failing save is enough to stop md.
    faults.failingSaves = 1;
    // The error does not show in the text: mkdir gives the same complaint for a read-only disk as
    // for a folder that exists already.
    faults.saveError = EROFS;
    testing_support::InjectFileFaults inject(faults);
    platform::runCommandLine("md c:otra");
  }
  {
    testing_support::FileFaults faults;
    faults.failingReads = 1;
    // type reports a read error without a reason in brackets, unlike copy, which adds one when
    // writing fails.
    faults.readError = EIO;
    testing_support::InjectFileFaults inject(faults);
    platform::runCommandLine("type c:bosque.tlt");
  }
  platform::captureConsoleForTest(nullptr);
  // Six commands give five lines, as the first mkdir shows nothing.
  EXPECT_EQ(console,
            "EL BOSQUE\n"
            "No se puede crear el directorio\n"
            "Acceso denegado - c:vorn20\n"
            "No se puede crear el directorio\n"
            "Error de lectura en el archivo - c:bosque.tlt\n");
  // The folder was made as vorn20 and is looked up in capitals, so this also checks that case does
  // not matter on the in-memory disk.
  EXPECT_TRUE(platform::lookUpFile("c:VORN20").isDirectory);
  // The refused md must leave no folder behind, not merely complain.
  EXPECT_FALSE(platform::lookUpFile("c:otra").exists);
}

// copy on the in-memory disk: patterns, folders, a read-only target and a
// disk that fails, each with the complaint the host gives.
TEST(BuiltInsOnTwins, CopyUsesTheFileSystemInUse) {
  testing_support::UseMemoryDisk disk;
  // The extension is in capitals while the pattern below is not; both pictures have to match *.pcx
  // for the count to be 2.
  testing_support::putMemoryFile("Claro.PCX", "uno");
  testing_support::putMemoryFile("cueva.pcx", "dos");
  testing_support::putMemoryFile("bosque.tlt", "titulo");
  testing_support::putMemoryFolder("c:vorn20");
  // The last argument makes the file read-only, which is what the copy onto it below runs into.
  testing_support::putMemoryFile("c:vorn20\\fijo.tlt", "de antes", true);
  std::string console;
  platform::captureConsoleForTest(&console);
  platform::runCommandLine("copy *.pcx c:vorn20");
  // The target is a file that exists, not a folder, so copy has to replace it and is denied.
  platform::runCommandLine("copy bosque.tlt c:vorn20\\fijo.tlt");
  {
    testing_support::FileFaults faults;
    // One save fails, and the next command writes one file. ENOSPC becomes "disco lleno" in the
    // complaint, which names the target as typed, c:vorn20, and not the file that would have been
    // made inside it.
    faults.failingSaves = 1;
    faults.saveError = ENOSPC;
    testing_support::InjectFileFaults inject(faults);
    platform::runCommandLine("copy bosque.tlt c:vorn20");
  }
  // Outside the block, so the refusal comes from source and target being the same file and not
  // from the injected fault.
  platform::runCommandLine("copy bosque.tlt bosque.tlt");
  platform::captureConsoleForTest(nullptr);
  // The í is written as its two UTF-8 bytes, C3 AD, the same text that the tests above spell with
  // the letter itself.
  EXPECT_EQ(
      console,
      "Claro.PCX\ncueva.pcx\n        2 archivo(s) copiado(s)\n"
      "Acceso denegado - c:vorn20\\fijo.tlt\n        0 archivo(s) copiado(s)\n"
      "Error de escritura en el archivo de destino - c:vorn20 (disco lleno)\n        0 archivo(s) "
      "copiado(s)\n"
      "El archivo no puede copiarse sobre s\xC3\xAD mismo\n        0 archivo(s) copiado(s)\n");
  std::string bytes;
  // Asked for in small letters although it was copied as Claro.PCX. ASSERT, because bytes means
  // nothing if the file was not found.
  ASSERT_TRUE(testing_support::memoryFile("c:vorn20\\claro.pcx", &bytes));
  EXPECT_EQ(bytes, "uno");
  // Reuses bytes, so the file must be found before the contents are compared; otherwise "uno" from
  // the lookup above could be what is checked.
  ASSERT_TRUE(testing_support::memoryFile("c:vorn20\\fijo.tlt", &bytes));
  EXPECT_EQ(bytes, "de antes");
  // Only existence matters here, so no string is passed for the contents. The copy that met the
  // full disk must not leave even an empty or partial file.
  EXPECT_FALSE(testing_support::memoryFile("c:vorn20\\bosque.tlt", nullptr));
}

}  // namespace
}  // namespace platform::shell::testing
