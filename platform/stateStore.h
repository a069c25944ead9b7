// Small texts kept between runs, by name ("progress.txt"): on the desktop a
// file in the user's state folder (stateFolderPosix.cpp: $XDG_STATE_HOME,
// else ~/.local/state; stateFolderWindows.cpp: %LOCALAPPDATA%), under
// matrix-transforms/, written whole before it takes its place
// (stateStoreFiles.cpp); in a browser the page's local storage
// (web/stateStoreWeb.cpp).
#pragma once

#include <cstddef>
#include <string>

// Where a text of this name is kept, for a message: a path, or the
// browser's storage and the key.
std::string statePlace(const char* name);

// The text kept under name: false with why where it cannot be read or is
// larger than mostBytes; found false (and the text empty) where none is kept.
bool readStateText(const char* name, size_t mostBytes, std::string& text, bool& found,
                   std::string& why);

// Keeps text under name, in place of what was there, whole or not at all.
bool writeStateText(const char* name, const std::string& text, std::string& why);

// Moves the text kept under name aside, beside it under a name of its own
// that takes nothing's place (name.KIND, name.KIND-2, ...: kind says why,
// "damaged"), which aside receives, for a message.
bool setStateTextAside(const char* name, const char* kind, std::string& aside, std::string& why);

// The desktop variants' folder of the program's state, made where it is not;
// false with why where it cannot be.
bool stateFolder(std::string& folder, std::string& why);
