/*
 * Paints a trophy from overlapping filled shapes on a square canvas and returns the picture as PNG
 * bytes. Shapes are functions of the pixel position with sizes given as fractions of the side, so
 * a new side rescales the whole drawing. Later fills cover earlier ones, which makes the order of
 * the calls the stacking order.
 */
#include "match_picture.h"

#include "icon_png.h"

namespace devserver {

namespace {

constexpr int kSide = 1200;  // pixels: taller than the panel shows, so that it scrolls
constexpr IconColour kFelt{0x1f, 0x85, 0x63};
constexpr IconColour kGold{0xe9, 0xc4, 0x6a};
constexpr IconColour kDeepGold{0xb8, 0x8a, 0x2e};
constexpr IconColour kCream{0xfb, 0xf5, 0xe4};

}  // namespace

std::string drawMatchPicture() {
    // A trophy on the table's felt, in the kit's colours: the weekly match's poster.
    IconCanvas canvas(kSide);
    const double s = kSide;
    canvas.fill([s](double x, double y) { return IconCanvas::roundedRect(x, y, 0, 0, s, s, s * 0.06); }, kFelt);
    canvas.fill([s](double x, double y) { return IconCanvas::circle(x, y, s * 0.5, s * 0.42, s * 0.3); }, kCream);
    // Smaller than the cream disc and set higher: with a side of 1200 it spans 216 to 696 down the
    // picture against 144 to 864, so cream shows all round it.
    canvas.fill([s](double x, double y) { return IconCanvas::circle(x, y, s * 0.5, s * 0.38, s * 0.2); }, kGold);
    canvas.fill(
        [s](double x, double y) { return IconCanvas::roundedRect(x, y, s * 0.3, s * 0.2, s * 0.4, s * 0.16, 0); },
        kGold);
    canvas.fill(
        [s](double x, double y) { return IconCanvas::stroke(x, y, s * 0.5, s * 0.56, s * 0.5, s * 0.7, s * 0.06); },
        kDeepGold);
    canvas.fill(
        [s](double x, double y) {
            return IconCanvas::roundedRect(x, y, s * 0.36, s * 0.7, s * 0.28, s * 0.07, s * 0.02);
        },
        kDeepGold);
    canvas.fill(
        [s](double x, double y) { return IconCanvas::stroke(x, y, s * 0.18, s * 0.86, s * 0.82, s * 0.86, s * 0.02); },
        kGold);
    return encodePng(canvas);
}

}  // namespace devserver
