#pragma once

#include <QRect>

#include <ostream>

// Readable rectangles in failure messages: x, y, width and height.
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}
