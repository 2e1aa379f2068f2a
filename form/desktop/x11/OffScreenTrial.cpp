/*
 * Steps through the trial's requests, each call of answered() either naming the outcome or
 * preparing the next request.
 */
#include "form/desktop/x11/OffScreenTrial.h"

namespace form {

OffScreenTrial::OffScreenTrial(QRect before, QRect wanted)
    : m_before(before), m_wanted(wanted), m_request{Sender::Program, wanted, before} {}

std::optional<OffScreenPlaces> OffScreenTrial::answered(QRect seen) {
    switch (m_stage) {
    case Stage::AsProgram:
        if (seen == m_wanted) {
            return OffScreenPlaces::Honoured;
        }
        m_stage = Stage::Back;
        // The manager may have put the window at a third place, so the way back is measured from
        // where it was seen.
        m_request = {Sender::Program, m_before, seen};
        return std::nullopt;
    case Stage::Back:
        m_stage = Stage::AsPager;
        m_request = {Sender::Pager, m_wanted, m_before};
        return std::nullopt;
    case Stage::AsPager:
        break;
    }
    return seen == m_wanted ? OffScreenPlaces::HonouredAsPager : OffScreenPlaces::Refused;
}

} // namespace form
