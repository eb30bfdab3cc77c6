#pragma once

#include <string>

#include "tools/ImageMarks.h"

// Checks a disc or stick image as each of its namespaces shows it (see ImageNamespaces.h):
// the findings of the folder check in each, a finding that every namespace shares once,
// and each name one namespace cuts or changes, an error where that keeps the menu from
// starting or from finding a file. Prints the report; returns the exit status as the
// folder check does.
int LintImage(const std::string& image, ImageKind kind, bool showNotes);
