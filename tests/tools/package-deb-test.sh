#!/bin/sh
# Makes the Debian package from a build tree with CPack and checks that it holds both
# programs, the try-out window of discmenu-check and the manual pages, and the portable
# menu programs where scripts/build-medium made them. Skips (77) where the Debian tools are missing.
#   package-deb-test.sh BUILD_DIR WORK_DIR SOURCE_DIR
set -eu
build=$1
work=$2
source=$3
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is missing (dpkg-dev provides dpkg-shlibdeps)"
        exit 77
    fi
done
rm -rf "$work"
mkdir -p "$work"
# Only the contents matter here, so the package is compressed quickly.
cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
package=$(find "$work" -maxdepth 1 -name '*.deb' | head -n 1)
if [ -z "$package" ]; then
    echo "cpack made no .deb"
    exit 1
fi
contents=$(dpkg-deb -c "$package")
status=0
portable=
for architecture in x86_64 aarch64; do
    [ -f "$source/build-medium/programs/discmenu-$architecture" ] && portable="$portable ./usr/lib/discmenu/discmenu-$architecture"
done
for path in $portable ./usr/bin/discmenu ./usr/bin/discmenu-check ./usr/lib/discmenu/discmenu-try-window ./usr/share/man/man1/discmenu.1 \
    ./usr/share/man/man1/discmenu-check.1 ./usr/share/doc/discmenu/copyright; do
    if ! printf '%s\n' "$contents" | grep -q " $path\(\.gz\)\?\$"; then
        echo "missing from $package: $path"
        status=1
    fi
done
depends=$(dpkg-deb -f "$package" Depends)
case "$depends" in
    *libgtk-3*) ;;
    *)
        echo "Depends names no GTK 3: $depends"
        status=1
        ;;
esac
if [ "$status" -ne 0 ]; then
    printf '%s\n' "$contents"
fi
exit "$status"
