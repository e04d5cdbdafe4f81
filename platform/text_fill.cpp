/*
 * Copies a text once from left to right, so a `{}` inside a filled-in value is not taken for a
 * place.
 */
#include "platform/text_fill.h"

namespace platform {

std::string fillText(std::string_view text, std::initializer_list<FillValue> values) {
  std::string out;
  out.reserve(text.size() + 16 * values.size());
  const FillValue* next = values.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '}') {
      if (next != values.end()) out += (next++)->text;
      // Passes the `}`; the loop's own step passes the `{`.
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace platform
