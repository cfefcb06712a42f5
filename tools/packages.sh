# Debian packages the project builds, runs and tests with; sourced by test.sh and run.sh.
STRATCORR_PACKAGES=(
  cmake ninja-build pkg-config g++
  qt6-base-dev libzip-dev libpugixml-dev libfreexl-dev
  fonts-wqy-microhei fonts-freefont-ttf
  googletest libgtest-dev libbenchmark-dev
  python3 python3-dbfread python3-dbf python3-openpyxl python3-xlwt
  libxlsxwriter-dev
  xvfb
  clang libclang-rt-14-dev
  libeigen3-dev
)

install_missing_packages() {
  local missing=() p
  for p in "${STRATCORR_PACKAGES[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
