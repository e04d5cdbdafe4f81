/*
 * Builds the benchmarks' world in memory and the text of a scripted game over it. bigWorld sizes
 * the tables, then fills locations, objects, messages and command slots by arithmetic on their
 * numbers, so equal arguments give equal worlds. World and script depend on each other: object
 * places, the location and value numbers in the action lines and the typed phrases are chosen to
 * fit the route the lines walk. Changing one side can quietly change what a benchmark measures.
 */
#include "bench/bench_world.h"

#include <array>
#include <cstdio>

#include "database/text_rules.h"
#include "database/actions.h"

namespace bench {

namespace {

using db::ActionLine;
using db::Number;

// Two digits of an exit field.
std::string field(int location) {
  // Room for two digits and the ending zero, so callers must stay within 0..99. Location 5 gives
  // "05", and 0 gives "00", the field for no exit.
  char text[3];
  std::snprintf(text, sizeof text, "%02d", location);
  return text;
}

// The ring of locations 1..98 the game walks: north to the next, south to
// the one before; some have an east exit too.
int ringNext(int l) { return l % 98 + 1; }
// Adding 96 instead of subtracting 2 keeps the remainder from going negative: 1 gives 97 % 98 + 1
// = 98, and 2 gives 98 % 98 + 1 = 1.
int ringPrevious(int l) { return (l + 96) % 98 + 1; }

// CP850 fragments: "Estás en", "número", "húmedo", "pequeña", "señal".
constexpr std::array<const char*, 8> kPlaces = {"una sala de piedra",
                                                "un pasillo h\xA3medo",
                                                "una cueva peque\xA4"
                                                "a",
                                                "el patio del castillo",
                                                "una torre en ruinas",
                                                "la bodega",
                                                "un claro del bosque",
                                                "la orilla del r\xA1o"};
// Some literals are split after a \x escape because a hex escape takes in every hex digit that
// follows: "\xA4" joined to "al" would read the a as part of the number.
constexpr std::array<const char*, 6> kDetails = {
    "Las paredes est\xA0n cubiertas de musgo y el suelo cruje bajo tus pies.",
    "Una luz tenue entra por una grieta del techo.",
    "Huele a humo, y a lo lejos se oye el rumor del agua.",
    "En un rinc\xA2n hay restos de una hoguera, todav\xA1"
    "a tibios.",
    "Alguien ha grabado una se\xA4"
    "al en la roca: una flecha que apunta al norte.",
    "El viento sopla con fuerza, trayendo un olor a tierra mojada."};

// Place and details follow from l alone. Location 5 gets place 5, "la bodega", and 5 % 4 = 1
// detail, number 5, the wind.
std::string description(int l) {
  std::string text = "Est\xA0s en " + std::string(kPlaces[l % kPlaces.size()]) + " (n\xA3mero " +
                     std::to_string(l) + ").";
  // 60 to 200 characters: up to three details, chosen by the number.
  for (int d = 0; d < l % 4; ++d) text += " " + std::string(kDetails[(l + d) % kDetails.size()]);
  // CP850 has one byte per character, so the cut may end inside a word but not inside a letter.
  if (text.size() > 200) text.resize(200);
  return text;
}

// 25 nouns times 2 adjectives name exactly the 50 objects; raising kBigObjects needs more words
// here, or the adjective index runs past its array.
constexpr std::array<const char*, 25> kNouns = {
    "llave",   "linterna", "cuerda", "espada", "moneda",  "libro",     "mapa",
    "botella", "anillo",   "escudo", "vela",   "cofre",   "pergamino", "daga",
    "jarra",   "martillo", "capa",   "copa",   "brujula", "reloj",     "piedra",
    "flauta",  "caja",     "pluma",  "hacha"};
constexpr std::array<const char*, 2> kAdjectives = {"de hierro", "dorada"};

// Filler commands the game never types; their verbs are no prefix of any
// verb the game types, but "abrir" and "cerrar" share the verb of commands
// the game does type, so the rest test runs for them.
constexpr std::array<const char*, 13> kFillerVerbs = {
    "abrir", "cerrar", "leer",  "pulsar", "tirar", "empujar", "romper",
    "atar",  "beber",  "tocar", "hablar", "mover", "cavar"};
// 13 verbs times 3 nouns make 39 phrases, just filling slots 1..39.
constexpr std::array<const char*, 3> kFillerNouns = {"puerta", "cofre", "palanca"};

// Action lines are stored from index 1, so lines[0] lands in entry 1 and entry 0 is left as it
// was. The caller keeps the slot and the number of lines within the tables.
void setCommand(db::World& world, int slot, const std::string& phrase,
                const std::vector<ActionLine>& lines) {
  world.commandPhrase[slot] = phrase;
  for (std::size_t i = 0; i < lines.size(); ++i) world.commandAction[slot][i + 1] = lines[i];
}

Number n(int v) { return static_cast<Number>(v); }

}  // namespace

// Needs at least 98 locations, since the exits written below lead to numbers up to 98.
db::World bigWorld(int locations) {
  db::World world;
  world.finished = 1;
  world.locationCount = locations;
  world.objectCount = kBigObjects;
  world.carryLimit = 5;
  world.nextCommandSlot = db::kCommandSlots;
  db::makeLocationTable(world, locations);
  db::makeObjectTable(world, kBigObjects);
  for (int l = 1; l <= locations; ++l) {
    db::Location& loc = world.locations[l];
    // Locations above 98 borrow the exits of a ring location: 99 gets those of 2, and 196 those of
    // 1. Since exits have two digits and stay in 1..98, no exit leads up there, and a walk from
    // location 1 stays on the ring.
    int at = l <= 98 ? l : (l % 98) + 1;
    // Every third location has an east exit ten places ahead round the ring: 3 leads to 13, and 98
    // would wrap to 10.
    int east = l % 3 == 0 ? (at + 9) % 98 + 1 : 0;
    loc.description = description(l);
    loc.normalExits = field(ringNext(at)) + field(east) + field(ringPrevious(at)) + field(0);
    // Differs from the normal exits only in the fourth field, which leads 41 places ahead instead
    // of nowhere: from 1 to 42, from 60 to 3.
    loc.alternativeExits =
        field(ringNext(at)) + field(east) + field(ringPrevious(at)) + field((at + 40) % 98 + 1);
    if (l > 98) loc.picture = "dib" + std::to_string(l) + ".pcx";
  }
  for (int o = 1; o <= kBigObjects; ++o) {
    world.objects[o].name =
        std::string(kNouns[(o - 1) % kNouns.size()]) + " " + kAdjectives[(o - 1) / kNouns.size()];
    // As 7 divides 98, the objects gather at 14 locations (1, 8, 15 up to 92), three or four at
    // each: object 1 at 8, object 14 at 1.
    world.objects[o].place = db::placeText(n((o * 7) % 98 + 1));
  }
  // The game starts next to the iron key and the lantern.
  world.objects[1].place = db::placeText(1);
  // The script goes north once from 1 before it takes the lantern. Its "e" does nothing at 2,
  // which has no east exit, so the lantern must lie there.
  world.objects[2].place = db::placeText(2);
  for (int m = 1; m <= db::kMessages; ++m)
    world.message[m] = "Mensaje " + std::to_string(m) + ": nada ocurre por ahora.";
  // These replace the numbered texts set by the loop, so they must come after it. The action lines
  // below refer to them by number.
  world.message[2] = "La antorcha ya est\xA0 encendida.";
  world.message[3] = "Enciendes la antorcha; las sombras retroceden.";
  world.message[4] = "La antorcha ya est\xA0 apagada.";
  world.message[5] = "Apagas la antorcha.";
  world.message[6] = "Aqu\xA1 no hay ninguna trampilla.";
  world.message[7] = "La trampilla se abre con un chirrido.";
  world.message[8] = "Cierras la trampilla.";

  int slot = 1;
  for (const char* verb : kFillerVerbs)
    for (const char* noun : kFillerNouns) {
      // Keeps the fillers out of slots 40 and up if the word lists grow. It leaves only the inner
      // loop, but the next verb then stops at once too.
      if (slot > 39) break;
      setCommand(world, slot, std::string(verb) + " " + noun,
                 {ActionLine{n(db::kOpLoc), n(slot % 98 + 1), 9, 0},
                  ActionLine{n(db::kOpObj), n(slot % kBigObjects + 1), 10, 0},
                  ActionLine{n(db::kOpCamval), n(slot), 1, 11}});
      ++slot;
    }
  // 40..46: programs the game types.
  setCommand(world, 40, "encender antorcha",
             {ActionLine{n(db::kOpVal), 1, 0, 2}, ActionLine{n(db::kOpCamval), 1, 1, 3}});
  // Undoes slot 40: lighting checks that value 1 is 0 and sets it to 1, and this checks for 1 and
  // sets 0. The script can therefore repeat the pair for any number of turns.
  setCommand(world, 41, "apagar antorcha",
             {ActionLine{n(db::kOpVal), 1, 1, 4}, ActionLine{n(db::kOpCamval), 1, 0, 5}});
  setCommand(world, 42, "abrir trampilla",
             {ActionLine{n(db::kOpLoc), 5, 6, 0}, ActionLine{n(db::kOpCamal), 5, 7, 0}});
  setCommand(world, 43, "cerrar trampilla",
             {ActionLine{n(db::kOpLoc), 5, 6, 0}, ActionLine{n(db::kOpCamno), 5, 8, 0}});
  {
    // Fourteen silent checks of values no command sets, then one effect:
    // every one of the 15 lines runs.
    std::vector<ActionLine> lines;
    // Checks values 20..33 for 0. The fillers in slots 20..33 name the same values, so the script
    // must not type those, or a check could stop the program early.
    for (int v = 0; v < 14; ++v) lines.push_back(ActionLine{n(db::kOpVal), n(20 + v), 0, 12});
    lines.push_back(ActionLine{n(db::kOpCamval), 2, 1, 13});
    // The script types "examinar cuadro"; the stored verb "exa" matches as its beginning, as "inv"
    // does for "inventario".
    setCommand(world, 44, "exa cuadro", lines);
  }
  setCommand(world, 45, "saltar", {ActionLine{n(db::kOpMessage), 14, 0, 0}});
  setCommand(world, 46, "gritar",
             {ActionLine{n(db::kOpMessage), 15, 0, 0}, ActionLine{n(db::kOpRet), 0, 0, 0}});
  // 47..51: the predefined actions.
  setCommand(world, 47, "coger", {ActionLine{n(db::kOpTake), 0, 0, 0}});
  setCommand(world, 48, "dejar", {ActionLine{n(db::kOpDrop), 0, 0, 0}});
  setCommand(world, 49, "inv", {ActionLine{n(db::kOpInventory), 0, 0, 0}});
  setCommand(world, 50, "salidas", {ActionLine{n(db::kOpExits), 0, 0, 0}});
  setCommand(world, 51, "mirar", {ActionLine{n(db::kOpMessage), 1, 0, 0}});
  return world;
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. One pass from location 1 ends at 4, so later passes start elsewhere and meet other
// objects.
const std::vector<std::string>& gameLines() {
  static const std::vector<std::string> lines = {"mirar",
                                                 "coger la llave",
                                                 "n",
                                                 "encender antorcha",
                                                 "examinar cuadro",
                                                 "inventario",
                                                 "e",
                                                 "dejar llave",
                                                 "coger linterna",
                                                 "s",
                                                 "ir al norte",
                                                 "apagar antorcha",
                                                 "salidas",
                                                 "abrir trampilla",
                                                 "cerrar trampilla",
                                                 "bailar",
                                                 "saltar",
                                                 "n",
                                                 "n",
                                                 "n",
                                                 "dejar linterna",
                                                 "o",
                                                 "gritar",
                                                 "ir hacia el sur"};
  return lines;
}

std::string gameScript(int turns) {
  const std::vector<std::string>& lines = gameLines();
  std::string script;
  for (int t = 0; t < turns; ++t) {
    // Turn 24 starts the 24 lines again. 100,000 turns are 4,166 full passes and 16 lines more,
    // ending with "bailar"; zero or fewer turns give an empty script.
    script += lines[t % lines.size()];
    script += '\n';
  }
  return script;
}

}  // namespace bench
