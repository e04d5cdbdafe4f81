// The manual of the source language against the reader and the writer:
// every program line's word is listed with the numbers its opcode takes,
// every statement word has its place, and the complete example is exactly
// what vorn export writes for the world it describes.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "database/actions.h"
#include "database/game_file.h"
#include "platform/testing/run_program.h"
#include "vorn/source_export.h"
#include "vorn/source_import.h"
#include "vorn/source_language.h"

namespace {

const std::string kManual = std::string(VORN_SOURCE_DIR) + "/docs/vorn.txt";

std::vector<std::string> manualLines() {
  std::vector<std::string> lines;
  std::istringstream in(testing_support::readFile(kManual));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SourceManual, ListsEveryProgramWordWithItsNumbers) {
  // "    camal L M        pone las salidas..." : the word, one letter per
  // number it takes, then the explanation.
  const std::regex entry(R"(^    ([a-z]+)((?: [LOMVN])*)  +\S.*$)");
  const char letters[] = {'-', 'L', 'O', 'M', 'V', 'N'};  // in the order of db::Operand
  std::vector<std::string> lines = manualLines();
  for (int op = db::kOpLoc; op <= db::kLastPredefinedOp; ++op) {
    const db::ActionInfo* info = db::actionInfo(op);
    std::string expected;
    for (int k = 0; k < info->operandCount; ++k)
      expected += std::string(" ") + letters[static_cast<int>(info->operands[k])];
    bool found = false;
    for (const std::string& line : lines) {
      std::smatch m;
      if (std::regex_match(line, m, entry) && m[1].str() == info->keyword) {
        found = true;
        EXPECT_EQ(m[2].str(), expected) << line;
      }
    }
    EXPECT_TRUE(found) << "not in the manual: " << info->keyword;
  }
}

TEST(SourceManual, ShowsEveryStatementWord) {
  using namespace vorn::source;
  const std::string_view words[] = {
      kWordLocations, kWordObjects,   kWordCarry,    kWordFinished, kWordReserved, kWordFreeSlot,
      kWordMessage,   kWordLocation,  kWordObject,   kWordCommand,  kWordExits,    kWordAlternative,
      kWordPicture,   kWordNone,      kWordPlace,    kWordRawLine,  kWordValue,    kDirections[0],
      kDirections[1], kDirections[2], kDirections[3]};
  std::string manual = testing_support::readFile(kManual);
  for (std::string_view word : words) {
    std::regex used("\n {4,}(\\S+ )*" + std::string(word) + "( |\n)");
    EXPECT_TRUE(std::regex_search(manual, used)) << "no example of " << word;
  }
}

// The indented block of the manual that starts at or after `at` (its
// lines without the indent), up to the first line that is neither
// indented nor empty; `at` is left there.
std::string indentedBlock(const std::vector<std::string>& lines, std::size_t& at) {
  while (at < lines.size() && lines[at].rfind("    ", 0) != 0) ++at;
  std::string block;
  for (; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    if (!line.empty() && line.rfind("    ", 0) != 0) break;
    block += (line.empty() ? "" : line.substr(4)) + "\n";
  }
  while (block.size() > 1 && block.substr(block.size() - 2) == "\n\n") block.pop_back();
  return block;
}

TEST(SourceManual, ItsCompleteExampleWithNamesIsTheGameExportWrites) {
  std::vector<std::string> lines = manualLines();
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != "3.12 UN EJEMPLO COMPLETO") ++at;
  // The author's source with names, then the one vorn export writes.
  std::string named = indentedBlock(lines, at);
  std::string exported = indentedBlock(lines, at);
  ASSERT_GT(named.size(), 200u);
  ASSERT_GT(exported.size(), 200u);
  ASSERT_NE(named.find(" @"), std::string::npos);
  vorn::SourceImport fromNames = vorn::importSource(named);
  ASSERT_TRUE(fromNames.errors.empty()) << vorn::errorLine("manual", fromNames.errors[0]);
  vorn::SourceImport fromNumbers = vorn::importSource(exported);
  ASSERT_TRUE(fromNumbers.errors.empty()) << vorn::errorLine("manual", fromNumbers.errors[0]);
  EXPECT_EQ(db::worldFileText(fromNames.world), db::worldFileText(fromNumbers.world));
  EXPECT_EQ(vorn::exportSource(fromNames.world), exported);
}

}  // namespace
