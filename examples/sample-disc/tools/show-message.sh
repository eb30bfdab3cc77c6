# Sourced by the sample disc's scripts: show_message TITLE TEXT puts up a message with the
# first tool the desktop offers, and prints it when there is no desktop or no such tool.
# Nothing here writes a file, so the scripts run unchanged from a read-only medium.

show_message() {
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        if command -v zenity >/dev/null 2>&1; then
            zenity --info --no-wrap --title="$1" --text="$2"
            return 0
        fi
        if command -v notify-send >/dev/null 2>&1; then
            notify-send "$1" "$2"
            return 0
        fi
        if command -v xmessage >/dev/null 2>&1; then
            xmessage -center -title "$1" "$2"
            return 0
        fi
    fi
    printf '%s\n\n%s\n' "$1" "$2"
}
