// Writes a region of the X screen as a binary PPM: wide-grab X Y WIDTH HEIGHT FILE.
// ImageMagick refuses screens wider than 16384 pixels; the longest ruler needs 32767.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>

// Fetches the whole region into client memory with one request, then converts it pixel by pixel,
// top row first. Exits with 2 for a wrong argument count and 1 when the display, the image or the
// output file cannot be had. The file is opened only after the pixels are read, so an earlier
// failure leaves an existing one untouched.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT FILE\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const auto width = static_cast<unsigned>(std::atoi(argv[3]));
    const auto height = static_cast<unsigned>(std::atoi(argv[4]));
    // A null name makes Xlib take the display from DISPLAY.
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "cannot read the screen\n");
        return 1;
    }
    FILE* out = std::fopen(argv[5], "wb");
    if (!out) {
        std::perror(argv[5]);
        return 1;
    }
    // A maximum of 255 means one byte per channel, with no padding between rows.
    std::fprintf(out, "P6\n%u %u\n255\n", width, height);
    for (unsigned row = 0; row < height; ++row) {
        for (unsigned column = 0; column < width; ++column) {
            const unsigned long pixel =
                XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
            // Assumes red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xff8000 becomes
            // 255, 128, 0.
            const unsigned char rgb[3] = {static_cast<unsigned char>((pixel >> 16) & 0xff),
                                          static_cast<unsigned char>((pixel >> 8) & 0xff),
                                          static_cast<unsigned char>(pixel & 0xff)};
            std::fwrite(rgb, 1, 3, out);
        }
    }
    std::fclose(out);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
