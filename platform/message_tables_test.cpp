// The kit's message tables (every messages.h and *_messages.h of the
// tree) hold their texts readable: each literal is UTF-8 turned into CP850
// by the `_cp850` suffix, never bytes written as escapes, so what the
// source shows is what the program prints.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Reads header files as plain text with a small scanner instead of compiling them. messageTables
// walks the source tree for the headers, literalsOf turns each into Literal records, and
// numericEscape searches a record's raw text. One test guards the walk, one applies the rules to
// every header found, and one feeds the scanner a fixed sample.
struct Literal {
  int line;
  std::string text;  // as written, between the quotes
  bool cp850;        // followed by the _cp850 suffix
  bool joined;       // followed by another literal, which holds the suffix
};

// The string literals of a C++ header, comments and #include lines left
// out.
std::vector<Literal> literalsOf(const std::string& source) {
  std::vector<Literal> found;
  int line = 1;
  for (std::size_t i = 0; i < source.size(); ++i) {
    char c = source[i];
    if (c == '\n') {
      ++line;
    } else if (source.compare(i, 2, "//") == 0 ||
               (c == '#' && source.compare(i, 8, "#include") == 0)) {
      while (i + 1 < source.size() && source[i + 1] != '\n') ++i;
    } else if (source.compare(i, 2, "/*") == 0) {
      std::size_t end = source.find("*/", i + 2);
      for (std::size_t k = i; k < end && k < source.size(); ++k)
        if (source[k] == '\n') ++line;
      // The index stops on the closing slash and the loop's own step passes it; an unclosed
      // comment ends the scan.
      i = end == std::string::npos ? source.size() : end + 1;
    } else if (c == '\'') {
      // Skipped whole, so that a double quote held in a character literal does not open a string.
      while (++i < source.size() && source[i] != '\'')
        if (source[i] == '\\') ++i;
    } else if (c == '"') {
      Literal literal{line, {}, false, false};
      while (++i < source.size() && source[i] != '"') {
        // The backslash goes in with the character after it, so an escaped quote does not end the
        // literal.
        if (source[i] == '\\') literal.text += source[i++];
        literal.text += source[i];
      }
      literal.cp850 = source.compare(i + 1, 6, "_cp850") == 0;
      // Only blanks and line ends are passed over: a suffix stops the search at its underscore,
      // which leaves the last piece of a joined text unmarked.
      std::size_t next = source.find_first_not_of(" \t\n", i + 1);
      literal.joined = next != std::string::npos && source[next] == '"';
      found.push_back(literal);
    }
  }
  return found;
}

// Where a literal writes a byte by its number (\x.., \0.. octal), or "".
std::string numericEscape(const std::string& text) {
  // Escapes are stepped over in pairs, so the second half of an escaped backslash followed by x41
  // does not count as the start of a byte escape.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\\') continue;
    char next = text[i + 1];
    if (next == 'x' || (next >= '0' && next <= '7')) return text.substr(i, 4);
    ++i;
  }
  return {};
}

std::vector<fs::path> messageTables() {
  std::vector<fs::path> tables;
  fs::path root(VORN_SOURCE_DIR);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::string name = it->path().filename().string();
    if (it->is_directory() &&
        (name.rfind("build", 0) == 0 || name[0] == '.' || name == "node_modules")) {
      // Keeps the walk out of the whole subtree; continue alone would skip just the directory's
      // own entry.
      it.disable_recursion_pending();
      continue;
    }
    // The ending has 11 characters, and the size test keeps the subtraction from wrapping;
    // platform_messages.h has 19, so its comparison starts at 8.
    bool table = name == "messages.h" ||
                 (name.size() > 11 && name.compare(name.size() - 11, 11, "_messages.h") == 0);
    if (it->is_regular_file() && table) tables.push_back(it->path());
  }
  return tables;
}

// If the walk found nothing, the next test would loop over nothing and pass.
TEST(MessageTablesTest, FindsTheTablesOfThePrograms) {
  std::vector<std::string> names;
  for (const fs::path& p : messageTables())
    names.push_back(fs::relative(p, VORN_SOURCE_DIR).generic_string());
  for (const char* expected : {"vorn/messages.h", "editor/messages.h", "converter/messages.h",
                               "viewer/messages.h", "platform/platform_messages.h"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST(MessageTablesTest, EveryTextIsAReadableCp850Literal) {
  for (const fs::path& table : messageTables()) {
    std::string name = fs::relative(table, VORN_SOURCE_DIR).generic_string();
    std::ifstream in(table, std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    for (const Literal& literal : literalsOf(source.str())) {
      EXPECT_EQ(numericEscape(literal.text), "") << name << ":" << literal.line;
      // A suffix on one piece covers the whole joined literal, so an earlier piece may lack it; an
      // empty text has no bytes to convert.
      EXPECT_TRUE(literal.cp850 || literal.joined || literal.text.empty())
          << name << ":" << literal.line << ": \"" << literal.text << "\" has no _cp850 suffix";
    }
  }
}

TEST(MessageTablesTest, TheScannerSeesEscapesAndMissingSuffixes) {
  std::vector<Literal> found = literalsOf(
      "// \"\\xA0 in a comment\"\n#include \"platform/x.h\"\n"
      "constexpr auto a = \"ok \\\"q\\\"\"_cp850;\nconstexpr auto b = \"v\\xA0lido\";\n"
      "constexpr char c = '\"';\nconstexpr auto d = \"one \"\n    \"two\"_cp850;\n");
  // Two whole literals and the two pieces of d; the comment, the include and the quote character
  // add none.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].line, 3);
  EXPECT_TRUE(found[0].cp850);
  EXPECT_EQ(numericEscape(found[0].text), "");
  EXPECT_EQ(found[1].line, 4);
  EXPECT_FALSE(found[1].cp850);
  EXPECT_EQ(numericEscape(found[1].text), "\\xA0");
  EXPECT_TRUE(found[2].joined && !found[2].cp850);
  EXPECT_TRUE(found[3].cp850 && !found[3].joined);
}

}  // namespace
