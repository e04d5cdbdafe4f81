// The source writer's canonical layout, on a small world: the header by
// name, the messages, the locations with their exits by direction, the
// objects with their places and the commands with their programs, each
// number that selects something explained by a comment.
#include "vorn/source_export.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a world by hand and compares the whole exported text in one string, so a change to any
// blank line, indent or generated comment fails the test.
TEST(SourceExport, WritesASmallWorldInTheCanonicalLayout) {
  db::World w;
  w.finished = 1;
  // Command 2 is the last with a program, so 3 is the slot the writer expects and no "libre" line
  // appears.
  w.nextCommandSlot = 3;
  // Location 3 stays empty: it gets no entry of its own, yet exits and operands that select it are
  // explained as "sin texto".
  w.locationCount = 3;
  w.objectCount = 2;
  w.carryLimit = 1;
  db::makeLocationTable(w, 3);
  db::makeObjectTable(w, 2);
  // Stored texts are CP850, where \x82 is é; the source carries it as the UTF-8 pair C3 A9.
  w.message[5] = "La puerta est\x82 cerrada, con llave.";
  w.message[39] = "Has muerto.";
  w.locations[1] = {"Un claro del bosque, junto a un cartel.", "02000000", "", "claro.pcx"};
  // Exit codes hold two digits each for north, east, south and west: 99030100 reads norte 99, este
  // 3, sur 1. The literal is split because the "a" after \xA4 would be taken as another hex digit.
  w.locations[2] = {
      "Ante la caba\xA4"
      "a.",
      "99000100", "99030100", "$"};
  // The leading blank is the number-to-text form, so the place is written as the bare number 2.
  w.objects[1] = {"una llave", " 2"};
  w.commandPhrase[1] = "coge";
  w.commandAction[1][1] = {12, 0, 0, 0};
  w.commandPhrase[2] = "abr puerta";
  w.commandAction[2][1] = {1, 2, 5, 0};
  // All three operands are written, the final 0 included, since this opcode takes three; opcode 1
  // above drops its unused one.
  w.commandAction[2][2] = {9, 1, 3, 0};
  w.commandAction[2][3] = {8, 0, 0, 0};
  EXPECT_EQ(
      vorn::exportSource(w),
      "# Fuente de un juego de VORN 2.0, escrita por vorn export.\n"
      "# vorn import FICHERO NOMBRE graba con ella el fichero de juego NOMBRE.\n"
      "\n"
      "localidades 3\n"
      "objetos 2\n"
      "llevar 1  # objetos que el jugador puede llevar a la vez\n"
      "acabado 1  # 0: sin acabar (el int\xC3\xA9rprete no lo carga); 1: acabado\n"
      "\n"
      "# Mensajes\n"
      "\n"
      "mensaje 5 \"La puerta est\xC3\xA9 cerrada, con llave.\"\n"
      "mensaje 39 \"Has muerto.\"\n"
      "\n"
      "# Localidades\n"
      "\n"
      "localidad 1 \"Un claro del bosque, junto a un cartel.\"\n"
      "  salidas norte 2  # norte 2: Ante la caba\xC3\xB1"
      "a.\n"
      "  dibujo \"claro.pcx\"\n"
      "\n"
      "localidad 2 \"Ante la caba\xC3\xB1"
      "a.\"\n"
      "  salidas norte 99 sur 1  # norte 99: localidad de fin; sur 1: Un claro del bosque...\n"
      "  alternativas norte 99 este 3 sur 1  # norte 99: localidad de fin; este 3: "
      "sin texto; sur 1: Un "
      "claro del bosque...\n"
      "\n"
      "# Objetos\n"
      "\n"
      "objeto 1 \"una llave\"\n"
      "  en 2  # Ante la caba\xC3\xB1"
      "a.\n"
      "\n"
      "# Comandos\n"
      "\n"
      "comando 1 \"coge\"\n"
      "  coger\n"
      "\n"
      "comando 2 \"abr puerta\"\n"
      "  loc 2 5  # localidad 2: Ante la caba\xC3\xB1"
      "a.; mensaje 5: La puerta est\xC3\xA9 cerrada...\n"
      "  lobj 1 3 0  # objeto 1: una llave; localidad 3: sin texto; mensaje 0: "
      "l\xC3\xADnea vac\xC3\xAD"
      "a\n"
      "  ret\n");
}

}  // namespace
