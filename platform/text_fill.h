// Fixed texts with places for values. A text of a message table holds `{}`
// where a name, a number or a reason goes, so a message is written whole in
// one place and its limits come from the constants that hold them.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// One value for a place: a text as it is, or a whole number in decimal.
struct FillValue {
  FillValue(std::string_view value) : text(value) {}
  FillValue(const char* value) : text(value) {}
  FillValue(const std::string& value) : text(value) {}
  template <std::integral Number>
  requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) FillValue(Number value)
      : text(std::to_string(value)) {}
  std::string text;
};

// `text` with each `{}` replaced by the next of `values`, in order. A place
// left without a value stays empty; values beyond the places are not used.
std::string fillText(std::string_view text, std::initializer_list<FillValue> values);

}  // namespace platform
