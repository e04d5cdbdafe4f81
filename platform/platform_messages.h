// The platform layer's own texts (CP850): the reasons a file operation
// gives when it fails. All of them are plain ASCII Spanish.
#pragma once

namespace platform::messages {

constexpr char kNotReady[] = "unidad no preparada";
constexpr char kNoName[] = "falta el nombre del fichero";
constexpr char kNotFound[] = "no existe";
constexpr char kNoFolder[] = "no existe la carpeta";
constexpr char kPermission[] = "permiso denegado";
constexpr char kAccessDenied[] = "acceso denegado";
constexpr char kFolderGone[] = "la carpeta ya no existe";
constexpr char kDiskFull[] = "disco lleno";
constexpr char kWriteProtect[] = "disco protegido contra escritura";
constexpr char kIsFolder[] = "es una carpeta";
constexpr char kNotAFile[] = "no es un fichero";
constexpr char kReadFault[] = "error de lectura";
constexpr char kWriteFault[] = "error de escritura";
constexpr char kTooLarge[] = "fichero demasiado grande";
constexpr char kNameTooLong[] = "nombre demasiado largo";
constexpr char kTooManyFiles[] = "demasiados ficheros abiertos";
constexpr char kGeneral[] = "fallo general";

// The error stop's line when memory runs out.
constexpr char kOutOfMemory[] = "memoria insuficiente";

// The error stop's line when standard output cannot be written:
// "no se puede escribir la salida: disco lleno"
constexpr char kOutputFailed[] = "no se puede escribir la salida: ";

}  // namespace platform::messages
