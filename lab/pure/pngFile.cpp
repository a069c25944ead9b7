/*
 * Encodes RGBA pixels into a file that beginFile opens, then finishes it under its name or
 * abandons it when encoding fails. Both public writers go through writeAt. The one that seeks a
 * free name forbids replacing, and moves to the next number when a name proves taken.
 */
#include "lab/pure/pngFile.h"

#include <cstdio>

#include "platform/fileReplace.h"
#include "platform/pngEncode.h"

namespace {

FileOutcome writeAt(const char* path, bool replace, const unsigned char* rgba, int width,
                    int height, std::string& why) {
    std::FILE* file = beginFile(path, why);
    if (file == nullptr) return FileOutcome::failed;
    if (!encodePng(file, rgba, width, height)) {
        abandonFile(file);
        why = std::string("cannot write ") + path;
        return FileOutcome::failed;
    }
    return finishFile(file, path, replace, why);
}

}  // namespace

bool writePng(const char* path, const unsigned char* rgba, int width, int height,
              std::string& why) {
    return writeAt(path, true, rgba, width, height, why) == FileOutcome::written;
}

bool writePngUnderFreeName(const char* base, const unsigned char* rgba, int width, int height,
                           std::string& chosen, std::string& why) {
    for (int number = 1; number <= 9999; ++number) {
        chosen = std::string(base) + (number == 1 ? "" : "-" + std::to_string(number)) + ".png";
        // This only spares encoding for a name in use; the outcome of writeAt decides, since a
        // file can appear between the two.
        if (fileExists(chosen.c_str())) continue;
        switch (writeAt(chosen.c_str(), false, rgba, width, height, why)) {
            case FileOutcome::written: return true;
            case FileOutcome::taken: continue;  // made meanwhile by another program
            case FileOutcome::failed: return false;
        }
    }
    why = std::string("cannot write ") + base + ".png: every name up to -9999 is taken";
    return false;
}
