/*
 * Joins an import's errors into one string, so that comparing it with "" checks for none and
 * prints them.
 */
#include "vorn/source_test_support.h"

#include <gtest/gtest.h>

namespace vorn::fixtures {

std::string faults(const SourceImport& result) {
  std::string out;
  for (const SourceError& e : result.errors) out += errorLine("f", e) + "\n";
  return out;
}

db::World imported(const std::string& text) {
  SourceImport result = importSource(text);
  // Not fatal: after a fault the world is still returned and the test runs on.
  EXPECT_EQ(faults(result), "") << text;
  return result.world;
}

}  // namespace vorn::fixtures
