#!/bin/sh
# Checks the programs of a medium with binutils, independently of discmenu-check's own
# reading of them: one for each kind of processor of the list, each needing only libraries
# that every GTK 3 desktop has under that name, no glibc symbol newer than 2.34, no C++
# runtime or libjpeg of the desktop, and stripped.
#   program-rules-test.sh MEDIUM ARCHITECTURES
set -u
medium=$1
architectures=$2
if [ ! -d "$medium/discmenu" ]; then
    echo "skipped: no medium at $medium (scripts/run-tests makes it as root, with scripts/build-medium)"
    exit 77
fi
if ! command -v readelf >/dev/null 2>&1; then
    echo "skipped: readelf is missing (package binutils)"
    exit 77
fi
status=0
fail() {
    echo "$program: $1"
    status=1
}
# The libraries glibc itself is made of come with it on every system.
allowed="libc.so.6 libm.so.6 libpthread.so.0 libdl.so.2 librt.so.1 ld-linux-x86-64.so.2 ld-linux-aarch64.so.1
  libgdk-3.so.0 libgio-2.0.so.0 libgobject-2.0.so.0 libglib-2.0.so.0 libgmodule-2.0.so.0 libpango-1.0.so.0
  libpangocairo-1.0.so.0 libcairo.so.2 libpng16.so.16 libatk-1.0.so.0 libatk-bridge-2.0.so.0"
for arch in $(sed -n 's/^\([a-z0-9_]*\) *[a-z0-9]* *\([0-9]*\) .*/\1:\2/p' "$architectures"); do
    program="$medium/discmenu/${arch%%:*}"
    if [ ! -f "$program" ]; then
        fail "missing"
        continue
    fi
    # e_machine, a little-endian 16-bit number at offset 18.
    machine=$(od -An -tu2 -j18 -N2 "$program" | tr -d ' ')
    [ "$machine" = "${arch#*:}" ] || fail "is a program for ELF machine $machine, not ${arch#*:}"
    for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
        case " $(echo $allowed) " in
            *" $library "*) ;;
            *) fail "needs $library, which not every GTK 3 desktop has under this name" ;;
        esac
    done
    symbols=$(readelf --dyn-syms -W "$program")
    newest=$(printf '%s\n' "$symbols" | sed -n 's/.*@GLIBC_\([0-9.]*\).*/\1/p' | sort -u -t. -k1,1n -k2,2n -k3,3n | tail -n 1)
    case "$newest" in
        "") fail "needs no versioned glibc symbol at all, which no program linked against glibc does" ;;
        2.[0-9] | 2.[0-9].* | 2.[12][0-9] | 2.[12][0-9].* | 2.3[0-4] | 2.3[0-4].*) ;;
        *) fail "needs GLIBC_$newest: $(printf '%s\n' "$symbols" | grep "@GLIBC_$newest" | awk '{print $8}' | head -n 3)" ;;
    esac
    foreign=$(printf '%s\n' "$symbols" | grep -E '@(GLIBCXX|CXXABI|GCC)_|jpeg_' | awk '{print $8}' | head -n 3)
    [ -z "$foreign" ] || fail "takes from the desktop what it should carry: $foreign"
    if readelf -S -W "$program" | grep -q ' \.symtab '; then
        fail "is not stripped"
    fi
done
[ "$status" -eq 0 ] && echo "every program follows the rules"
exit "$status"
