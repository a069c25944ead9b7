// The window system, Windows variant. The toolkit's windows are 8-bit windows:
// it hands the title to the 8-bit window API, which reads the bytes in the
// system code page, so a UTF-8 title comes out as mojibake ("РњР°С‚СЂ..." on a
// Russian Windows). The title is set again here from the UTF-8 string as wide
// characters, which read the same in every code page. SetWindowTextW would
// not do: it sends the text through the window's 8-bit procedure, which
// converts it back to the code page; the default procedure's wide entry
// stores it as it is.
//
// Where it works: any toolkit on Windows that makes the new window's GL
// context current in glutCreateWindow (freeglut does); Wine hands the title on
// to the X server as UTF-8. Known limit: a later title call of the toolkit's
// would go through the 8-bit API again; the programs make none. The toolkit
// keeps a window's place and size when it makes it full screen, and puts
// them back itself.

#include "platform/windowSystem.h"

#include "platform/windows/windowsApi.h"

#include <vector>

void announceWindowTitle(const char* utf8Title) {
    const HDC context = wglGetCurrentDC();
    const HWND window = context != nullptr ? WindowFromDC(context) : nullptr;
    if (window == nullptr) return;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Title, -1, nullptr, 0);
    if (length <= 0) return;  // not UTF-8: the toolkit's title stands
    std::vector<wchar_t> wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Title, -1, wide.data(), length);
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.data()));
}

void deliverShiftTab() {}  // a tab, with Shift held, already

bool windowManagerRestoresFullScreen() {
    return true;
}

void announceAddress(const char* /*query*/) {}

bool pageTextWanted() {
    return false;
}

void announcePageText(const char* /*utf8Text*/) {}

double windowPixelRatio() {
    return 1.0;
}
