# Sourced by ./check and ./play: installs the Debian packages the build needs, once.
KADRO_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev ccache libgtest-dev libgmock-dev libbenchmark-dev liblua5.4-dev pkg-config
    libsdl2-dev libfreetype-dev libpng-dev libsqlite3-dev sqlite3 fonts-dejavu-core xvfb xauth x11-apps imagemagick
    strace libegl-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri espeak-ng)

kadro_missing_packages() {
    local missing=()
    for package in "${KADRO_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    echo "${missing[@]}"
}

missing=$(kadro_missing_packages)
if [ -n "$missing" ]; then
    echo "Installing: $missing"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
