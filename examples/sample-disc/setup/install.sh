#!/bin/sh
# The sample disc's installer. It installs nothing: it only shows that the menu started it.
set -u
here=$(dirname -- "$0")
. "$here/../tools/show-message.sh"

show_message "discmenu Sample Disc" "This is where a real disc would start its installer.

The sample installer changes nothing on this computer."
