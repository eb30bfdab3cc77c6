#pragma once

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
std::string FatLabel(std::string_view title, std::string_view fallback);
