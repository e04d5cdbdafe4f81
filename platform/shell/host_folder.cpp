/*
 * Converts names between the host's UTF-8 and CP850, and cuts host paths at their last slash.
 */
#include "platform/shell/host_folder.h"

#include "platform/cp850.h"
#include "platform/dos_names.h"

namespace platform::shell {

std::string hostNameToCp850(std::string_view hostName, char missing) {
  std::string out;
  std::size_t at = 0;
  while (at < hostName.size()) {
    Utf8Step step = decodeUtf8(hostName.substr(at));
    if (step.kind != Utf8Step::kChar) {
      out.push_back(missing);
      // An incomplete step swallows the rest of the name for one replacement character; another
      // bad step skips a single byte, so decoding resumes right after it.
      at += step.kind == Utf8Step::kIncomplete ? hostName.size() - at : 1;
      continue;
    }
    int code = unicodeToCp850(step.character);
    out.push_back(code < 0 ? missing : static_cast<char>(code));
    at += step.length;
  }
  return out;
}

std::string cp850NameToHost(std::string_view cp850) { return platform::hostNamePart(cp850); }

std::string lastPathPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOfPath(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // A slash at index 0 is the root, where the cut below would give an empty path.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace platform::shell
