// DOS wildcards in file names, matched by the 8.3 rules of the DOS
// directory search.
//
// A name is split at its last dot into a name part and an extension part; a
// name without a dot has an empty extension. The two parts of a pattern are
// matched separately and without regard to letter case (ASCII and the
// accented letters of CP850; names are CP850): `*` matches the rest of its
// part (anything after it in that part is ignored, as DOS did), `?` matches
// any one character or, at the end of a part, nothing (the blank padding of
// an 8.3 name). So "bosque.*" matches "bosque" and
// "bosque.tlt", and "*" alone matches only names without a dot.
#pragma once

#include <string>
#include <string_view>

namespace platform::shell {

// True when the name holds `*` or `?`.
bool hasDosWildcard(std::string_view name);

// True when the file name (one folder entry, no folders) matches the pattern.
bool matchesDosPattern(std::string_view pattern, std::string_view fileName);

// The name a DOS copy gives a file when its target is a pattern: in each
// part `?` takes the source's character at that place, `*` takes the rest of
// the source's part, other characters are kept ("*.bak" for "bosque.tlt"
// gives "bosque.bak"). A target without wildcards is returned unchanged.
std::string applyDosTargetPattern(std::string_view pattern, std::string_view fileName);

}  // namespace platform::shell
