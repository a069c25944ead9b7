// The shared FreeType face. The usual places of DejaVu Sans come first:
// fontconfig's choice for Russian on Debian, found without loading
// fontconfig's whole font list before the first frame.

#include "platform/freetypeFace.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <vector>

namespace {

const char* const knownFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",    // Debian, Ubuntu
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",  // Fedora
    "/usr/share/fonts/TTF/DejaVuSans.ttf",                // Arch
};

constexpr char32_t cyrillicZhe = 0x0416;  // Ж: a face that has it has Russian

bool tried = false;  // loading is attempted once
FT_Library library = nullptr;
FT_Face face = nullptr;

// A file holding a sans-serif face that covers Cyrillic, as fontconfig finds it.
bool findFace(std::vector<char>& path, int& index) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ru"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
            FcCharSetHasChar(charset, cyrillicZhe)) {
            const char* name = reinterpret_cast<const char*>(file);
            path.assign(name, name + std::strlen(name) + 1);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

// A face from the file that has a Cyrillic glyph, or null.
FT_Face openFace(const char* path, int index) {
    FT_Face opened = nullptr;
    if (FT_New_Face(library, path, index, &opened) != 0) return nullptr;
    if (FT_Get_Char_Index(opened, cyrillicZhe) != 0) return opened;
    FT_Done_Face(opened);
    return nullptr;
}

}  // namespace

FT_Face cyrillicFace() {
    if (tried) return face;
    tried = true;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    for (const char* path : knownFaces)
        if ((face = openFace(path, 0)) != nullptr) return face;
    std::vector<char> path;
    int index = 0;
    if (findFace(path, index)) face = openFace(path.data(), index);
    return face;
}
