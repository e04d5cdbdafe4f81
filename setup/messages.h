// Every fixed text of the installer vornsetup, in code page 850, in one
// place so that the wording can be reviewed together. Accented letters are
// CP850 escapes; the comment beside each shows the text as it reads.
#pragma once

namespace setup::msg {

// Programa de instalación de VORN 2.0 marca TRONCO
constexpr const char* kTitle = "Programa de instalaci\xA2n de VORN 2.0 marca TRONCO";
// Este programa instalará el programa en su unidad C:
constexpr const char* kIntro = "Este programa instalar\xA0 el programa en su unidad C:";
// Responda a las siguientes preguntas con 's' para sí o con otra letra para no.
constexpr const char* kHowToAnswer =
    "Responda a las siguientes preguntas con 's' para s\xA1 o con otra letra para no.";

// ¿Desea instalar el programa principal?:
constexpr const char* kAskMain =
    "\xA8"
    "Desea instalar el programa principal?:";
// ¿Desea instalar el juego de ejemplo?:
constexpr const char* kAskExample =
    "\xA8"
    "Desea instalar el juego de ejemplo?:";
// ¿Desea instalar la documentación?:
constexpr const char* kAskDocs =
    "\xA8"
    "Desea instalar la documentaci\xA2n?:";
// ¿Desea instalar el conversor de juegos v 1.x?:
constexpr const char* kAskConverter =
    "\xA8"
    "Desea instalar el conversor de juegos v 1.x?:";

constexpr const char* kMakingFolder = "Creando directorio VORN20...";
constexpr const char* kInstallingMain = "Instalando programa principal...";
constexpr const char* kInstallingExample = "Instalando aventura de ejemplo...";
// Instalando la documentación...
constexpr const char* kInstallingDocs = "Instalando la documentaci\xA2n...";
constexpr const char* kInstallingConverter = "Instalando el conversor de juegos 1.x...";
constexpr const char* kOk = "Ok";
// c:vorn20 existe y no es un directorio: no se ha copiado nada.
constexpr const char* kTargetNotAFolder =
    "c:vorn20 existe y no es un directorio: no se ha copiado nada.";

// Instalación de VORN 2.0 finalizada.
constexpr const char* kFinished = "Instalaci\xA2n de VORN 2.0 finalizada.";
// Instalación de VORN 2.0 incompleta.
constexpr const char* kIncomplete = "Instalaci\xA2n de VORN 2.0 incompleta.";

}  // namespace setup::msg
