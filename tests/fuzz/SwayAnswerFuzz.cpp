// Feeds any bytes to the reader of sway's answers, in pieces the input itself chooses, and what
// it takes to the tree parser and the window search, as a get_tree answer would go.
#include "form/desktop/sway/SwayProtocol.h"
#include "form/desktop/sway/SwayTree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte sets the size of the pieces, as the socket hands them over.
    const std::size_t piece = 1 + data[0] % 64;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;
    form::SwayAnswerReader reader(4);
    while (left > 0 && reader.state() == form::SwayAnswerReader::State::Incomplete) {
        const std::size_t taken = left < piece ? left : piece;
        reader.feed(bytes, taken);
        bytes += taken;
        left -= taken;
    }
    if (reader.state() == form::SwayAnswerReader::State::Complete) {
        if (const auto tree = form::swayTree(reader.payload())) {
            form::findSwayWindow(*tree, 1234, QStringLiteral("Zumeko"), {658, 65});
        }
        form::swayCommandsSucceeded(reader.payload());
    }
    return 0;
}
