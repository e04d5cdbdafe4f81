// Compiled by the build check cp850_text_refused, never linked: each
// PROBE is one fixed text, and only the first one may compile.
#include "platform/cp850_text.h"

using namespace platform::text_literals;

#if PROBE == 1
constexpr const char* kText = "Canción ¿sí? «ñ»"_cp850;
#elif PROBE == 2
constexpr const char* kText = "cuesta 10 €"_cp850;
#elif PROBE == 3
constexpr const char* kText = "byte suelto \xA2"_cp850;
#endif

const char* probeText() { return kText; }
