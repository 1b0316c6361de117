#pragma once

#include <QIcon>

namespace nolira {

// The program's icon, from the same images that the icon theme installs:
// 16, 32, 48, 64, 128 and 256 pixels.
QIcon programIcon();

} // namespace nolira
