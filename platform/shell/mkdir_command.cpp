#include "platform/shell/mkdir_command.h"

#include <string>

#include "platform/dos_files.h"
#include "platform/shell/shell_messages.h"
#include "platform/shell/shell_output.h"

namespace platform::shell {

void runMkdir(const ParsedLine& line) {
  std::string name = line.tail;
  // "c:vorn20\" names the same folder as "c:vorn20".
  while (name.size() > 1 && (name.back() == '\\' || name.back() == '/') &&
         name[name.size() - 2] != ':')
    name.pop_back();
  if (name.empty()) {
    shellComplaint(messages::kParameterMissing);
    return;
  }
  platform::HostPath target = platform::resolveDosName(name);
  if (!target.ok) {
    shellComplaint(messages::kInvalidDrive);
    return;
  }
  // An existing name of any kind is refused, so nothing is changed then;
  // the folder gets the permissions the user's umask allows.
  if (!platform::makeFolder(name).ok) shellComplaint(messages::kCannotMakeDirectory);
}

}  // namespace platform::shell
