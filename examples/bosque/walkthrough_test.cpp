// The example adventure played through by the built player from the
// distribution disk: the whole road to the village, the fall into the
// ravine with the restart it causes, and the puzzles that must not give
// way before their time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples/bosque/bosque_session.h"

namespace bosque_testing {
namespace {

using testing_support::ProgramRun;

// What the screen shows of the locations and of the viewer.
const std::string kClearing =
    "Te encuentras en un claro del bosque, junto a un viejo cartel de madera. La luz de la "
    "tarde se filtra entre las hojas. Hay sendas hacia el norte, el este, el sur y el oeste.";
const std::string kGrove =
    "Un bosquecillo de robles centenarios. El más grande, de tronco rugoso y fácil de trepar, "
    "extiende sus ramas sobre ti. El claro queda al oeste.";
const std::string kPath =
    "Un sendero cubierto de agujas de pino. Al norte se oye el rumor del río y al este asoma "
    "el tejado de una cabaña. Al oeste crece una espesa maraña de zarzas. El claro queda al "
    "sur.";
const std::string kCabin =
    "Estás ante la cabaña del leñador, hecha de troncos. Su puerta de roble tiene una "
    "cerradura de hierro. El sendero queda al oeste.";
const std::string kInside =
    "Dentro de la cabaña huele a resina y a humo viejo. Hay una mesa, un catre y una chimenea "
    "apagada. La puerta está al oeste.";
const std::string kCaveMouth =
    "Al otro lado de las zarzas se abre la boca de una cueva en la ladera. Dentro, al oeste, "
    "todo es oscuridad. El sendero queda al este.";
const std::string kCave =
    "Una cueva húmeda y fría. Está tan oscura que apenas distingues las paredes de roca; el "
    "agua gotea desde el techo. La salida está al este.";
const std::string kBank =
    "Estás en la orilla de un río ancho y rápido. Un puente levadizo de tablas podría "
    "llevarte a la otra orilla, al norte. Río arriba, al este, hay un molino; el sendero "
    "vuelve al sur.";
const std::string kMill =
    "El interior del molino viejo. La gran rueda de madera gira movida por el agua. De la "
    "pared sale una palanca de hierro con un agujero cuadrado en su eje. La orilla queda al "
    "oeste.";
const std::string kFarBank =
    "Estás en la otra orilla del río. Un camino de piedras sube hacia el norte, hacia unas "
    "luces que brillan entre los árboles. El puente queda al sur.";
const std::string kVillage =
    "¡Por fin! Llegas a la aldea. Los vecinos salen a recibirte con antorchas y te invitan a "
    "cenar junto al fuego. Estás a salvo.";
const std::string kRavine =
    "El bosque termina de golpe al borde de un barranco profundo. El viento sopla con "
    "fuerza. Al oeste no hay más que vacío; el claro queda al este.";

std::string picture(const std::string& name) { return "[vistal " + name + ": imagen]"; }

// One step of a game: the keys typed and the lines that must follow, in
// order (other lines may come between them).
struct Step {
  std::string keys;
  std::vector<std::string> shows;
};

// Plays the steps as one game and checks every step's lines in order.
ProgramRun playSteps(const std::vector<Step>& steps) {
  std::string keys;
  std::vector<std::string> shows;
  for (const Step& step : steps) {
    keys += step.keys;
    shows.insert(shows.end(), step.shows.begin(), step.shows.end());
  }
  KitCopy kit;
  ProgramRun run = playBosque(kit, keys);
  EXPECT_TRUE(showsInOrder(run.out, shows));
  EXPECT_EQ(run.err, "");
  // The player ends when its keyboard input ends.
  EXPECT_EQ(run.status, 0);
  return run;
}

const Step kStart = {startKeys(),
                     {"VORN 2.0", "AVENTURA:bosque", "                                  EL BOSQUE",
                      "    Escribe ayuda si no sabes qué hacer.", picture("claro.pcx"), kClearing}};

TEST(BosqueWalkthroughTest, FromTheClearingToTheVillage) {
  ProgramRun run = playSteps({
      kStart,
      {"ayuda\n",
       {">ayuda",
        "Escribe órdenes sencillas y sin tildes: n, e, s, o (o ir al norte...), coge, deja, "
        "inv, salidas, mira, volver (al claro) y ayuda. Prueba también verbos como abre, "
        "sacude, trepa, lee o examina."}},
      {"ir al sur\n",
       {">ir al sur",
        "Una fuente de agua clara brota entre el musgo y los helechos. Es un buen sitio para "
        "descansar. El claro queda al norte."}},
      {"bebe agua\n",
       {">bebe agua", "Bebes el agua fresca de la fuente y te sientes con fuerzas renovadas."}},
      {"n\n" + kPictureKey, {">n", picture("claro.pcx"), kClearing}},
      {"lee el cartel\n",
       {"El cartel dice: VIAJERO, SI TE PIERDES, DI VOLVER Y EL BOSQUE TE LLEVARÁ AL CLARO. "
        "LA ALDEA ESTÁ AL OTRO LADO DEL RÍO."}},
      // The key hangs out of reach: climbing shows it, shaking brings it down.
      {"e\n", {">e", kGrove}},
      {"trepa al roble\n",
       {">trepa al roble",
        "Desde la copa del viejo roble ves el bosque entero: al norte brilla el río y, más "
        "allá, humean las chimeneas de una aldea. De la punta de una rama, demasiado fina "
        "para tu peso, cuelga algo que brilla. Desde aquí sólo puedes bajar.",
        "Trepas por el tronco rugoso hasta la copa."}},
      {"coge la llave\n", {">coge la llave", "Aquí no hay una llave de hierro"}},
      {"baja\n", {">baja", kGrove, "Bajas del roble con cuidado."}},
      {"sacude el arbol\n" + kKey,
       {">sacude el arbol", "Sacudes el tronco del viejo roble con todas tus fuerzas.",
        "Algo brillante cae entre la hojarasca. (Pulsa una tecla)", kGrove,
        "Tambien observas que hay una llave de hierro"}},
      {"coge la llave\n", {"Recoges una llave de hierro"}},
      {"o\n" + kPictureKey, {">o", picture("claro.pcx"), kClearing}},
      {"ir norte\n", {">ir norte", kPath}},
      // Looking again: an empty line, then the location anew.
      {"mira\n", {">mira", "", kPath}},
      {"ir al este\n" + kPictureKey, {">ir al este", picture("cabana.pcx"), kCabin}},
      {"e\n", {">e", "No hay salida hacia el e .Las salidas posibles son:OESTE,"}},
      // Opening the door shows the cabin again, then the news.
      {"abre la puerta\n" + kPictureKey,
       {">abre la puerta", picture("cabana.pcx"), kCabin,
        "La llave gira con un chasquido y la puerta se abre."}},
      {"e\n", {">e", kInside, "Tambien observas que hay un farol y un hacha"}},
      // Two things at most: the key has done its work.
      {"coge el farol\n", {"Recoges un farol"}},
      {"coge el hacha\n", {">coge el hacha", "Llevas demasiadas cosas."}},
      {"deja la llave\n", {"Dejas una llave de hierro"}},
      {"coge el hacha\n", {">coge el hacha", "Recoges un hacha"}},
      {"inv\n", {"Tienes los siguientes objetos:un farol,un hacha"}},
      {"o\n" + kPictureKey, {picture("cabana.pcx"), kCabin}},
      {"o\n", {kPath}},
      {"o\n", {">o", "No hay salida hacia el o .Las salidas posibles son:NORTE,ESTE,SUR.", ""}},
      {"corta las zarzas\n",
       {">corta las zarzas", kPath, "Abres a hachazos un paso entre las zarzas hacia el oeste."}},
      {"ir hacia el oeste\n" + kPictureKey, {picture("cueva.pcx"), kCaveMouth}},
      {"o\n", {kCave}},
      {"enciende el farol\n" + kKey,
       {">enciende el farol",
        "Enciendes el farol. Su luz amarilla baila sobre las paredes de la cueva.",
        "Entre las rocas brilla una manivela de hierro. (Pulsa una tecla)", kCave,
        "Tambien observas que hay una manivela"}},
      {"coge la manivela\n", {">coge la manivela", "Llevas demasiadas cosas."}},
      {"deja el hacha\n", {"Dejas un hacha"}},
      {"coge la manivela\n", {">coge la manivela", "Recoges una manivela"}},
      // The word on the sign takes the player back to the clearing.
      {"volver\n" + kPictureKey, {">volver", picture("claro.pcx"), kClearing}},
      {"n\n", {kPath}},
      {"n\n" + kPictureKey, {picture("rio.pcx"), kBank}},
      {"salidas\n", {">salidas", "Las salidas posibles son:ESTE,SUR.", ""}},
      {"e\n", {kMill}},
      {"baja la palanca\n",
       {">baja la palanca", kMill,
        "Encajas la manivela en el eje y bajas la palanca. A lo lejos oyes caer el puente "
        "levadizo sobre el río."}},
      {"o\n" + kPictureKey, {picture("rio.pcx"), kBank}},
      {"salidas\n", {">salidas", "Las salidas posibles son:NORTE,ESTE,SUR.", ""}},
      {"n\n", {">n", kFarBank}},
      {"n\n" + kPictureKey, {">n", picture("aldea.pcx"), kVillage}},
      // The end: the next line read, message 40, a key, and play goes on at
      // the clearing with the world kept, that line carried out there.
      {"inv\n" + kKey + kPictureKey,
       {">inv",
        "¡Has salido del bosque sano y salvo! Enhorabuena. Pulsa una tecla para seguir "
        "jugando.",
        picture("claro.pcx"), kClearing, "Tienes los siguientes objetos:un farol,una manivela"}},
  });
  // The inventory shown at the village is the one after the end, at the
  // clearing: nothing was printed between message 40 and the clearing.
  EXPECT_EQ(lineAfter(run.out, ">inv"),
            "¡Has salido del bosque sano y salvo! Enhorabuena. Pulsa una tecla para seguir "
            "jugando.");
}

TEST(BosqueWalkthroughTest, TheRavineKillsAndTheGameStartsAfresh) {
  ProgramRun run = playSteps({
      kStart,
      {"e\n", {kGrove}},
      {"sacude el roble\n" + kKey, {"Algo brillante cae entre la hojarasca. (Pulsa una tecla)"}},
      {"coge la llave\n", {"Recoges una llave de hierro"}},
      {"o\n" + kPictureKey, {kClearing}},
      {"o\n" + kPictureKey, {">o", picture("barranco.pcx"), kRavine}},
      // Walking over the edge: message 39 at once, a key, and the program
      // starts again from its banner.
      {"ir al oeste\n" + kKey,
       {">ir al oeste",
        "Has muerto: el bosque no perdona a los imprudentes. Pulsa una tecla para empezar de "
        "nuevo."}},
      kStart,
      // Everything is as it was at the start: nothing carried, the oak not
      // yet shaken.
      {"inv\n", {">inv", "Tienes los siguientes objetos:"}},
      {"e\n", {kGrove}},
      {"sacude el roble\n" + kKey,
       {">sacude el roble", "Sacudes el tronco del viejo roble con todas tus fuerzas."}},
  });
  EXPECT_EQ(lineAfter(run.out, ">ir al oeste"),
            "Has muerto: el bosque no perdona a los imprudentes. Pulsa una tecla para empezar de "
            "nuevo.");
  // The fatal location is never described: message 39 comes first.
  EXPECT_EQ(run.out.find("Caes al vac"), std::string::npos);
}

// The keys a terminal sends for F2 (save), F3 (restore) and F4 (undo).
const std::string kF2 = "\x1bOQ", kF3 = "\x1bOR", kF4 = "\x1bOS";

TEST(BosqueWalkthroughTest, TheRavinesDeathIsUndoneThenTheGameSavedAndRestored) {
  KitCopy kit;
  std::string keys = startKeys() + "e\nsacude el roble\n" + kKey + "coge la llave\no\n" +
                     kPictureKey + "o\n" + kPictureKey + "ir al oeste\n" + kKey + startKeys() +
                     // One undo: back at the edge, just before the fatal step.
                     kF4 + kPictureKey +
                     // Saved there, off to the clearing, and the save restored.
                     kF2 + "\n" + "e\n" + kPictureKey + kF3 + "\n" + kPictureKey + "inv\n";
  ProgramRun run = playBosqueCopy(kit, keys);
  EXPECT_TRUE(showsInOrder(
      run.out,
      {">ir al oeste",
       "Has muerto: el bosque no perdona a los imprudentes. Pulsa una tecla para empezar de "
       "nuevo.",
       "VORN 2.0",
       "AVENTURA:bosque",
       picture("claro.pcx"),
       kClearing,
       ">",
       picture("barranco.pcx"),
       kRavine,
       "Deshecha la última orden.",
       ">",
       "Guardar la partida como (Intro: bosque): ",
       "Partida guardada en bosque.par.",
       ">e",
       picture("claro.pcx"),
       kClearing,
       ">",
       "Cargar la partida (Intro: bosque): ",
       picture("barranco.pcx"),
       kRavine,
       "Partida cargada de bosque.par.",
       ">inv",
       "Tienes los siguientes objetos:una llave de hierro"}));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(testing_support::readFile(kit.folder() + "/bosque.par").rfind("vorn22 partida 2\n", 0),
            0u);
}

// Each puzzle refuses to give way before its time, with the author's
// message for it, and the first slot that matches is the one that answers.
struct Refusal {
  const char* name;
  std::string keysBefore;  // from the clearing to where the line is typed
  std::string line;
  std::string answer;
};

const Refusal kRefusals[] = {
    {"DoorNeedsTheKey", "n\ne\n" + kPictureKey, "abre la puerta",
     "La puerta está cerrada con llave."},
    {"DoorClosesOnlyWithTheKey", "n\ne\n" + kPictureKey, "cierra la puerta", "No tienes la llave."},
    {"BramblesNeedTheAxe", "n\n", "corta las zarzas",
     "Con las manos no puedes; necesitarías algo afilado."},
    {"LeverNeedsTheCrank", "n\nn\n" + kPictureKey + "e\n", "baja la palanca",
     "La palanca no se mueve: a su eje le falta una manivela."},
    {"LeverStartsRaised", "n\nn\n" + kPictureKey + "e\n", "sube la palanca",
     "La palanca ya está subida."},
    {"BridgeIsUpAtFirst", "n\nn\n" + kPictureKey, "ir al norte",
     "No hay salida hacia el norte  .Las salidas posibles son:ESTE,SUR."},
    {"LanternOnlyInTheDark", "", "enciende el farol",
     "No gastes el aceite: guárdalo para un sitio oscuro."},
    {"OakShakenOnce", "e\nsacude el roble\n" + kKey, "sacude el arbol",
     "Ya has sacudido el roble; no cae nada más."},
    {"ClimbingDownOnlyFromTheOak", "", "baja", "No estás subido a ningún sitio."},
    {"SignOnlyInTheClearing", "e\n", "lee el cartel", "Aquí no hay ningún cartel."},
    {"NoWayIntoTheBramblesWithoutCutting", "n\n", "o",
     "No hay salida hacia el o .Las salidas posibles son:NORTE,ESTE,SUR."},
    {"UnknownWords", "", "bailar", "Lo siento,pero no te puedo comprender."},
};

TEST(BosqueWalkthroughTest, PuzzlesHoldUntilSolved) {
  KitCopy kit;
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.name);
    ProgramRun run = playBosque(kit, startKeys() + r.keysBefore + r.line + "\n");
    EXPECT_EQ(lineAfter(run.out, ">" + r.line), r.answer) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace bosque_testing
