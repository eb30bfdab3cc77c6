#!/bin/sh
# The sample disc's tool: it reports what it sees, and changes nothing.
set -u
here=$(dirname -- "$0")
. "$here/show-message.sh"

show_message "discmenu Sample Tool" "Started from: $(pwd)
System: $(uname -sr)

A real disc could offer a driver, a utility or a second installer here."
