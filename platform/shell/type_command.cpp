#include "platform/shell/type_command.h"

#include <string>

#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/shell_output.h"

namespace platform::shell {

// DOS text files end at the first Ctrl-Z, whatever follows it.
constexpr char kEndOfText = 26;

void runType(const ParsedLine& line) {
  const std::string& name = line.tail;
  if (name.empty()) {
    shellComplaint(messages::kParameterMissing);
    return;
  }
  if (!platform::resolveDosName(name).ok) {
    shellComplaint(messages::kInvalidDrive);
    return;
  }
  platform::FileKind kind = platform::lookUpFile(name);
  if (!kind.exists) {
    shellComplaint(messages::kFileNotFound, name);
    return;
  }
  if (kind.isDirectory) {
    shellComplaint(messages::kAccessDenied, name);
    return;
  }
  std::string bytes;
  platform::FileStatus status = platform::readDosFile(name, bytes, platform::kLargestTextFile);
  if (!status.ok) {
    shellComplaint(messages::kReadError, name);
    return;
  }
  std::size_t end = bytes.find(kEndOfText);
  if (end != std::string::npos) bytes.resize(end);
  // A title written by a Linux editor is UTF-8; one from a DOS disk CP850.
  std::string converted;
  if (platform::hostTextToCp850(bytes, &converted)) bytes.swap(converted);
  shellText(bytes);
}

}  // namespace platform::shell
