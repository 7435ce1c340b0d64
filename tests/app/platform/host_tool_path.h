#pragma once

// The name of a file as the tests give it to the PDF reading programs they run (pdftotext,
// pdfinfo from poppler-utils). Under Wine those are the host's own Linux programs, which Wine
// starts from its program path (scripts/windows-tests.sh puts the host's /usr/bin on it) but which
// read host file names: there the file's host name is given, as Wine turns a Windows name into
// one. On Windows itself (poppler's programs for Windows on the PATH) and on Linux the name is
// given as it is.

#include <QDir>
#include <QString>
#include <string>

#ifdef Q_OS_WIN
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace orvanta::app::testing {

inline QString HostToolPath(const QString& path) {
#ifdef Q_OS_WIN
  // Wine's own function, which Windows does not have: its absence means Windows itself.
  using UnixFileName = char*(__cdecl*)(const wchar_t*);
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "wine_get_unix_file_name")));
  if (unixFileName != nullptr) {
    const std::wstring windowsName = QDir::toNativeSeparators(path).toStdWString();
    if (char* name = unixFileName(windowsName.c_str())) {
      const QString hostName = QString::fromUtf8(name);
      HeapFree(GetProcessHeap(), 0, name);
      return hostName;
    }
  }
#endif
  return path;
}

}  // namespace orvanta::app::testing
