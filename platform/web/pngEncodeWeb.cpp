// PNG encoding, web variant: the browser's own encoder, through a 2D
// canvas (toDataURL answers at once). The canvas keeps alpha; the frames are
// opaque, so the file's pixels are the frame's.

#include "platform/pngEncode.h"

#include <cstdlib>

#include <emscripten.h>

namespace {

// The PNG's bytes into a heap block of the module's (released by the caller
// with free); its size into size. Null when the browser cannot encode.
EM_JS(unsigned char*, encodeInBrowser, (const unsigned char* rgba, int width, int height, int* size), {
    var canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext("2d");
    var image = context.createImageData(width, height);
    for (var y = 0; y < height; ++y) {  // GL's rows run bottom first
        var from = rgba + (height - 1 - y) * width * 4;
        image.data.set(HEAPU8.subarray(from, from + width * 4), y * width * 4);
    }
    for (var i = 3; i < image.data.length; i += 4) image.data[i] = 255;
    context.putImageData(image, 0, 0);
    var url = canvas.toDataURL("image/png");
    var bytes = atob(url.slice(url.indexOf(",") + 1));
    var block = _malloc(bytes.length);
    if (!block) return 0;
    for (var k = 0; k < bytes.length; ++k) HEAPU8[block + k] = bytes.charCodeAt(k);
    HEAP32[size >> 2] = bytes.length;
    return block;
});

}  // namespace

bool encodePng(std::FILE* file, const unsigned char* rgba, int width, int height) {
    int size = 0;
    unsigned char* bytes = encodeInBrowser(rgba, width, height, &size);
    if (bytes == nullptr) return false;
    const bool written = std::fwrite(bytes, 1, size_t(size), file) == size_t(size);
    std::free(bytes);
    return written;
}
