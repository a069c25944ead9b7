// Texts kept between runs, web variant: the page's local storage, under
// "matrix-transforms/" and the name. A browser that keeps nothing (storage
// switched off, a private window that refuses it) says so as a failure.

#include "platform/stateStore.h"

#include <cstdlib>

#include <emscripten.h>

namespace {

// The text under key as UTF-8, malloc'd, its bytes in *length (a NUL in it
// kept); null where none is. *failed is 1 where storage cannot be read, 2
// where it holds more than mostBytes: then nothing is copied into the heap.
// A lone surrogate, which is no character, becomes U+FFFD, and only it.
EM_JS(char*, storageRead, (const char* key, int mostBytes, int* length, int* failed), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        // At least a byte for each of its UTF-16 units: too long before it is encoded.
        var bytes = text.length > mostBytes ? null : new TextEncoder().encode(text);
        if (bytes === null || bytes.length > mostBytes) {
            HEAP32[failed >> 2] = 2;
            return 0;
        }
        var copy = _malloc(bytes.length + 1);
        if (copy === 0) {
            HEAP32[failed >> 2] = 2;
            return 0;
        }
        HEAPU8.set(bytes, copy);
        HEAPU8[copy + bytes.length] = 0;
        HEAP32[length >> 2] = bytes.length;
        return copy;
    } catch (e) {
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

bool readStateText(const char* name, size_t mostBytes, std::string& text, bool& found,
                   std::string& why) {
    int failed = 0, length = 0;
    const int most = mostBytes > 0x7FFFFFFF ? 0x7FFFFFFF : int(mostBytes);
    char* kept = storageRead(keyOf(name).c_str(), most, &length, &failed);
    text.clear();
    found = kept != nullptr || failed == 2;
    if (failed == 1) {
        why = "the browser's local storage cannot be read";
        return false;
    }
    if (failed == 2) {
        why = statePlace(name) + ": larger than " + std::to_string(mostBytes / 1024) + " KiB";
        return false;
    }
    if (kept == nullptr) return true;
    text.assign(kept, size_t(length));
    std::free(kept);
    return true;
}

bool changeStateText(const char* name, size_t mostBytes, StateChange change, void* data,
                     std::string& why) {
    std::string kept, result;
    bool found = false;
    return readStateText(name, mostBytes, kept, found, why) && change(kept, found, data, result, why) &&
           writeStateText(name, result, why);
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
