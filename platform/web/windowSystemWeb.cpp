// The window system, web variant: the page is the window, its title the
// document's title; full screen is the browser's.

#include "platform/windowSystem.h"

#include <emscripten.h>

namespace {

EM_JS(void, setDocumentTitle, (const char* title), { document.title = UTF8ToString(title); });

}  // namespace

void announceWindowTitle(const char* utf8Title) {
    setDocumentTitle(utf8Title);
}

bool windowManagerRestoresFullScreen() {
    return true;
}
