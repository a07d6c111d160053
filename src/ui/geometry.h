#pragma once

namespace ui {

// A window rectangle in pixels, right and bottom exclusive, as Windows keeps them.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  void Inflate(int dx, int dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
  }
  bool operator==(const Rect&) const = default;
};

// Pixels per dialog unit come from the dialog font's average character width and height:
// x pixels = x units * width / 4, y pixels = y units * height / 8, rounded as MulDiv does.
struct BaseUnits {
  int width = 6;
  int height = 13;

  int ToPixelsX(int units) const { return MulDiv(units, width, 4); }
  int ToPixelsY(int units) const { return MulDiv(units, height, 8); }

  static int MulDiv(int a, int b, int c) {
    long long p = static_cast<long long>(a) * b;
    long long half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
  }
};

}  // namespace ui
