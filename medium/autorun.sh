#!/bin/sh
# Starts the discmenu menu of this medium. Desktops run this file through /bin/sh from the
# medium's root once the user agrees, so it needs no execute bit; it writes nothing to the
# medium.
#
# Media often give their files no execute bit (FAT sticks mounted with showexec, ISO 9660
# discs without Rock Ridge), and some are mounted noexec. The menu is then started through
# the dynamic loader, which only needs to read it, or, where the mount forbids running
# programs at all, from a copy in a private temporary folder. Either way it runs with the
# medium's root as its working folder, where it finds autorun.inf.

cd "$(dirname "$0")" || exit 1
program=./discmenu

if [ -x "$program" ]; then
    exec "$program"
fi
if [ ! -r "$program" ]; then
    echo "autorun.sh: $(pwd)/discmenu is missing or cannot be read" >&2
    exit 1
fi

# The dynamic loader of this machine's architecture, where the system keeps it.
case "$(uname -m)" in
    x86_64) loader=/lib64/ld-linux-x86-64.so.2 ;;
    i?86) loader=/lib/ld-linux.so.2 ;;
    aarch64) loader=/lib/ld-linux-aarch64.so.1 ;;
    armv7* | armv8l) loader=/lib/ld-linux-armhf.so.3 ;;
    riscv64) loader=/lib/ld-linux-riscv64-lp64d.so.1 ;;
    ppc64le) loader=/lib64/ld64.so.2 ;;
    s390x) loader=/lib/ld64.so.1 ;;
    *) loader= ;;
esac
if [ -n "$loader" ] && [ -x "$loader" ]; then
    "$loader" "$program"
    status=$?
    # 127 is the loader's own failure: it could not map the program, as on a noexec mount.
    if [ "$status" -ne 127 ]; then
        exit "$status"
    fi
fi

for base in "${XDG_RUNTIME_DIR:-}" "${TMPDIR:-}" /tmp; do
    if [ -z "$base" ] || [ ! -d "$base" ] || [ ! -w "$base" ]; then
        continue
    fi
    copy=$(mktemp -d "$base/discmenu.XXXXXX" 2>/dev/null) || continue
    trap 'rm -rf "$copy"' EXIT
    trap 'rm -rf "$copy"; exit 1' HUP INT TERM
    if cp "$program" "$copy/discmenu" && chmod 700 "$copy/discmenu"; then
        "$copy/discmenu"
        status=$?
    else
        status=126
    fi
    rm -rf "$copy"
    trap - EXIT HUP INT TERM
    # 126: this folder does not let programs run either; the next one may.
    if [ "$status" -ne 126 ]; then
        exit "$status"
    fi
done
echo "autorun.sh: cannot start $(pwd)/discmenu from this medium" >&2
exit 1
