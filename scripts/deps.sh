#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Orvanta need, if any is missing.
# Packages named as arguments are installed as well (the sanitizer and Windows builds name theirs).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  # Every build's compiler cache (scripts/compiler-cache.sh)
  ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libcli11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # Highway: the vector math and run-time instruction-set choice of the vector element pass
  libhwy-dev
  fonts-dejavu-core fonts-liberation2
  desktop-file-utils
  libxml2-utils
  poppler-utils
  # The documentation's screenshots, taken on a virtual X display (scripts/docs-screenshots.sh)
  xvfb x11-utils
  # The Python module and its tests
  python3-dev pybind11-dev python3-numpy python3-pytest
  # pandas only in the tests, to show that a table goes into a DataFrame as it is
  python3-pandas
  # The Debian packages: built by cpack, checked by lintian
  dpkg-dev fakeroot lintian
  # A locale with a decimal comma, so that the number tests run where a comma is the separator
  locales
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# The decimal-comma locale the number tests switch to (generated once; locale-gen needs root).
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
