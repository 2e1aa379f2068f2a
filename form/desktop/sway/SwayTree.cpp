#include "form/desktop/sway/SwayTree.h"

#include "form/desktop/sway/SwayProtocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <vector>

namespace form {
namespace {

// The farthest a place and the largest a size in sway's tree may be, far beyond any desktop:
// every sum and product made of them below stays far inside an int.
constexpr double kFarthest = 1 << 20;
// Container ids are sway's running count, well inside 32 bits, which the commands name.
constexpr double kLargestId = 2147483647.0;

// A whole number of the answer within [low, high]; nothing where it is not one.
std::optional<qint64> numberIn(const QJsonValue& value, double low, double high) {
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (!(number >= low && number <= high) || number != std::floor(number)) {
        return std::nullopt; // also NaN, which fails every comparison
    }
    return static_cast<qint64>(number);
}

std::optional<QRect> rectangleOf(const QJsonValue& value) {
    const QJsonObject rectangle = value.toObject();
    const auto x = numberIn(rectangle.value(QLatin1String("x")), -kFarthest, kFarthest);
    const auto y = numberIn(rectangle.value(QLatin1String("y")), -kFarthest, kFarthest);
    const auto width = numberIn(rectangle.value(QLatin1String("width")), 0, kFarthest);
    const auto height = numberIn(rectangle.value(QLatin1String("height")), 0, kFarthest);
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return QRect(static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*width),
                 static_cast<int>(*height));
}

// Every node below `node`, tiled and floating. The nesting of the answer was limited before
// it was parsed, so the recursion is too.
void collectMatches(const QJsonObject& node, qint64 pid, const QString& title,
                    std::vector<SwayWindow>& matches) {
    if (node.value(QLatin1String("pid")).toInteger(-1) == pid &&
        node.value(QLatin1String("name")).toString() == title &&
        node.value(QLatin1String("visible")).toBool()) {
        const std::optional<QRect> frame = rectangleOf(node.value(QLatin1String("rect")));
        const std::optional<QRect> inFrame = rectangleOf(node.value(QLatin1String("window_rect")));
        const std::optional<qint64> id = numberIn(node.value(QLatin1String("id")), 1, kLargestId);
        // A node with a number out of range is not taken for a window at all.
        if (frame && inFrame && id) {
            matches.push_back({*id, *frame, inFrame->translated(frame->topLeft())});
        }
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            collectMatches(child.toObject(), pid, title, matches);
        }
    }
}

} // namespace

std::optional<SwayWindow> findSwayWindow(const QJsonObject& tree, qint64 pid, const QString& title,
                                         QSize size) {
    std::vector<SwayWindow> matches;
    collectMatches(tree, pid, title, matches);
    for (const SwayWindow& match : matches) {
        if (match.content.size() == size) {
            return match;
        }
    }
    return std::nullopt;
}

std::optional<QJsonObject> swayTree(const QByteArray& payload) {
    const std::optional<QJsonDocument> document = swayJson(payload);
    if (!document || !document->isObject()) {
        return std::nullopt;
    }
    return document->object();
}

bool swayCommandsSucceeded(const QByteArray& payload) {
    const std::optional<QJsonDocument> document = swayJson(payload);
    if (!document || !document->isArray() || document->array().isEmpty()) {
        return false;
    }
    // One result per command: [{"success": true}].
    for (const QJsonValue& result : document->array()) {
        if (!result.toObject().value(QLatin1String("success")).toBool()) {
            return false;
        }
    }
    return true;
}

} // namespace form
