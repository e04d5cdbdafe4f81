// The one replace protocol (see dos_files.h), written once on the file
// system's primitives.
#include <vector>

#include "platform/dos_files.h"
#include "platform/file_system.h"
#include "platform/host_file.h"

namespace platform {

namespace {

// Fills the temporary file from the content; a failure to read a source is
// marked as such.
FileStatus writeContent(const FileSystem& fs, TemporaryFile& temp, const ReplaceContent& content) {
  if (content.source == nullptr) return fs.writeTemporary(temp, content.bytes);
  std::vector<char> buffer(1 << 16);
  for (uint64_t offset = 0;;) {
    std::size_t got = 0;
    FileStatus read = fs.readPiece(*content.source, offset, buffer.data(), buffer.size(), got);
    if (!read.ok) {
      read.atSource = true;
      return read;
    }
    if (got == 0) return FileStatus{};
    FileStatus written = fs.writeTemporary(temp, std::string_view(buffer.data(), got));
    if (!written.ok) return written;
    offset += got;
  }
}

}  // namespace

FileStatus replaceFile(std::string_view dosName, const ReplaceContent& content) {
  const FileSystem& fs = fileSystem();
  ReplaceTarget target;
  FileStatus checked = fs.checkReplaceTarget(dosName, target);
  if (!checked.ok) return checked;

  // From the temporary file's birth to its rename or removal nothing but
  // SIGKILL ends the program.
  EndingSignalsHeld held;
  TemporaryFile temp;
  FileStatus created = fs.createTemporary(target, content.newPermissions, temp);
  if (!created.ok) {
    if (!temp.path.empty()) fs.removeTemporary(temp);
    return created;
  }
  FileStatus status = writeContent(fs, temp, content);
  if (status.ok) status = fs.syncTemporary(temp);
  if (status.ok) status = fs.renameTemporary(temp, target);
  if (!status.ok) {
    if (!temp.path.empty()) fs.removeTemporary(temp);
    return status;
  }
  // A folder that cannot be flushed (some file systems) does not undo a
  // replace that has happened.
  fs.syncFolder(target);
  return FileStatus{};
}

FileStatus saveFileAtomically(std::string_view dosName, std::string_view bytes) {
  ReplaceContent content;
  content.bytes = bytes;
  return replaceFile(dosName, content);
}

FileStatus copyDosFile(std::string_view source, std::string_view target) {
  const FileSystem& fs = fileSystem();
  OpenedFile in;
  FileStatus opened = fs.openForReading(source, in);
  if (!opened.ok) {
    opened.atSource = true;
    return opened;
  }
  ReplaceContent content;
  content.source = &in;
  content.newPermissions = in.permissions;
  FileStatus status = replaceFile(target, content);
  fs.closeOpened(in);
  return status;
}

}  // namespace platform
