#include "icon.h"

namespace nolira {

QIcon programIcon() {
    QIcon icon;
    // Each size is a file of its own, decoded only when it is asked for.
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/nolira-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace nolira
