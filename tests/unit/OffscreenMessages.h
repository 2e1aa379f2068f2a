#pragma once

#include <QString>
#include <QtGlobal>

// The offscreen platform can neither raise windows, show their opacity nor pass on size
// hints, and says so each time; those notes are dropped, everything else Qt says is kept.
inline void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
    if (message == QStringLiteral("This plugin does not support raise()") ||
        message == QStringLiteral("This plugin does not support setting window opacity") ||
        message == QStringLiteral("This plugin does not support propagateSizeHints()")) {
        return;
    }
    qt_message_output(type, context, message);
}
