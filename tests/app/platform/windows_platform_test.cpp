// The window's platform services on Windows itself, each checked through the Windows API rather
// than through Qt: the topmost band of a window, the registry as the per-user settings store,
// file names that no 8-bit code page holds, and the icon and version information inside the
// executables. Built for Windows only; runs with Qt's Windows platform plugin (under Wine in the
// Windows test run).

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/pictures/pictures.h"
#include "app/platform/file_saving.h"
#include "app/platform/settings_store.h"
#include "app/platform/window_topmost.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

using orvanta::app::AppIconImage;
using orvanta::app::QtSettingsStore;
using orvanta::app::ReadAlwaysOnTop;
using orvanta::app::SaveFileWhole;
using orvanta::app::SetAlwaysOnTop;
using orvanta::app::WriteAlwaysOnTop;

namespace {

// Where Qt keeps the program's settings on Windows: organisation and application both
// "Orvanta", then the section.
constexpr wchar_t kSettingsSubKey[] = L"Software\\Orvanta\\Orvanta\\NorvaneSetting";
constexpr wchar_t kAlwaysOnTopValue[] = L"AlwaysOnTop";

HWND Handle(const QWidget& window) {
  return reinterpret_cast<HWND>(window.winId());
}

bool HasTopmostStyle(HWND window) {
  return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The registry's text value of the stay-on-top choice, or nothing when there is none.
std::optional<std::wstring> RegistryChoice() {
  wchar_t text[64] = {};
  DWORD bytes = sizeof text;
  const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kSettingsSubKey, kAlwaysOnTopValue,
                                      RRF_RT_REG_SZ, nullptr, text, &bytes);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return std::wstring(text);
}

bool SetRegistryChoice(const std::optional<std::wstring>& value) {
  if (!value) {
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsSubKey, kAlwaysOnTopValue);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  }
  return RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsSubKey, kAlwaysOnTopValue, REG_SZ,
                         value->c_str(),
                         static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t))) ==
         ERROR_SUCCESS;
}

// The value as a test message shows it.
QString Shown(const std::optional<std::wstring>& value) {
  return value ? QString::fromStdWString(*value) : QStringLiteral("(none)");
}

std::wstring Wide(const QString& text) {
  return text.toStdWString();
}

// One text of the executable's version information (U.S. English, Unicode), or an empty string.
QString VersionText(const QByteArray& block, const QString& name) {
  const std::wstring path = Wide(QStringLiteral("\\StringFileInfo\\040904b0\\") + name);
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.constData(), path.c_str(), &value, &length) || length == 0) return {};
  return QString::fromWCharArray(static_cast<const wchar_t*>(value)).trimmed();
}

// The largest difference of one colour channel between two images of the same size, in 1/255.
int LargestDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row);
      const QRgb q = y.pixel(column, row);
      // Where a pixel is nearly transparent its colour does not show.
      const bool faint = qAlpha(p) < 8 && qAlpha(q) < 8;
      for (int d : {qAlpha(p) - qAlpha(q), faint ? 0 : qRed(p) - qRed(q),
                    faint ? 0 : qGreen(p) - qGreen(q), faint ? 0 : qBlue(p) - qBlue(q)}) {
        largest = std::max(largest, std::abs(d));
      }
    }
  }
  return largest;
}

// Keeps the name of the first resource enumerated: a text, or a number as "#<number>", which the
// resource functions take as that number.
BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  auto* result = reinterpret_cast<std::wstring*>(found);
  *result = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                                 : std::wstring(name);
  return FALSE;
}

}  // namespace

class WindowsPlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
  }

  // "Always Stay On Top" puts the native window into the topmost band and takes it out again,
  // in place: the same window (not re-created), shown all along.
  void stayOnTopIsTheTopmostBand() {
    QWidget window;
    window.setGeometry(100, 100, 320, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const HWND handle = Handle(window);
    QVERIFY(!HasTopmostStyle(handle));

    QCOMPARE(SetAlwaysOnTop(&window, true), 1);
    QCOMPARE(Handle(window), handle);
    QVERIFY(HasTopmostStyle(handle));
    QVERIFY(IsWindowVisible(handle));

    QCOMPARE(SetAlwaysOnTop(&window, false), 0);
    QCOMPARE(Handle(window), handle);
    QVERIFY(!HasTopmostStyle(handle));
    QVERIFY(IsWindowVisible(handle));
  }

  // Chosen before the window exists (as at start-up), the window is created in the band.
  void stayOnTopChosenBeforeTheWindowExists() {
    QWidget window;
    QCOMPARE(SetAlwaysOnTop(&window, true), 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(HasTopmostStyle(Handle(window)));
  }

  // The default store is the user's registry under the program's name, with the section and key
  // the program has always used and the values "1" and "0"; what another program (or an older
  // version) wrote there is read. The user's own choice is put back afterwards.
  void settingsStoreIsTheUsersRegistry() {
    const std::optional<std::wstring> before = RegistryChoice();
    const auto restore = qScopeGuard([&before] { SetRegistryChoice(before); });

    QVERIFY(SetRegistryChoice(std::nullopt));
    {
      QtSettingsStore store;
      QCOMPARE(ReadAlwaysOnTop(store), 0);
      WriteAlwaysOnTop(store, true);
    }
    QCOMPARE(Shown(RegistryChoice()), QStringLiteral("1"));
    {
      QtSettingsStore store;
      WriteAlwaysOnTop(store, false);
    }
    QCOMPARE(Shown(RegistryChoice()), QStringLiteral("0"));

    QVERIFY(SetRegistryChoice(L"1"));
    QCOMPARE(ReadAlwaysOnTop(QtSettingsStore()), 1);
    QVERIFY(SetRegistryChoice(L"yes"));
    QCOMPARE(ReadAlwaysOnTop(QtSettingsStore()), 0);
  }

  // A file saved under a name with Greek and Chinese letters (which no 8-bit code page holds
  // together) has exactly that name on the disk, as the wide file functions list it.
  void fileNamesBeyondTheCodePage() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("Tr\u00e4ger \u03b2 \u6881.pdf");
    QCOMPARE(SaveFileWhole(dir.filePath(name), "%PDF-1.4\n"), QString());

    const std::wstring pattern = Wide(QDir::toNativeSeparators(dir.path()) + QStringLiteral("\\*"));
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    QVERIFY(search != INVALID_HANDLE_VALUE);
    QStringList names;
    do {
      const QString entry = QString::fromWCharArray(found.cFileName);
      if (entry != QStringLiteral(".") && entry != QStringLiteral("..")) names.append(entry);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    QCOMPARE(names, QStringList{name});
  }

  // The executables carry the program's version information, as Explorer shows it.
  void executablesCarryTheirVersion_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::newRow("window") << QStringLiteral(ORVANTA_APP_PATH) << QStringLiteral("orvanta.exe");
    QTest::newRow("command line") << QStringLiteral(ORVANTA_CLI_PATH)
                                  << QStringLiteral("orvanta-cli.exe");
  }

  void executablesCarryTheirVersion() {
    QFETCH(QString, program);
    QFETCH(QString, file);
    const std::wstring path = Wide(QDir::toNativeSeparators(program));
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    QVERIFY2(size > 0, "no version information");
    QByteArray block(static_cast<qsizetype>(size), '\0');
    QVERIFY(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    void* fixedValue = nullptr;
    UINT fixedLength = 0;
    QVERIFY(VerQueryValueW(block.constData(), L"\\", &fixedValue, &fixedLength));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(fixedValue);
    QCOMPARE(fixed->dwSignature, DWORD{0xFEEF04BD});
    QCOMPARE(fixed->dwFileVersionMS,
             DWORD(MAKELONG(ORVANTA_VERSION_MINOR, ORVANTA_VERSION_MAJOR)));
    QCOMPARE(fixed->dwProductVersionMS, fixed->dwFileVersionMS);

    QCOMPARE(VersionText(block, QStringLiteral("ProductName")), QStringLiteral("Orvanta"));
    QCOMPARE(VersionText(block, QStringLiteral("ProductVersion")),
             QStringLiteral(ORVANTA_VERSION));
    QCOMPARE(VersionText(block, QStringLiteral("FileVersion")), QStringLiteral(ORVANTA_VERSION));
    QCOMPARE(VersionText(block, QStringLiteral("OriginalFilename")), file);
    QVERIFY(!VersionText(block, QStringLiteral("CompanyName")).isEmpty());
    QVERIFY(!VersionText(block, QStringLiteral("FileDescription")).isEmpty());
  }

  // orvanta.exe's first icon (the one Explorer and the Start menu show) is the window icon, at
  // each size Windows asks for, drawn for that size rather than scaled from another.
  void windowProgramCarriesTheWindowIcon() {
    const std::wstring path = Wide(QDir::toNativeSeparators(QStringLiteral(ORVANTA_APP_PATH)));
    const HMODULE module = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY(module != nullptr);
    const auto unload = qScopeGuard([module] { FreeLibrary(module); });
    std::wstring first;
    EnumResourceNamesW(module, RT_GROUP_ICON, FirstName, reinterpret_cast<LONG_PTR>(&first));
    QVERIFY2(!first.empty(), "no icon");
    for (const int size : {16, 24, 32, 48, 256}) {
      const auto icon = static_cast<HICON>(LoadImageW(module, first.c_str(), IMAGE_ICON, size, size, 0));
      QVERIFY2(icon != nullptr, qPrintable(QStringLiteral("no %1-pixel icon").arg(size)));
      const QImage image = QImage::fromHICON(icon);
      DestroyIcon(icon);
      QCOMPARE(image.size(), QSize(size, size));
      const int difference = LargestDifference(image, AppIconImage(size));
      QVERIFY2(difference <= 2, qPrintable(QStringLiteral("%1 pixels: a colour differs by %2")
                                               .arg(size)
                                               .arg(difference)));
    }
  }
};

QTEST_MAIN(WindowsPlatformTest)
#include "windows_platform_test.moc"
