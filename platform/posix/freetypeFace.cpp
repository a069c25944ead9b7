// The shared FreeType face. The usual places of DejaVu Sans come first:
// fontconfig's choice for Russian on Debian, found without loading
// fontconfig's whole font list (or fontconfig at all) before the first frame.

#include "platform/posix/freetypeFace.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

const char* const knownFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",    // Debian, Ubuntu
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",  // Fedora
    "/usr/share/fonts/TTF/DejaVuSans.ttf",                // Arch
};

constexpr char32_t cyrillicZhe = 0x0416;  // Ж: a face that has it has Russian

// An entry point of a library opened here, by name, or null.
template <typename Function>
Function entryPoint(void* library, const char* name) {
    return library == nullptr ? nullptr : reinterpret_cast<Function>(dlsym(library, name));
}

// FreeType's entry points, from its library.
struct Freetype {
    decltype(&FT_Init_FreeType) init;
    decltype(&FT_New_Face) newFace;
    decltype(&FT_Done_Face) doneFace;
    decltype(&FT_Get_Char_Index) charIndex;
    decltype(&FT_Set_Pixel_Sizes) pixelSizes;
    decltype(&FT_Load_Char) load;
} freetype = {};

bool openFreetype() {
    void* library = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
    freetype = {entryPoint<decltype(&FT_Init_FreeType)>(library, "FT_Init_FreeType"),
                entryPoint<decltype(&FT_New_Face)>(library, "FT_New_Face"),
                entryPoint<decltype(&FT_Done_Face)>(library, "FT_Done_Face"),
                entryPoint<decltype(&FT_Get_Char_Index)>(library, "FT_Get_Char_Index"),
                entryPoint<decltype(&FT_Set_Pixel_Sizes)>(library, "FT_Set_Pixel_Sizes"),
                entryPoint<decltype(&FT_Load_Char)>(library, "FT_Load_Char")};
    return freetype.init != nullptr && freetype.newFace != nullptr && freetype.doneFace != nullptr &&
           freetype.charIndex != nullptr && freetype.pixelSizes != nullptr && freetype.load != nullptr;
}

bool tried = false;  // loading is attempted once
FT_Library library = nullptr;
FT_Face face = nullptr;

// A file holding a sans-serif face that covers Cyrillic, as fontconfig finds it.
bool findFace(std::vector<char>& path, int& index) {
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    const auto initLoad = entryPoint<decltype(&FcInitLoadConfigAndFonts)>(fontconfig, "FcInitLoadConfigAndFonts");
    const auto parse = entryPoint<decltype(&FcNameParse)>(fontconfig, "FcNameParse");
    const auto substitute = entryPoint<decltype(&FcConfigSubstitute)>(fontconfig, "FcConfigSubstitute");
    const auto defaults = entryPoint<decltype(&FcDefaultSubstitute)>(fontconfig, "FcDefaultSubstitute");
    const auto match = entryPoint<decltype(&FcFontMatch)>(fontconfig, "FcFontMatch");
    const auto getString = entryPoint<decltype(&FcPatternGetString)>(fontconfig, "FcPatternGetString");
    const auto getCharSet = entryPoint<decltype(&FcPatternGetCharSet)>(fontconfig, "FcPatternGetCharSet");
    const auto getInteger = entryPoint<decltype(&FcPatternGetInteger)>(fontconfig, "FcPatternGetInteger");
    const auto hasChar = entryPoint<decltype(&FcCharSetHasChar)>(fontconfig, "FcCharSetHasChar");
    const auto destroy = entryPoint<decltype(&FcPatternDestroy)>(fontconfig, "FcPatternDestroy");
    const auto destroyConfig = entryPoint<decltype(&FcConfigDestroy)>(fontconfig, "FcConfigDestroy");
    if (initLoad == nullptr || parse == nullptr || substitute == nullptr || defaults == nullptr ||
        match == nullptr || getString == nullptr || getCharSet == nullptr || getInteger == nullptr ||
        hasChar == nullptr || destroy == nullptr || destroyConfig == nullptr)
        return false;
    FcConfig* config = initLoad();
    if (config == nullptr) return false;
    FcPattern* pattern = parse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ru"));
    substitute(config, pattern, FcMatchPattern);
    defaults(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = match(config, pattern, &result);
    bool covers = false;
    if (found != nullptr) {
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (getString(found, FC_FILE, 0, &file) == FcResultMatch &&
            getCharSet(found, FC_CHARSET, 0, &charset) == FcResultMatch &&
            hasChar(charset, cyrillicZhe)) {
            const char* name = reinterpret_cast<const char*>(file);
            path.assign(name, name + std::strlen(name) + 1);
            if (getInteger(found, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            covers = true;
        }
        destroy(found);
    }
    destroy(pattern);
    destroyConfig(config);
    return covers;
}

// A face from the file that has a Cyrillic glyph, or null.
FT_Face openFace(const char* path, int index) {
    FT_Face opened = nullptr;
    if (freetype.newFace(library, path, index, &opened) != 0) return nullptr;
    if (freetype.charIndex(opened, cyrillicZhe) != 0) return opened;
    freetype.doneFace(opened);
    return nullptr;
}

void loadFace() {
    tried = true;
    if (!openFreetype() || freetype.init(&library) != 0) return;
    for (const char* path : knownFaces)
        if ((face = openFace(path, 0)) != nullptr) return;
    std::vector<char> path;
    int index = 0;
    if (findFace(path, index)) face = openFace(path.data(), index);
}

// The size the face was last set to, so that it is set only when it changes.
struct PixelSize {
    FT_Face face;
    FT_UInt width, height;
} sized = {nullptr, 0, 0};

// The thread loading the face ahead: nothing above is read until it is joined.
struct LoadingAhead {
    std::thread thread;
    ~LoadingAhead() {
        if (thread.joinable()) thread.join();
    }
} loadingAhead;

}  // namespace

FT_Face cyrillicFace() {
    if (loadingAhead.thread.joinable()) loadingAhead.thread.join();
    if (!tried) loadFace();
    return face;
}

void openCyrillicFaceAhead() {
    if (tried || loadingAhead.thread.joinable()) return;
    loadingAhead.thread = std::thread(loadFace);
}

FT_Error setPixelSizes(FT_Face opened, FT_UInt width, FT_UInt height) {
    // A size set again costs FreeType the face's size program each time: once
    // a glyph, where the menu and the page measure glyph by glyph.
    if (opened == sized.face && width == sized.width && height == sized.height) return 0;
    const FT_Error error = freetype.pixelSizes(opened, width, height);
    if (error == 0) sized = {opened, width, height};
    return error;
}

FT_Error loadChar(FT_Face opened, FT_ULong code, FT_Int32 flags) {
    return freetype.load(opened, code, flags);
}
