// Opening regular files only, on Windows.
//
// CreateFileA opens the name once (a folder does not open without
// FILE_FLAG_BACKUP_SEMANTICS; a pipe or device opens without waiting), the handle is asked
// what it is (GetFileType, then the attributes), and only a disk file goes on to the C
// run-time, in the text or binary mode the caller asked for. "w" empties the file only
// after that check (SetEndOfFile rather than CREATE_ALWAYS).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/text_file.h"

namespace platform {

namespace {

bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// "\\.\pipe\x", "\\.\COM1", "\\?\GLOBALROOT\...": device namespace names, never files. Asking
// a pipe's name for a handle would take one of its server's instances.
bool IsDeviceName(const std::string& path) {
  return path.size() >= 4 && (path[0] == '\\' || path[0] == '/') &&
         (path[1] == '\\' || path[1] == '/') && path[2] == '.' &&
         (path[3] == '\\' || path[3] == '/');
}

bool IsDiskFile(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A new file of our own beside `target` (CREATE_NEW: nothing else's file is taken); its
// name goes to *name. INVALID_HANDLE_VALUE when none can be made.
HANDLE CreateBeside(const std::string& target, std::string* name) {
  std::size_t slash = target.find_last_of("\\/:");
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = folder + "olvex-save-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter++) + ".tmp";
    HANDLE handle = CreateFileA(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAllTo(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(handle) != 0;
}

}  // namespace

PathKind KindOf(const std::string& path) {
  if (path.empty() || HasNul(path)) return PathKind::kMissing;
  if (IsDeviceName(path)) return PathKind::kSpecial;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kMissing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::kFolder;
  // Reserved names (NUL, CON, COM1, in any folder) have attributes too: ask a handle.
  HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return PathKind::kRegularFile;  // there, but locked
  bool disk = IsDiskFile(handle);
  CloseHandle(handle);
  return disk ? PathKind::kRegularFile : PathKind::kSpecial;
}

std::size_t OpenFileSize(std::FILE* file) {
  LARGE_INTEGER size{};
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle, &size) || size.QuadPart <= 0) {
    return 0;
  }
  return static_cast<std::size_t>(size.QuadPart);
}

std::FILE* OpenRegularFile(const std::string& path, const char* mode) {
  if (mode == nullptr || path.empty() || HasNul(path) || IsDeviceName(path)) return nullptr;
  bool plus = false, binary = false;
  for (const char* c = *mode ? mode + 1 : mode; *c; ++c) {
    if (*c == '+') {
      plus = true;
    } else if (*c == 'b') {
      binary = true;
    } else {
      return nullptr;
    }
  }
  const char kind = *mode;
  if (kind != 'r' && kind != 'w' && kind != 'a') return nullptr;
  DWORD access = kind == 'r' ? GENERIC_READ : GENERIC_WRITE;
  if (plus) access = GENERIC_READ | GENERIC_WRITE;
  HANDLE handle =
      CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  kind == 'r' ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (!IsDiskFile(handle) || (kind == 'w' && !SetEndOfFile(handle))) {
    CloseHandle(handle);
    return nullptr;
  }
  int flags = (kind == 'r' && !plus) ? _O_RDONLY : plus ? _O_RDWR : _O_WRONLY;
  if (kind == 'a') flags |= _O_APPEND;
  flags |= binary ? _O_BINARY : _O_TEXT;
  int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags);
  if (fd == -1) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, mode);
  if (file == nullptr) _close(fd);  // closes the handle too
  return file;
}

bool ReplaceFileBytes(const std::string& path, std::string_view bytes) {
  PathKind kind = KindOf(path);
  if (path.empty() || HasNul(path) || kind == PathKind::kFolder || kind == PathKind::kSpecial) {
    return false;
  }
  std::string temporary;
  HANDLE handle = CreateBeside(path, &temporary);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAllTo(handle, bytes);
  ok = CloseHandle(handle) && ok;
  ok = ok && MoveFileExA(temporary.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
}

}  // namespace platform
