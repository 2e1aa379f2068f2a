#pragma once

#include "form/desktop/x11/WindowManagerRules.h"

#include <QRect>
#include <optional>

namespace form {

// The trial that tells what the running window manager does with a window placed partly past
// the screens' edges, a request at a time. First the program asks for the place; where the
// manager keeps the window elsewhere, the window goes back where it was, which every manager
// allows, so that its answer to the last request, the same place asked as a pager asks, shows
// as a change of place.
class OffScreenTrial {
public:
    enum class Sender { Program, Pager };
    struct Request {
        Sender sender;
        QRect geometry;
        // The manager has answered once the window stands elsewhere than this; a manager that
        // leaves it there is given a while before its silence counts as its answer.
        QRect answeredOnceNot;
    };

    // For a window that stands at `before` and is to stand at `wanted`.
    OffScreenTrial(QRect before, QRect wanted);

    // The request to send now.
    const Request& request() const { return m_request; }
    // The window stands at `seen` once the manager answered request(), or once its while ran
    // out. Returns what the manager does with such places once that is known; until then the
    // next request() is to be sent.
    std::optional<OffScreenPlaces> answered(QRect seen);

private:
    enum class Stage { AsProgram, Back, AsPager };

    QRect m_before;
    QRect m_wanted;
    Stage m_stage = Stage::AsProgram;
    Request m_request;
};

} // namespace form
