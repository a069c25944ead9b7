// The window system, web variant: the page is the window, its title the
// document's title; full screen is the browser's.

#include "platform/windowSystem.h"

#include <emscripten.h>

namespace {

EM_JS(void, setDocumentTitle, (const char* title), { document.title = UTF8ToString(title); });

// The page's address in step with the program, in place (no new history
// entry, no reload); the files the address names stay named.
EM_JS(void, setPageAddress, (const char* query), {
    // The lab's address holds its edits (edits=), those a chain file made
    // among them: the file's address gives way to them. An exercise set
    // stays, and so do the page's own fit and text view.
    var next = new URLSearchParams(UTF8ToString(query));
    var now = new URLSearchParams(location.search);
    if (now.has("exercises")) next.set("exercises", now.get("exercises"));
    if (now.has("fit")) next.set("fit", now.get("fit"));
    if (now.has("text")) next.set("text", now.get("text"));
    var parts = [];
    next.forEach(function(value, name) {
        parts.push(encodeURIComponent(name) + "=" + encodeURIComponent(value).replace(/%2C/g, ","));
    });
    var search = "?" + parts.join("&");
    if (search !== location.search) history.replaceState(history.state, "", search);
});

// The page's text view (the lab's page: Module.pageTextShown, Module.showPageText).
EM_JS(int, pageTextShown, (), { return Module.pageTextShown ? 1 : 0; });
EM_JS(void, showPageText, (const char* text), {
    if (Module.showPageText) Module.showPageText(UTF8ToString(text));
});

// As the toolkit sizes the canvas (toolkitWeb.cpp).
EM_JS(double, pagePixelRatio, (), {
    var ratio = Number(Module.pixelRatio);
    return ratio > 0 && isFinite(ratio) ? ratio : 1;
});

}  // namespace

void announceWindowTitle(const char* utf8Title) {
    setDocumentTitle(utf8Title);
}

void deliverShiftTab() {}  // the page's keys go through the toolkit's own handler

bool windowManagerRestoresFullScreen() {
    return true;
}

void announceAddress(const char* query) {
    setPageAddress(query);
}

bool pageTextWanted() {
    return pageTextShown() != 0;
}

void announcePageText(const char* utf8Text) {
    showPageText(utf8Text);
}

double windowPixelRatio() {
    return pagePixelRatio();
}
