// Texts kept between runs, web variant: the page's local storage, under
// "matrix-transforms/" and the name. A browser that keeps nothing (storage
// switched off, a private window that refuses it) says so as a failure.

#include "platform/stateStore.h"

#include <cstdlib>

#include <emscripten.h>

namespace {

// The text under key, malloc'd, or null where none is; *failed where storage cannot be read.
EM_JS(char*, storageRead, (const char* key, int* failed), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        // lengthBytesUTF8 leaves out the closing zero that stringToUTF8 writes: "é" counts 2, so
        // its block is 3 bytes.
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (e) {
        // HEAP32 is indexed by 32-bit words, hence the byte address over 4. Nothing writes a 0
        // here, so the caller clears the flag first.
        HEAP32[failed >> 2] = 1;
        return 0;
    }
});

EM_JS(int, storageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, storageMoveAside, (const char* key, const char* aside), {
    try {
        var storage = window.localStorage;
        var text = storage.getItem(UTF8ToString(key));
        // Copied before it is removed: a setItem that throws, for want of room say, leaves the
        // original under key. With no text there, nothing is copied and the move still counts as
        // done.
        if (text !== null) storage.setItem(UTF8ToString(aside), text);
        storage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, storageHas, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0;
    } catch (e) {
        // Unreadable storage counts as a free name; setStateTextAside then learns of the trouble
        // from storageMoveAside.
        return 0;
    }
});

std::string keyOf(const char* name) {
    return std::string("matrix-transforms/") + name;
}

}  // namespace

bool stateFolder(std::string& folder, std::string& /*why*/) {
    folder = "matrix-transforms";
    return true;
}

std::string statePlace(const char* name) {
    return "the browser's local storage, " + keyOf(name);
}

// Nothing stored is a success with found false; only unreadable storage or too long a text fails.
bool readStateText(const char* name, size_t mostBytes, std::string& text, bool& found,
                   std::string& why) {
    int failed = 0;
    char* kept = storageRead(keyOf(name).c_str(), &failed);
    text.clear();
    found = kept != nullptr;
    if (failed != 0) {
        why = "the browser's local storage cannot be read";
        return false;
    }
    if (kept == nullptr) return true;
    text = kept;
    std::free(kept);
    // The limit is in UTF-8 bytes, and a text of exactly mostBytes passes. Past it, found stays
    // true and text still holds all that was read.
    if (text.size() > mostBytes) {
        why = statePlace(name) + ": larger than " + std::to_string(mostBytes / 1024) + " KiB";
        return false;
    }
    return true;
}

bool writeStateText(const char* name, const std::string& text, std::string& why) {
    if (storageWrite(keyOf(name).c_str(), text.c_str()) != 0) return true;
    why = "the browser's local storage keeps nothing here";
    return false;
}

bool setStateTextAside(const char* name, const char* kind, std::string& aside, std::string& why) {
    for (int k = 1; k <= 1000; ++k) {
        // For name "a" and kind "bad" the tries run matrix-transforms/a.bad, then a.bad-2, up to
        // a.bad-1000.
        aside = keyOf(name) + "." + kind + (k == 1 ? "" : "-" + std::to_string(k));
        // A name in use is passed over, so earlier copies are not overwritten.
        if (storageHas(aside.c_str()) != 0) continue;
        if (storageMoveAside(keyOf(name).c_str(), aside.c_str()) != 0) return true;
        why = "the browser's local storage keeps nothing here";
        return false;
    }
    why = statePlace(name) + ": a thousand damaged copies beside it already";
    return false;
}
