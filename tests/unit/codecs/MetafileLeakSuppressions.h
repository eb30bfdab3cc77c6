#pragma once

// Included by exactly one source of each binary that plays metafiles under the leak checker.
//
// Pango matches fonts through fontconfig on a worker thread and keeps what it found in
// caches the leak checker can't see, until the process ends; pango 1.50 also drops a sorted
// charset with each font map. None of it is memory the metafile player owns: what it creates
// itself (font maps, layouts, descriptions) is pango's and glib's, not fontconfig's, and
// stays checked. Releasing fontconfig at exit instead races with that thread.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
