// Letter case in code page 850: ASCII letters and the accented Latin
// letters that have both forms in the code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace textui {

uint8_t upperCp850(uint8_t character);
uint8_t lowerCp850(uint8_t character);
std::string lowerCp850(std::string_view text);

}  // namespace textui
