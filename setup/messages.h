// Every fixed text of the installer vornsetup, in one place so that the
// wording can be reviewed together. Texts are written in UTF-8 and kept in
// CP850 (platform/cp850_text.h).
#pragma once

#include "platform/cp850_text.h"

namespace setup::msg {

using namespace platform::text_literals;

constexpr const char* kTitle = "Programa de instalación de VORN 2.0 marca TRONCO"_cp850;
constexpr const char* kIntro = "Este programa instalará el programa en su unidad C:"_cp850;
constexpr const char* kHowToAnswer =
    "Responda a las siguientes preguntas con 's' para sí o con otra letra para no."_cp850;

constexpr const char* kAskMain = "¿Desea instalar el programa principal?:"_cp850;
constexpr const char* kAskExample = "¿Desea instalar el juego de ejemplo?:"_cp850;
constexpr const char* kAskDocs = "¿Desea instalar la documentación?:"_cp850;
constexpr const char* kAskConverter = "¿Desea instalar el conversor de juegos v 1.x?:"_cp850;

constexpr const char* kMakingFolder = "Creando directorio VORN20..."_cp850;
constexpr const char* kInstallingMain = "Instalando programa principal..."_cp850;
constexpr const char* kInstallingExample = "Instalando aventura de ejemplo..."_cp850;
constexpr const char* kInstallingDocs = "Instalando la documentación..."_cp850;
constexpr const char* kInstallingConverter = "Instalando el conversor de juegos 1.x..."_cp850;
constexpr const char* kOk = "Ok"_cp850;
constexpr const char* kTargetNotAFolder =
    "c:vorn20 existe y no es un directorio: no se ha copiado nada."_cp850;

constexpr const char* kFinished = "Instalación de VORN 2.0 finalizada."_cp850;
constexpr const char* kIncomplete = "Instalación de VORN 2.0 incompleta."_cp850;

}  // namespace setup::msg
