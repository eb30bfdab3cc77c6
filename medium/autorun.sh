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
# this computer lacks or cannot use. The menu then starts directly, else through the loader (which only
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

# Each program is named after the processor, as `uname -m` names it: discmenu/x86_64. Those
# names fit 8.3, so no file system cuts them, but plain ISO 9660 and FAT without long names
# may show them in upper case, and a disc's reader may keep the version: X86_64.;1. Each of
# these is the same name here.
# The name as written comes first: it costs no program run.
machine=$(uname -m)
program=discmenu/$machine
folder='[Dd][Ii][Ss][Cc][Mm][Ee][Nn][Uu]'
if [ ! -f "$program" ] || [ ! -r "$program" ]; then
    upper=$(printf '%s' "$machine" | tr '[:lower:]' '[:upper:]')
    pattern= rest=$machine rest_upper=$upper
    while [ -n "$rest" ]; do
        lower_char=${rest%"${rest#?}"} upper_char=${rest_upper%"${rest_upper#?}"}
        if [ "$lower_char" = "$upper_char" ]; then
            pattern=$pattern$lower_char
        else
            pattern="${pattern}[$lower_char$upper_char]"
        fi
        rest=${rest#?} rest_upper=${rest_upper#?}
    done
    program=
    for file in $folder/$pattern $folder/$pattern. $folder/$pattern\;1 $folder/$pattern.\;1; do
        if [ -f "$file" ] && [ -r "$file" ]; then
            program=$file
            break
        fi
    done
fi
if [ -z "$program" ]; then
    # What the medium carries instead says why: programs for other processors, names its
    # file system cut to 8.3 (discmen0, DISCME~1), or the names of an earlier version.
    carried= cut= earlier=
    for file in $folder/*; do
        [ -f "$file" ] || continue
        shown=${file##*/}
        name=$(printf '%s' "$shown" | tr '[:upper:]' '[:lower:]')
        name=${name%;1}
        name=${name%.}
        case "$name" in
            discmenu-*) earlier="$earlier $shown" ;;
            *~[0-9]* | discme*) cut="$cut $shown" ;;
            *) carried="$carried $name" ;;
        esac
    done
    kind="This computer has a processor of the kind $machine"
    if [ -n "$carried" ]; then
        tell_user "$kind; the medium carries its menu only for these:$carried."
    elif [ -n "$cut" ]; then
        tell_user "$kind, but the medium's file system cut the names of its menu programs short (it shows them as$cut), so the one for this computer cannot be told apart. Whoever made the medium can make it again with discmenu-check --make-medium, whose names are not cut."
    elif [ -n "$earlier" ]; then
        tell_user "$kind, but the medium carries its menu programs under the names of an earlier version (${earlier# }), which this starter does not look for. Whoever made the medium can make it again with discmenu-check --make-medium."
    else
        tell_user "$kind, but the medium carries no menu program: the folder discmenu beside autorun.sh is missing or empty."
    fi
    exit 1
fi

# Tries "$@" in the loader's listing mode. Succeeds when the menu can start that way. When
# the computer lacks a library or a version of one, names them in $missing; when it has a
# library the loader cannot use, names it and what is wrong with it in $unusable.
can_start() {
    missing= unusable=
    listing=$(LD_TRACE_LOADED_OBJECTS=1 "$@" 2>&1 </dev/null)
    status=$?
    case "$listing" in
        *"not found"* | *"error while loading"*) ;;
        *) return "$status" ;;
    esac
    missing=$(printf '%s\n' "$listing" | sed -n -e 's/^[[:space:]]*\([^[:space:]]*\) => not found$/\1/p' \
        -e "s/.*version \`\([^']*\)' not found.*/\1/p")
    for started; do :; done
    read_load_errors "$started" "$listing"
    [ -z "$missing" ] && [ -z "$unusable" ] && [ "$status" -eq 0 ]
}

# The loader stops at the first file it cannot load, which it names by the path it found or
# by the name it looked for. A message about the program itself ($1) is not about a library.
read_load_errors() {
    errors=$(printf '%s\n' "$2" | sed -n 's/.*error while loading shared libraries: \([^:]*\): \(.*\)$/\1:\2/p')
    while IFS= read -r error; do
        object=${error%%:*} reason=${error#*:}
        case "$object:$reason" in
            : | "$1":*) ;;
            *:"cannot open shared object file"*) missing="$missing ${object##*/}" ;;
            *) unusable="$object $(what_is_wrong "$reason") (the loader says: $reason)" ;;
        esac
    done <<EOF
$errors
EOF
}

what_is_wrong() {
    case "$1" in
        "file too short" | "cannot read file data"*) echo "is cut short or damaged" ;;
        "invalid ELF header") echo "is damaged, or no library at all" ;;
        "wrong ELF class"*) echo "is a library for another kind of processor" ;;
        *) echo "cannot be loaded" ;;
    esac
}

# Nothing else can help once a library is missing or unusable: every way of starting needs it.
give_up_if_missing() {
    # Of a library that is there but made for another kind of processor, the listing says
    # only "not found"; the loader's own listing says what is wrong with it.
    if [ -n "$missing" ] && [ -z "$unusable" ] && [ -n "$loader" ]; then
        read_load_errors "./$program" "$("$loader" --list "./$program" 2>&1 </dev/null)"
    fi
    if [ -n "$unusable" ]; then
        tell_user "This computer has a library the menu needs, but cannot use it: $unusable. Reinstalling the package it came with repairs it."
        exit 1
    fi
    if [ -n "$missing" ]; then
        # shellcheck disable=SC2086 # one name a word
        missing=$(printf '%s\n' $missing | sort -u | tr '\n' ' ')
        tell_user "This computer lacks what the menu needs: ${missing% }. The menu needs GTK 3 and its libraries."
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
# The dynamic loader that the programs of this system ask for, as the listing of its shell
# names it; every program for this processor asks for it.
loader=$(LD_TRACE_LOADED_OBJECTS=1 /bin/sh 2>/dev/null </dev/null |
    sed -n 's/^[[:space:]]*\(\/[^[:space:]]*\) (0x[0-9a-f]*)$/\1/p')
give_up_if_missing
if [ -n "$loader" ] && can_start "$loader" "./$program"; then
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
