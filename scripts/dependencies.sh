# Sourced by the run scripts: makes sure this Debian machine has what discmenu needs.
# As root it installs what is missing; otherwise it names the packages and stops.

discmenu_packages_build="cmake g++ make pkg-config libgtk-3-dev libcairo2-dev libpango1.0-dev
  libjpeg62-turbo-dev libpng-dev libjson-glib-dev libatk1.0-dev libatk-bridge2.0-dev fonts-liberation2"
discmenu_packages_test="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
  libx11-dev libxfixes-dev libatspi2.0-dev at-spi2-core dbus-daemon clang-14 libclang-rt-14-dev shared-mime-info
  dpkg-dev file chromium openbox xfwm4 mutter sway xwayland grim x11-xserver-utils libwayland-dev
  adwaita-icon-theme orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  xorriso mtools dosfstools fuseiso fusefat"

# scripts/build-medium: the chroot of an older Debian the medium's programs are built in;
# the tests of those programs run the aarch64 one under emulation and start the medium from
# disc and stick images (ISO 9660, FAT) mounted through FUSE.
discmenu_packages_medium="mmdebstrap"
discmenu_packages_medium_test="qemu-user-static fuseiso xorriso fusefat mtools dosfstools"

# bench/run-cold-medium: the slow-drive model is a FUSE file system serving a disc image.
discmenu_packages_bench="libfuse3-dev xorriso"

discmenu_require() {
    local missing=""
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "discmenu needs these Debian packages:$missing" >&2
        echo "Install them with: sudo apt-get install$missing" >&2
        exit 1
    fi
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null || { echo "apt-get update failed" >&2; exit 1; }
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing >/dev/null || { echo "apt-get install failed" >&2; exit 1; }
}
