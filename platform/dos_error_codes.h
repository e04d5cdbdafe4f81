// The critical-error codes of DOS (INT 24h, the low byte of DI): the one
// table of them for the host file layer, the viewer's DOS services and its
// disk-error prompt.
#pragma once

namespace platform {

constexpr int kDosWriteProtect = 0;  // disk write-protected
constexpr int kDosUnknownUnit = 1;
constexpr int kDosNotReady = 2;  // drive or device not ready
constexpr int kDosBadCommand = 3;
constexpr int kDosDataError = 4;
constexpr int kDosBadRequest = 5;
constexpr int kDosSeekError = 6;
constexpr int kDosUnknownMedia = 7;
constexpr int kDosSectorNotFound = 8;
constexpr int kDosOutOfPaper = 9;
constexpr int kDosWriteFault = 10;
constexpr int kDosReadFault = 11;
constexpr int kDosGeneralFailure = 12;  // the highest code DOS gives
// The disk-error prompt's own codes for a general failure, as told apart
// by the extended error information: on a network, and access refused.
constexpr int kDosNetworkFailure = 13;
constexpr int kDosAccessRefused = 14;

}  // namespace platform
