#pragma once

#include <set>
#include <string>
#include <string_view>

// The name a desktop shows for an image, made from the menu's Title (UTF-8): letters
// without their accents, in upper case, cut at a word where the limit allows. An empty
// result takes `fallback` the same way (the medium folder's name), then "DISCMENU".

// An ISO 9660 volume id: at most 32 of A-Z, 0-9 and "_", which stands for every other
// character ("discmenu Sample Disc" is DISCMENU_SAMPLE_DISC).
std::string IsoVolumeId(std::string_view title, std::string_view fallback);

// A FAT label: at most 11 characters of those FAT allows in a label (A-Z, 0-9, space and
// ! # $ % & ' ( ) - @ ^ _ ` { } ~), a space standing for the others ("discmenu Sample
// Disc" is "DISCMENU").
// A FAT label is an entry of the root folder, and some readers take it for a file whose
// name is its first 8 characters: a label whose first 8 are one of `rootNames` (the names
// of the root's entries before their first dot, in upper case) is cut in the word instead,
// or else made of the title's later words ("SAMPLE DISC"), or else ends in ~1 within its
// first 8.
std::string FatLabel(std::string_view title, std::string_view fallback, const std::set<std::string>& rootNames = {});
