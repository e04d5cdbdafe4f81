// Helpers for the tests of the source reader: a source's faults as import
// prints them, and the world of a source that must have none.
#pragma once

#include <string>

#include "database/world.h"
#include "vorn/source_import.h"

namespace vorn::fixtures {

// The faults of an import, one line each as import prints them, for the
// file "f".
std::string faults(const SourceImport& result);

// The world `text` makes; a fault in it fails the calling test.
db::World imported(const std::string& text);

}  // namespace vorn::fixtures
