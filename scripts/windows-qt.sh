#!/usr/bin/env bash
# Builds Qt for 64-bit Windows with MinGW-w64, once per machine, from Debian's own source package
# of qtbase for the Qt version the host has (the host's moc, rcc and uic serve as its host tools),
# and installs it into a cache folder outside the work tree. Prints the installed folder (the
# CMAKE_PREFIX_PATH for the Windows build) on standard output, and everything else (the build's
# progress) on standard error:  qt="$(scripts/windows-qt.sh)".
#
#   scripts/windows-qt.sh            # builds when missing, else does nothing
#   ORVANTA_QT_WINDOWS_CACHE=/other/folder scripts/windows-qt.sh
#
# The installed folder is named by a key made of the source package's version and the build
# options (this script's configure line and the compiler's version); a stamp file written last
# marks a finished build, so an interrupted build starts again and a stamp that matches makes
# this script a no-op. Only what the window needs is built: Core, Gui, Widgets, Network,
# Concurrent, Test, the Windows platform plugin and the Windows styles, as shared libraries (Qt
# is used under the LGPL). The source is fetched with apt-get through a private sources list and
# state folder; the system's apt sources and lists are never changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
exec 3>&1 1>&2

bash scripts/deps.sh g++-mingw-w64-x86-64-posix dpkg-dev ninja-build

cache="${ORVANTA_QT_WINDOWS_CACHE:-/var/cache/orvanta/qt-windows}"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

# The source version of the host's Qt, e.g. 6.4.2+dfsg-10: the Windows build matches it.
version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
upstream="${version%%+*}"
upstream="${upstream%%-*}"

# The build options. Anything that changes what is built belongs here, so that it changes the key.
options=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_openssl=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_glib=OFF
)
compiler="$(x86_64-w64-mingw32-g++-posix --version | head -n1)"
# The revision of the changes this script makes to the source (below, after it is unpacked):
# empty for the first set; any later change to them that alters what is built sets a new value,
# which changes the key. (No finished build can lack a change of the first set: the stamp is
# written last, and no build without them ever finished.)
source_changes=""
key_text="$version|${options[*]}|$compiler|$(sha256sum "$toolchain" | cut -c1-16)${source_changes:+|$source_changes}"
key="$upstream-$(printf '%s' "$key_text" | sha256sum | cut -c1-12)"
install="$cache/$key"
stamp="$install/.orvanta-stamp"

# One build at a time per key: a second caller (another build folder, CI) waits for the first
# and then finds its stamp.
mkdir -p "$cache"
exec 9>"$cache/$key.lock"
flock 9

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key_text" ]; then
  echo "Qt for Windows is up to date in $install"
  echo "$install" >&3
  exit 0
fi

# The work folder (source and build tree) is kept until the install is done, so that an
# interrupted build resumes where it stopped when this script runs again, from this clone or
# another: the build tree names the toolchain file by the copy kept in the work folder (the key
# holds its content), never by the path of the clone that started it.
work="$cache/work-$key"
rm -rf "$install"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/sources.list.d" \
  "$work/source"
cp "$toolchain" "$work/mingw-w64-x86_64.cmake"
toolchain="$work/mingw-w64-x86_64.cmake"
start=$(date +%s)

# A private sources list: a deb-src line for each Debian archive the system's sources use.
aptdir="$work/apt"
uris="$(grep -h '^URIs:\|^deb ' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
  grep -o 'https\?://[^ ]*debian[^ ]*' | grep -v security | sort -u || true)"
suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
: >"$aptdir/sources.list"
for uri in ${uris:-http://deb.debian.org/debian}; do
  echo "deb-src $uri $suite main" >>"$aptdir/sources.list"
  echo "deb-src $uri $suite-updates main" >>"$aptdir/sources.list"
done
apt_options=(
  -o "Dir::Etc::SourceList=$aptdir/sources.list"
  -o "Dir::Etc::SourceParts=$aptdir/sources.list.d"
  -o "Dir::State=$aptdir"
  -o "Dir::State::Lists=$aptdir/lists"
  -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Dir::Cache=$aptdir"
  -o "Dir::Cache::Archives=$aptdir/archives"
  -o "APT::Sandbox::User=root"
)
if ! ls "$work/source"/qt6-base_*.dsc >/dev/null 2>&1; then
  apt-get "${apt_options[@]}" update -qq
  (cd "$work/source" && apt-get "${apt_options[@]}" source --download-only "qt6-base=$version")
fi
if [ ! -d "$work/source/qtbase" ]; then
  dpkg-source --no-check -x "$(ls "$work/source"/qt6-base_*.dsc)" "$work/source/qtbase.part" >/dev/null
  mv "$work/source/qtbase.part" "$work/source/qtbase"
fi
# Qt 6.4's Windows platform plugin does not build without OpenGL: FEATURE_opengl=OFF leaves
# dynamicgl on, and qwindowswindow.cpp then reaches the dynamic OpenGL context, which is not
# built. Its two dynamic-OpenGL branches are taken only with OpenGL.
window_cpp="$work/source/qtbase/src/plugins/platforms/windows/qwindowswindow.cpp"
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$window_cpp"
if [ "$(grep -c '^#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)$' "$window_cpp")" != 2 ]; then
  echo "windows-qt.sh: the Windows platform plugin's source is not as expected: $window_cpp" >&2
  exit 1
fi
fetched=$(date +%s)

# The source's own bundled libraries (zlib, PCRE2, libpng, FreeType, HarfBuzz…) are used, since
# the MinGW sysroot has none of them.
cmake -S "$work/source/qtbase" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$install" "${options[@]}"
configured=$(date +%s)
cmake --build "$work/build" --parallel "$jobs"
cmake --install "$work/build" >/dev/null
built=$(date +%s)

# Qt's licence texts and where its source comes from go beside it, for the packages.
mkdir -p "$install/licenses"
cp "$work/source/qtbase/LICENSES/"*.txt "$install/licenses/"
test -f "$install/licenses/LGPL-3.0-only.txt"
cp "$work/source/qtbase/debian/copyright" "$install/licenses/debian-copyright" 2>/dev/null || true
cat >"$install/licenses/SOURCE.txt" <<EOF
Qt $upstream (qtbase) for Windows, built with MinGW-w64 as shared libraries and used under the
GNU Lesser General Public License v3 (LGPL-3.0-only.txt).
Source: Debian's source package qt6-base $version, from $(head -n1 "$aptdir/sources.list" | cut -d' ' -f2),
https://sources.debian.org/src/qt6-base/$version/ and https://snapshot.debian.org/package/qt6-base/$version/
Configured with: ${options[*]}
EOF

size="$(du -sh "$install" | cut -f1)"
rm -rf "$work"
printf '%s' "$key_text" >"$stamp"
echo "Qt for Windows $version built in $((built - start)) s (fetch $((fetched - start)) s," \
  "configure $((configured - fetched)) s, build and install $((built - configured)) s); $size in $install"
echo "$install" >&3
