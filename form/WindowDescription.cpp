#include "WindowDescription.h"

namespace form::detail {

QImage loadPicture(const char* resource) {
    // A missing resource leaves the picture empty; the tests check that every picture of
    // every description loads.
    return QImage(QString::fromUtf8(resource));
}

} // namespace form::detail
