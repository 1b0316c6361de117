#include "icon.h"

#include "app_info.h"

namespace nolira {

QIcon programIcon() {
    QIcon icon;
    // Each size is a file of its own, decoded only when it is asked for.
    for (int size : appinfo::kIconSizes)
        icon.addFile(QStringLiteral(":/icons/nolira-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace nolira
