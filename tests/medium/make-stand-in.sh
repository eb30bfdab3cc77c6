#!/bin/sh
# Makes a stand-in for a shared library: the same name and symbol versions, every exported
# function aborting with a message that names it. Libraries of the desktop that need the
# real one still load, while a program that calls into it fails loudly.
#   make-stand-in.sh REAL_LIBRARY OUT_FILE
set -eu
real=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
soname=$(basename "$real")
nm -D --defined-only "$real" | awk '$2 ~ /^[TDRBW]$/ { print $2, $3 }' >"$work/symbols"
{
    echo '#include <stdio.h>'
    echo '#include <stdlib.h>'
    printf 'static void stand_in(const char* name) { fprintf(stderr, "stand-in %s: %%s called\\n", name); abort(); }\n' "$soname"
    while read -r kind symbol; do
        name=${symbol%%@*}
        case "$kind" in
            T | W) echo "void $name(void) { stand_in(\"$name\"); }" ;;
            *) echo "char $name[64];" ;;
        esac
    done <"$work/symbols"
} >"$work/stand-in.c"
# Each symbol under the version it has in the real library; the base version is none.
{
    for version in $(sed -n 's/.*@@\{0,1\}\([A-Za-z_][A-Za-z0-9_.]*\)$/\1/p' "$work/symbols" | sort -u); do
        names=$(sed -n "s/^[A-Z] \([^@]*\)@@\{0,1\}$version\$/\1;/p" "$work/symbols" | tr '\n' ' ')
        echo "$version { global: $names local: *; };"
    done
} >"$work/versions"
cc -shared -fPIC -o "$out" -Wl,-soname,"$soname" -Wl,--version-script,"$work/versions" "$work/stand-in.c"
