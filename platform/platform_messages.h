// The platform layer's own texts: the reasons a file operation gives when
// it fails. Texts are written in UTF-8 and kept in CP850 (cp850_text.h).
#pragma once

#include "platform/cp850_text.h"

namespace platform::messages {

using namespace platform::text_literals;

constexpr const char* kNotReady = "unidad no preparada"_cp850;
constexpr const char* kNoName = "falta el nombre del fichero"_cp850;
constexpr const char* kNotFound = "no existe"_cp850;
constexpr const char* kNoFolder = "no existe la carpeta"_cp850;
constexpr const char* kPermission = "permiso denegado"_cp850;
constexpr const char* kAccessDenied = "acceso denegado"_cp850;
constexpr const char* kFolderGone = "la carpeta ya no existe"_cp850;
constexpr const char* kDiskFull = "disco lleno"_cp850;
constexpr const char* kWriteProtect = "disco protegido contra escritura"_cp850;
constexpr const char* kIsFolder = "es una carpeta"_cp850;
constexpr const char* kNotAFile = "no es un fichero"_cp850;
constexpr const char* kReadFault = "error de lectura"_cp850;
constexpr const char* kWriteFault = "error de escritura"_cp850;
constexpr const char* kTooLarge = "fichero demasiado grande"_cp850;
constexpr const char* kNameTooLong = "nombre demasiado largo"_cp850;
constexpr const char* kTooManyFiles = "demasiados ficheros abiertos"_cp850;
constexpr const char* kGeneral = "fallo general"_cp850;

// The error stop's line when memory runs out.
constexpr const char* kOutOfMemory = "memoria insuficiente"_cp850;

// The error stop's line when standard output cannot be written: the reason.
constexpr const char* kOutputFailed = "no se puede escribir la salida: {}"_cp850;

}  // namespace platform::messages
