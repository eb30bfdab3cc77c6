#!/bin/sh
# Starts the discmenu menu of this medium. Desktops run this file through /bin/sh from the
# medium's root once the user agrees, so it needs no execute bit; it writes nothing to the
# medium.
#
# The medium carries the menu once for each kind of processor, in discmenu/. Media often
# give their files no execute bit (FAT sticks mounted with showexec, ISO 9660 discs without
# Rock Ridge), some claim one that does not work (FUSE), and some are mounted noexec. So
# each way of starting the menu is first tried in the dynamic loader's listing mode, which
# maps the program and its libraries without running it: quietly, and naming any library
# this computer lacks. The menu then starts directly, else through the loader (which only
# needs to read it), else from a copy in a private temporary folder; always with the
# medium's root as its working folder, where it finds autorun.inf.

# Each program run here delays the menu by a few milliseconds, so the shell's own means come
# first wherever they do the same.
case "$0" in
    */*) cd "${0%/*}/" || exit 1 ;;
esac

# The person who inserted the medium started this from a desktop prompt and sees no
# terminal, so what keeps the menu from starting is said where a person sees it.
tell_user() {
    echo "autorun.sh: $1" >&2
    title="The menu of this medium cannot start"
    if command -v notify-send >/dev/null 2>&1 &&
        notify-send --icon=dialog-error "$title" "$1" >/dev/null 2>&1; then
        return
    fi
    if command -v gdbus >/dev/null 2>&1 &&
        gdbus call --session --dest org.freedesktop.Notifications --object-path /org/freedesktop/Notifications \
            --method org.freedesktop.Notifications.Notify discmenu 0 dialog-error "\"$title\"" \
            "\"$(printf '%s' "$1" | sed 's/[\\"]/\\&/g')\"" '[]' '{}' -1 >/dev/null 2>&1; then
        return
    fi
    if command -v zenity >/dev/null 2>&1 &&
        zenity --error --no-markup --title="$title" --text="$1" >/dev/null 2>&1; then
        return
    fi
    if command -v kdialog >/dev/null 2>&1 && kdialog --title "$title" --error "$1" >/dev/null 2>&1; then
        return
    fi
    # xmessage makes its window as wide as the longest line.
    if command -v xmessage >/dev/null 2>&1; then
        xmessage -center "$(printf '%s.\n\n%s\n' "$title" "$1" | fold -s -w 72)" >/dev/null 2>&1
    fi
}

machine=$(uname -m)
case "$machine" in
    x86_64 | amd64) program=discmenu/discmenu-x86_64 loader=/lib64/ld-linux-x86-64.so.2 ;;
    aarch64 | arm64) program=discmenu/discmenu-aarch64 loader=/lib/ld-linux-aarch64.so.1 ;;
    *) program= loader= ;;
esac
if [ -z "$program" ] || [ ! -f "$program" ] || [ ! -r "$program" ]; then
    carried=
    for file in discmenu/discmenu-*; do
        [ -f "$file" ] && carried="$carried ${file#discmenu/discmenu-}"
    done
    tell_user "This computer has a processor of the kind $machine; the medium carries its menu only for these:${carried:- none}."
    exit 1
fi

# Tries "$@" in the loader's listing mode. Succeeds when the menu can start that way; when
# the computer lacks a library or a version of one, names them in $missing.
missing=
can_start() {
    listing=$(LD_TRACE_LOADED_OBJECTS=1 "$@" 2>&1 </dev/null)
    status=$?
    case "$listing" in
        *"not found"* | *"error while loading"*) ;;
        *) return "$status" ;;
    esac
    # A library that is absent, one that is there but unusable, a version of one that is
    # too old; a message about the program itself (a path) is not about a library.
    missing=$(printf '%s\n' "$listing" | sed -n -e 's/^[[:space:]]*\([^[:space:]]*\) => not found$/\1/p' \
        -e 's/.*error while loading shared libraries: \([^/:]*\): .*/\1/p' \
        -e "s/.*version \`\([^']*\)' not found.*/\1/p" | sort -u | tr '\n' ' ')
    missing=${missing% }
    [ -z "$missing" ] && [ "$status" -eq 0 ]
}

# Nothing else can help once a library is missing: every way of starting needs it.
give_up_if_missing() {
    if [ -n "$missing" ]; then
        tell_user "This computer lacks what the menu needs: $missing. The menu needs GTK 3 and its libraries."
        exit 1
    fi
}

# A program that is run is read piece by piece as its code is reached, and from a disc each
# piece is a seek away from the last; read front to back first, it comes in one sweep, and
# every way of starting below finds it in the computer's cache.
cat "$program" >/dev/null 2>&1
if can_start "./$program"; then
    exec "./$program"
fi
give_up_if_missing
if can_start "$loader" "./$program"; then
    exec "$loader" "./$program"
fi
give_up_if_missing

for base in "${XDG_RUNTIME_DIR:-}" "${TMPDIR:-}" /tmp; do
    case "$base" in
        /*) ;;
        *) continue ;;
    esac
    [ -d "$base" ] && [ -w "$base" ] || continue
    copy=$(mktemp -d "$base/discmenu.XXXXXX" 2>/dev/null) || continue
    trap 'rm -rf "$copy"' EXIT
    trap 'rm -rf "$copy"; exit 1' HUP INT TERM
    if cp "$program" "$copy/discmenu" 2>/dev/null && chmod 700 "$copy/discmenu" && can_start "$copy/discmenu"; then
        "$copy/discmenu"
        exit $?
    fi
    rm -rf "$copy"
    trap - EXIT HUP INT TERM
    give_up_if_missing
done
tell_user "This computer lets no program run from the medium, nor from a temporary folder, so $(pwd)/$program cannot start."
exit 1
