// Files written whole, web variant: a page has no folder of the user's to
// write into, so a finished file is handed to the browser as a download under
// its name (the browser puts it in the user's downloads, or asks where). It
// is also kept under that name in the program's own memory file system, so
// that a later save under a free name sees it taken.

#include "platform/fileReplace.h"

#include <cstdio>
#include <string>
#include <vector>

#include <emscripten.h>

namespace {

EM_JS(void, offerDownload, (const char* name, const unsigned char* bytes, int size), {
    var data = HEAPU8.slice(bytes, bytes + size);
    var blob = new Blob([data], {type: "application/octet-stream"});
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name).split("/").pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
});

}  // namespace

bool canWriteFile(const char* path, std::string& why) {
    // The download takes the last part of the path as its name: there must be one.
    const std::string whole = path != nullptr ? path : "";
    const std::string name = whole.substr(whole.find_last_of('/') + 1);
    if (name.empty() || name == "." || name == "..") {
        why = "cannot write " + (whole.empty() ? std::string("\"\"") : whole) + ": it names no file";
        return false;
    }
    return true;
}

std::FILE* beginFile(const char* path, std::string& why) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) why = std::string("cannot write ") + path;
    return file;
}

FileOutcome finishFile(std::FILE* file, const char* path, bool replace, std::string& why) {
    std::vector<unsigned char> bytes;
    std::rewind(file);
    unsigned char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.insert(bytes.end(), block, block + n);
    const bool readBack = !std::ferror(file);
    std::fclose(file);
    if (!readBack) {
        why = std::string("cannot write ") + path;
        return FileOutcome::failed;
    }
    if (!replace && fileExists(path)) return FileOutcome::taken;
    if (std::FILE* kept = std::fopen(path, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), kept);
        std::fclose(kept);
    }
    offerDownload(path, bytes.data(), int(bytes.size()));
    return FileOutcome::written;
}

void abandonFile(std::FILE* file) {
    std::fclose(file);
}

void openStandardStreams() {}  // the page's output and errors always go to its console
