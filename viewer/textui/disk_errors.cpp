// Disk errors and the disk-error prompt (see disk_errors.h).
#include "viewer/textui/disk_errors.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/dos_error_codes.h"
#include "platform/cp850.h"
#include "viewer/textui/message_box.h"
#include "viewer/textui/messages.h"
#include "viewer/textui/text_screen.h"

namespace textui {

namespace {

constexpr int kDos3 = 0x0300;
constexpr int kDos320 = 0x0314;

DiskErrorState disk;

}  // namespace

const DiskErrorState& diskErrorState() { return disk; }

void setDiskErrorHandler(DiskErrorHandler handler) {
  if (!disk.installed) {
    disk.keptVector = dos::criticalErrorVector();
    disk.installed = true;
  }
  disk.handler = handler;
  dos::setCriticalErrorVector(diskErrorEntry);
}

void restoreDiskErrorVector() {
  if (!disk.installed) return;
  dos::setCriticalErrorVector(disk.keptVector);
  disk.installed = false;
}

int diskErrorEntry(const dos::CriticalError& error) {
  if (disk.pending) return dos::kIgnore;
  // DOS's codes end at 12; anything above is a general failure. Only a
  // general failure found here on a network or refused for want of rights
  // becomes 13 or 14.
  uint16_t code = std::min<uint16_t>(error.errorCode & 0xFF, platform::kDosGeneralFailure);
  if (dos::dosVersion() >= kDos3) {
    disk.extended = dos::extendedError();
    if (code == platform::kDosGeneralFailure) {
      if (disk.extended.errorClass == 3)
        code = platform::kDosAccessRefused;
      else if (disk.extended.locus == 3)
        code = platform::kDosNetworkFailure;
    }
  }
  std::memset(disk.deviceName, 0, sizeof disk.deviceName);
  if (error.deviceAttributes & 0x8000) std::memcpy(disk.deviceName, error.deviceName, 8);
  if (disk.handler) {
    uint16_t ax = static_cast<uint16_t>((error.driveAndFlags << 8) | error.drive);
    if (disk.handler(ax, code, disk.deviceName) != kDiskFail) return dos::kRetry;
  }
  disk.pending = true;
  disk.lastError = 256 + (error.errorCode & 0xFF);
  return dos::dosVersion() >= kDos320 ? dos::kFail : dos::kIgnore;
}

int diskErrorPrompt(uint16_t driveAndFlags, uint16_t errorCode, const char* deviceName) {
  std::string device =
      platform::lowerCp850(deviceName ? std::string_view(deviceName) : std::string_view());
  device.erase(device.find_last_not_of(' ') + 1);
  bool isDevice = deviceName && deviceName[0] != '\0';
  // The entry hands codes 0..12 as DOS gave them and 13 and 14 for the
  // general failures it told apart; any other code is a general failure.
  int code = errorCode & 0xFF;
  if (code > messages::kLastErrorText) code = platform::kDosGeneralFailure;

  MessageBox box;
  box.centreColumn = 40;
  box.topRow = 0;
  box.flags = kBoxCentreLines | kBoxBeep | kBoxFlushKeys | kBoxCentreVertically;
  box.title = messages::kDiskErrorTitle;
  box.lines = {isDevice ? messages::kDeviceLine : messages::kDiskLine, messages::kErrorTexts[code]};
  box.buttons = {messages::kRetryButton, messages::kCancelButton};
  std::string argument =
      isDevice ? device : std::string(1, static_cast<char>('A' + (driveAndFlags & 0xFF)));

  int column, row;
  readCursorPosition(&column, &row);
  int answer = messageBox(box, {argument});
  setCursorPosition(column, row);
  return answer == kBoxChoseFirst ? kDiskRetry : kDiskFail;
}

int fileExists(std::string_view name) {
  bool driveOnly = name.size() == 2 && name[1] == ':';
  bool driveRoot = name.size() == 3 && name[1] == ':' && (name[2] == '\\' || name[2] == '/');
  bool root = name == "\\" || name == "/";
  if (driveOnly || driveRoot || root) return 0;
  // A cancelled error of an earlier call is not this call's.
  disk.pending = false;
  disk.lastError = 0;
  uint8_t found = 0;
  bool ok = dos::findFirst(name, 0x02 | 0x04 | 0x10, &found);
  if (!ok && disk.lastError <= 255) disk.lastError = dos::extendedError().code;
  disk.pending = false;
  if (!ok) return disk.lastError > 255 ? -1 : 0;
  return (found & 0x10) ? 0 : 1;
}

void resetDiskErrorsForTest() {
  restoreDiskErrorVector();
  disk = DiskErrorState{};
}

}  // namespace textui
