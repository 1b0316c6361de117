// The program's icon.
#pragma once

#include <QIcon>

namespace nolira {

// The program's icon, from the same images that the icon theme installs, one
// for each of appinfo::kIconSizes.
QIcon programIcon();

} // namespace nolira
