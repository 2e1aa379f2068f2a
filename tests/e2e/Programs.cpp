#include "Programs.h"

#include "XSession.h"

#include <QString>

namespace e2e {

std::string zumekoBinary() {
    return ZUMEKO_BINARY;
}

std::string zumekoAppId() {
    return ZUMEKO_APP_ID;
}

Process& launchZumeko(XSession& session, const Environment& extra) {
    return session.launch("zumeko", {ZUMEKO_BINARY}, extra);
}

Process& launchBackdrop(XSession& session, const QRect& geometry, QRgb colour) {
    const QString name = QColor(colour).name();
    return session.launch("backdrop",
                          {E2E_BACKDROP_BINARY, std::to_string(geometry.x()),
                           std::to_string(geometry.y()), std::to_string(geometry.width()),
                           std::to_string(geometry.height()), name.toStdString()});
}

} // namespace e2e
