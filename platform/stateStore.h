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

// The text kept under name: false with why where it cannot be read, is
// larger than mostBytes or is kept through a link to another file (found
// true then: something is there); found false (and the text empty) where
// none is kept.
bool readStateText(const char* name, size_t mostBytes, std::string& text, bool& found,
                   std::string& why);

// Keeps text under name, in place of what was there, whole or not at all:
// written beside it, synced, then put in its place; never through a link.
bool writeStateText(const char* name, const std::string& text, std::string& why);

// Reads the text kept under name, has change make from it the text to keep,
// and keeps that in its place, with no other program's change between the
// two (the state folder locked on the desktop; in a browser a page's script
// runs alone). change is given found false where none is kept, and refuses
// with why. False with why where what is kept cannot be read (it stays as it
// is), change refuses, or the text cannot be kept.
using StateChange = bool (*)(const std::string& kept, bool found, void* data, std::string& result,
                             std::string& why);
bool changeStateText(const char* name, size_t mostBytes, StateChange change, void* data,
                     std::string& why);

// Moves the text kept under name aside, beside it under a name of its own
// that takes nothing's place (name.KIND, name.KIND-2, ...: kind says why,
// "damaged"), which aside receives, for a message.
bool setStateTextAside(const char* name, const char* kind, std::string& aside, std::string& why);

// The desktop variants' folder of the program's state, made where it is not;
// false with why where it cannot be.
bool stateFolder(std::string& folder, std::string& why);

// The state folder held for this program alone against others that hold it
// too (an advisory lock, waited for): a handle to let go of, or -1 with why.
int holdStateFolder(const std::string& folder, std::string& why);
void releaseStateFolder(int held);
